#include "VectorTable.h"

#include <algorithm>
#include <utility>

namespace {

using AddressRange = std::pair<std::uint32_t, std::uint32_t>; // first and last address

// Local SRAM banks of 32 and 40 KiB and the AHB SRAM; the stack grows down from a bank's top.
constexpr std::array<AddressRange, 3> kLpc1857Ram{
    {{0x10000000, 0x10008000}, {0x10080000, 0x1008A000}, {0x20000000, 0x20010000}}};
// Flash banks A and B of 512 KiB each.
constexpr std::array<AddressRange, 2> kLpc1857Flash{
    {{0x1A000000, 0x1A07FFFF}, {0x1B000000, 0x1B07FFFF}}};

template <std::size_t N>
bool InAnyRange(std::uint32_t address, const std::array<AddressRange, N>& ranges) {
    return std::any_of(ranges.begin(), ranges.end(), [address](const AddressRange& range) {
        return address >= range.first && address <= range.second;
    });
}

} // namespace

VectorTable::VectorTable(const std::array<unsigned char, kBytes>& bytes) {
    for (std::size_t i = 0; i < kWords; ++i) {
        m_words[i] = std::uint32_t{bytes[4 * i]} | std::uint32_t{bytes[4 * i + 1]} << 8 |
                     std::uint32_t{bytes[4 * i + 2]} << 16 | std::uint32_t{bytes[4 * i + 3]} << 24;
    }
}

std::uint32_t VectorTable::Checksum() const {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < kChecksumWord; ++i) {
        sum += m_words[i];
    }
    return 0u - sum;
}

std::array<unsigned char, 4> VectorTable::LittleEndian(std::uint32_t value) {
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

bool VectorTable::FitsLpc1857() const {
    const std::uint32_t stackPointer = m_words[0];
    const std::uint32_t resetVector = m_words[1];
    return InAnyRange(stackPointer, kLpc1857Ram) && (resetVector & 1u) != 0 &&
           InAnyRange(resetVector & ~1u, kLpc1857Flash);
}
