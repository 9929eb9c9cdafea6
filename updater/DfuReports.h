#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Mode codes: byte 2 of the mode report, byte 1 being MODE_COMMAND.
inline constexpr std::uint8_t MODE_NORMAL = 0x0D;
inline constexpr std::uint8_t MODE_DFU = 0xDF;
inline constexpr std::uint8_t MODE_COMMAND = 0xEE;

inline constexpr std::uint16_t VESK_VENDOR_ID = 0x0A20;

// Boot-loader mode: every output report is 133 bytes, byte 0 the report id 0, texts in ASCII
// without terminator, every byte not set 0.
inline constexpr std::size_t DFU_REPORT_LENGTH = 133;
// Normal mode: only the mode report, 21 bytes.
inline constexpr std::size_t HID_MODE_REPORT_LENGTH = 21;
inline constexpr std::size_t DFU_BLOCK_SIZE = 128;
inline constexpr std::size_t DFU_MAX_BLOCKS = 1024;

using DfuReport = std::array<std::uint8_t, DFU_REPORT_LENGTH>;
using HidModeReport = std::array<std::uint8_t, HID_MODE_REPORT_LENGTH>;

DfuReport BuildReadyReport();
// Bytes 1-8 "LOCATION", byte 9 the location code.
DfuReport BuildLocationReport(std::uint8_t location);
// Bytes 1-4 "SIZE", byte 5 the block count's low 8 bits.
DfuReport BuildSizeReport(std::uint32_t blockCount);
DfuReport BuildDfuStartReport();
// Bytes 1-128 the block, bytes 129-132 its CRC-32, most significant byte first.
DfuReport BuildBlockReport(std::span<const std::uint8_t, DFU_BLOCK_SIZE> block, std::uint32_t crc);
DfuReport BuildDfuEndReport();
DfuReport BuildDfuModeReport(std::uint8_t mode);
HidModeReport BuildHidModeReport(std::uint8_t mode);
