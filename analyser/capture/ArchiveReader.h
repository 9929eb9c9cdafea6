#pragma once
// Reads values in the framework's archive layout from a device, in large blocks. Every read
// that would pass the end of the data fails, and so does every read after it: sizes read from
// the data are checked against what is left before anything is allocated for them.

#include <QByteArray>
#include <QString>

#include <cstdint>

class QIODevice;

class ArchiveReader {
public:
    // `device` is open for reading and outlives the reader; `size` is the number of bytes it
    // holds from its current position.
    ArchiveReader(QIODevice& device, qint64 size);
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    bool ReadByte(uint8_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadBytes(uint8_t* bytes, qsizetype size) { return Take(bytes, size); }
    // Either form: one-byte characters (Latin-1) or, after FF FE FF, 16-bit ones; the length in
    // any of its escaped widths. False when the length passes the end of the data.
    bool ReadString(QString& text);

    // Bytes not read yet.
    qint64 Remaining() const { return m_remaining; }
    // A read has passed the end.
    bool PastEnd() const { return m_pastEnd; }

private:
    bool Take(void* bytes, qint64 size);
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt64(uint64_t& value);
    bool ReadStringLength(uint64_t& length, bool& wide);
    bool Fill();

    QIODevice& m_device;
    qint64 m_remaining;
    QByteArray m_block;
    qsizetype m_blockPos = 0;
    bool m_pastEnd = false;
};
