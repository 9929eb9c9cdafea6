#pragma once
// The binary capture log: the magic byte 0xCC, the frame count N (signed 32-bit), then per
// frame its number, kind, identifier, data length, all 8 data bytes, the time stamp's low and
// high words and the data and time texts as archive strings. Little-endian, no padding.

#include "analyser/capture/CAN_Packet.h"

#include <memory>
#include <vector>

class QIODevice;

inline constexpr uint8_t BINARY_LOG_MAGIC = 0xCC;

class BinaryLogWriter {
public:
    // `device` is open for writing and outlives the writer.
    explicit BinaryLogWriter(QIODevice& device) : m_device(device) {}

    // Writes the log of `frames` in their order; false when a write failed.
    bool Write(const std::vector<std::unique_ptr<CAN_Packet>>& frames);

private:
    QIODevice& m_device;
};
