#include "updater/Crc32.h"

std::uint32_t CalcCrc32(std::uint32_t crc, const std::uint8_t* data, int count) {
    for (int i = 0; i < count; ++i) {
        crc = (crc << 8) ^ g_crcTable[((crc >> 24) ^ data[i]) & 0xFFu];
    }
    return crc;
}
