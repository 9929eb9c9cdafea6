#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The first eight 32-bit little-endian words of a Cortex-M image. The LPC18xx boot ROM starts
// an image only when these eight words add up to zero (modulo 2^32); word 7 holds the difference.
class VectorTable {
public:
    static constexpr std::size_t kWords = 8;
    static constexpr std::size_t kBytes = kWords * 4;
    static constexpr std::size_t kChecksumWord = 7;
    static constexpr std::size_t kChecksumOffset = kChecksumWord * 4;

    explicit VectorTable(const std::array<unsigned char, kBytes>& bytes);

    std::uint32_t Word(std::size_t index) const { return m_words.at(index); }
    // The value for word 7 that makes the eight words sum to zero.
    std::uint32_t Checksum() const;
    // True when the initial stack pointer (word 0) lies in the LPC1857's RAM, its top included,
    // and the reset vector (word 1) is a Thumb address in its flash: the start of a firmware
    // image rather than of some other file.
    bool FitsLpc1857() const;
    static std::array<unsigned char, 4> LittleEndian(std::uint32_t value);

private:
    std::array<std::uint32_t, kWords> m_words{};
};
