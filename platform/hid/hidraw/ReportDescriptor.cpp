#include "platform/hid/hidraw/ReportDescriptor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace platform {

namespace {

constexpr std::uint8_t kLongItemPrefix = 0xFE;
constexpr int kTypeMain = 0;
constexpr int kTypeGlobal = 1;
constexpr int kTagInput = 0x8;
constexpr int kTagOutput = 0x9;
constexpr int kTagReportSize = 0x7;
constexpr int kTagReportId = 0x8;
constexpr int kTagReportCount = 0x9;
constexpr int kTagPush = 0xA;
constexpr int kTagPop = 0xB;
// Deeper nesting than this is no real device; it only bounds the stack.
constexpr std::size_t kMaxPushDepth = 32;

struct GlobalState {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

std::uint32_t littleEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

std::uint16_t longestReport(const std::map<std::uint32_t, std::uint64_t>& bitsPerReport) {
    std::uint64_t longest = 0;
    for (const auto& [id, bits] : bitsPerReport) {
        longest = std::max(longest, (bits + 7) / 8);
    }
    if (bitsPerReport.empty()) {
        return 0;
    }
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(longest + 1, 0xFFFF));
}

} // namespace

HidReportLengths parseReportDescriptor(std::span<const std::uint8_t> descriptor) {
    std::map<std::uint32_t, std::uint64_t> inputBits;
    std::map<std::uint32_t, std::uint64_t> outputBits;
    GlobalState global;
    std::vector<GlobalState> pushed;
    bool numbered = false;

    std::size_t pos = 0;
    while (pos < descriptor.size()) {
        const std::uint8_t prefix = descriptor[pos];
        if (prefix == kLongItemPrefix) {
            if (pos + 1 >= descriptor.size()) {
                break;
            }
            pos += 3 + descriptor[pos + 1];
            continue;
        }
        const std::size_t size = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        if (pos + 1 + size > descriptor.size()) {
            break;
        }
        const std::uint32_t data = littleEndian(descriptor.subspan(pos + 1, size));
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        pos += 1 + size;

        if (type == kTypeGlobal) {
            switch (tag) {
            case kTagReportSize:
                global.reportSize = data;
                break;
            case kTagReportCount:
                global.reportCount = data;
                break;
            case kTagReportId:
                global.reportId = data;
                numbered = true;
                break;
            case kTagPush:
                if (pushed.size() < kMaxPushDepth) {
                    pushed.push_back(global);
                }
                break;
            case kTagPop:
                if (!pushed.empty()) {
                    global = pushed.back();
                    pushed.pop_back();
                }
                break;
            default:
                break;
            }
        } else if (type == kTypeMain && (tag == kTagInput || tag == kTagOutput)) {
            auto& bits = tag == kTagInput ? inputBits : outputBits;
            bits[global.reportId] +=
                static_cast<std::uint64_t>(global.reportSize) * global.reportCount;
        }
    }
    return {longestReport(inputBits), longestReport(outputBits), numbered};
}

} // namespace platform
