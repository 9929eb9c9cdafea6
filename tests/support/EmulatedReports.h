#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vesk::test {

// Whether an output report holds `text` from byte 1, right after the report id.
inline bool StartsWith(const std::vector<std::uint8_t>& report, std::string_view text) {
    return report.size() > text.size() &&
           std::equal(text.begin(), text.end(), report.begin() + 1,
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The last of `reports` (a device's output reports, in order) that starts with `text`; empty
// when there is none. What a device held of a command is forgotten when it restarts; the
// reports it received tell it afterwards.
inline std::vector<std::uint8_t>
LastReportStartingWith(const std::vector<std::vector<std::uint8_t>>& reports,
                       std::string_view text) {
    const auto found = std::find_if(reports.rbegin(), reports.rend(),
                                    [&](const auto& report) { return StartsWith(report, text); });
    return found != reports.rend() ? *found : std::vector<std::uint8_t>{};
}

} // namespace vesk::test
