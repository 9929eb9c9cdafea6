#pragma once
// Writes values in the framework's archive layout (little-endian, strings with their length
// prefix) to a device, in large blocks.

#include "analyser/capture/BlockWriter.h"

#include <QString>

#include <cstdint>

class QIODevice;

class ArchiveWriter {
public:
    // `device` is open for writing and outlives the writer.
    explicit ArchiveWriter(QIODevice& device);
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void WriteByte(uint8_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteBytes(const uint8_t* bytes, qsizetype size);
    // Always the 16-bit form: FF FE FF, the length in characters (one byte below 255, longer
    // forms after an FF escape), then the characters in UTF-16LE.
    void WriteString(const QString& text);

    // Writes what is buffered; false when this or any earlier write to the device failed.
    bool Flush();

private:
    void PutUInt16(uint16_t value);
    void PutUInt64(uint64_t value);

    BlockWriter m_out;
};
