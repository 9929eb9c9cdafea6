#pragma once
// Numbers in narrow text, read the way the C library reads them, at 32 bits: leading white
// space, an optional sign, the digits up to the first character that is not one.

#include <cstdint>
#include <string_view>

class NarrowNumber {
public:
    // Decimal, like atol with a 32-bit long: 0 without digits, clamped to the int32 range.
    // `digits` (when given) tells whether any digit was read.
    static int32_t ToInt32(std::string_view text, bool* digits = nullptr);

    // Hexadecimal, like strtoul with base 16 and a 32-bit long: an optional "0x" or "0X"
    // before the digits, 0 without digits, 0xFFFFFFFF on overflow; a "-" negates the value.
    static uint32_t HexToUInt32(std::string_view text);

    // The value of a hexadecimal digit (either case), -1 for any other character.
    static int HexDigit(char c);
};
