#include "updater/DfuReports.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kCrcOffset = 1 + DFU_BLOCK_SIZE;

DfuReport TextReport(std::string_view text) {
    DfuReport report{};
    std::transform(text.begin(), text.end(), report.begin() + 1,
                   [](char c) { return static_cast<std::uint8_t>(c); });
    return report;
}

template <std::size_t N> std::array<std::uint8_t, N> ModeReport(std::uint8_t mode) {
    std::array<std::uint8_t, N> report{};
    report[1] = MODE_COMMAND;
    report[2] = mode;
    return report;
}

} // namespace

DfuReport BuildReadyReport() {
    return TextReport("READY?");
}

DfuReport BuildLocationReport(std::uint8_t location) {
    DfuReport report = TextReport("LOCATION");
    report[9] = location;
    return report;
}

DfuReport BuildSizeReport(std::uint32_t blockCount) {
    DfuReport report = TextReport("SIZE");
    report[5] = static_cast<std::uint8_t>(blockCount & 0xFFu);
    return report;
}

DfuReport BuildDfuStartReport() {
    return TextReport("DFUSTART");
}

DfuReport BuildBlockReport(std::span<const std::uint8_t, DFU_BLOCK_SIZE> block, std::uint32_t crc) {
    DfuReport report{};
    std::copy(block.begin(), block.end(), report.begin() + 1);
    for (std::size_t i = 0; i < 4; ++i) {
        report[kCrcOffset + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return report;
}

DfuReport BuildDfuEndReport() {
    return TextReport("DFUEND");
}

DfuReport BuildDfuModeReport(std::uint8_t mode) {
    return ModeReport<DFU_REPORT_LENGTH>(mode);
}

HidModeReport BuildHidModeReport(std::uint8_t mode) {
    return ModeReport<HID_MODE_REPORT_LENGTH>(mode);
}
