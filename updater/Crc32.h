#pragma once

#include <array>
#include <cstdint>

// CRC-32 of the image blocks: polynomial 0x04C11DB7, not reflected, no final exclusive-or; the
// caller gives the initial value (0 for a block).

using CrcTable = std::array<std::uint32_t, 256>;

// Entry i is the CRC of byte i shifted into the top of the register.
constexpr CrcTable BuildCrcTable() {
    CrcTable table{};
    for (std::uint32_t i = 0; i < table.size(); ++i) {
        std::uint32_t c = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 0x80000000u) != 0 ? (c << 1) ^ 0x04C11DB7u : c << 1;
        }
        table[i] = c;
    }
    return table;
}

// Built once, at compile time: every user reads the same constant table, so no thread can see it
// half rebuilt.
inline constexpr CrcTable g_crcTable = BuildCrcTable();

// Continues `crc` over `count` bytes at `data` (nothing for a count of 0 or below).
std::uint32_t CalcCrc32(std::uint32_t crc, const std::uint8_t* data, int count);
