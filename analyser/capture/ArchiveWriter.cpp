/*
 * Turns values into little-endian bytes and appends them to a BlockWriter, which passes them to
 * the device block by block. The write methods report nothing: a device failure is remembered and
 * comes back from Flush. Flush must be the last call, since nothing else writes out a partly
 * filled block.
 */
#include "analyser/capture/ArchiveWriter.h"

#include <QSysInfo>
#include <QtEndian>

ArchiveWriter::ArchiveWriter(QIODevice& device) : m_out(device) {}

void ArchiveWriter::WriteByte(uint8_t value) {
    m_out.Append(static_cast<char>(value));
}

void ArchiveWriter::PutUInt16(uint16_t value) {
    const uint16_t le = qToLittleEndian(value);
    m_out.Append(reinterpret_cast<const char*>(&le), sizeof le);
}

void ArchiveWriter::WriteUInt32(uint32_t value) {
    const uint32_t le = qToLittleEndian(value);
    m_out.Append(reinterpret_cast<const char*>(&le), sizeof le);
}

void ArchiveWriter::WriteInt32(int32_t value) {
    WriteUInt32(static_cast<uint32_t>(value));
}

void ArchiveWriter::PutUInt64(uint64_t value) {
    const uint64_t le = qToLittleEndian(value);
    m_out.Append(reinterpret_cast<const char*>(&le), sizeof le);
}

void ArchiveWriter::WriteBytes(const uint8_t* bytes, qsizetype size) {
    m_out.Append(reinterpret_cast<const char*>(bytes), size);
}

// Three characters give the prefix FF FE FF 03; 300 give FF FE FF FF 2C 01.
void ArchiveWriter::WriteString(const QString& text) {
    WriteByte(0xFF);
    PutUInt16(0xFFFE);
    const auto length = static_cast<uint64_t>(text.size());
    if (length < 0xFF) {
        WriteByte(static_cast<uint8_t>(length));
    } else {
        WriteByte(0xFF);
        // 0xFFFE is kept out of the two-byte form because it is the marker for 16-bit characters;
        // a text of 65534 characters takes the four-byte length.
        if (length < 0xFFFE) {
            PutUInt16(static_cast<uint16_t>(length));
        } else {
            PutUInt16(0xFFFF);
            if (length < 0xFFFFFFFF) {
                WriteUInt32(static_cast<uint32_t>(length));
            } else {
                WriteUInt32(0xFFFFFFFF);
                PutUInt64(length);
            }
        }
    }
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The characters are UTF-16LE already.
        m_out.Append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    } else {
        for (const QChar c : text) {
            PutUInt16(c.unicode());
        }
    }
}

bool ArchiveWriter::Flush() {
    return m_out.Flush();
}
