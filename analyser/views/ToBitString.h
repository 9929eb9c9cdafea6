#pragma once

#include <QString>

#include <cstdint>

// The 32 bits of `value` as '0' and '1', the most significant first (character 0 is bit 31).
// Each call returns a string of its own.
QString ToBitString(uint32_t value);
