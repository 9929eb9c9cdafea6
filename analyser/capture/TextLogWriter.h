#pragma once
// The text capture log: one line per frame, "number,kind,0xID,DLC,DATA,micros,data text,time
// text" followed by the three bytes 00 0D 0A. The identifier has 8 digits for an extended
// remote frame and at least 4 otherwise; DATA is two upper-case digits per data byte, at most
// 8 bytes; micros is the time stamp's low word. Narrow text is Latin-1.

#include "analyser/capture/CAN_Packet.h"

#include <memory>
#include <vector>

class QIODevice;

class TextLogWriter {
public:
    enum class Result {
        Written,     // every frame has its line
        PacketError, // a frame's kind AND 0x0F is not 4 to 7: the lines before it are written
        WriteFailed, // the device refused a write
    };

    // `device` is open for writing and outlives the writer.
    explicit TextLogWriter(QIODevice& device) : m_device(device) {}

    Result Write(const std::vector<std::unique_ptr<CAN_Packet>>& frames);

private:
    QIODevice& m_device;
};
