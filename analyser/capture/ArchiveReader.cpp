/*
 * Serves little-endian values from a memory block that is refilled from the device. The typed
 * reads all go through Take, which calls Fill when the block is used up and counts down the bytes
 * left. A failed Take sets m_pastEnd and later ones refuse at once, so a caller may chain reads
 * and test only the last result. Strings decode their length first, then take their characters the
 * same way.
 */
#include "analyser/capture/ArchiveReader.h"

#include <QIODevice>
#include <QSysInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 kBlockSize = 64 * 1024;
} // namespace

ArchiveReader::ArchiveReader(QIODevice& device, qint64 size)
    : m_device(device), m_remaining(std::max<qint64>(0, size)) {}

bool ArchiveReader::Fill() {
    // Called with the old block used up, so m_remaining is exactly what has not been fetched yet.
    // It is lowered in Take as bytes are handed out, not here.
    m_block = m_device.read(std::min(kBlockSize, m_remaining));
    m_blockPos = 0;
    // A file that shrank while it is read ends where it now ends.
    if (m_block.isEmpty()) {
        m_remaining = 0;
    }
    return !m_block.isEmpty();
}

// A request may span blocks: each pass copies what the current block still has. If the device runs
// dry midway, the bytes copied so far stay in the output, so a failed read's value must not be
// used.
bool ArchiveReader::Take(void* bytes, qint64 size) {
    if (m_pastEnd || size > m_remaining) {
        m_pastEnd = true;
        return false;
    }
    auto* out = static_cast<char*>(bytes);
    while (size > 0) {
        if (m_blockPos == m_block.size() && !Fill()) {
            m_pastEnd = true;
            return false;
        }
        const qint64 n = std::min<qint64>(size, m_block.size() - m_blockPos);
        std::memcpy(out, m_block.constData() + m_blockPos, static_cast<size_t>(n));
        m_blockPos += n;
        m_remaining -= n;
        out += n;
        size -= n;
    }
    return true;
}

bool ArchiveReader::ReadByte(uint8_t& value) {
    return Take(&value, 1);
}

bool ArchiveReader::ReadUInt16(uint16_t& value) {
    if (!Take(&value, sizeof value)) {
        return false;
    }
    value = qFromLittleEndian(value);
    return true;
}

bool ArchiveReader::ReadUInt32(uint32_t& value) {
    if (!Take(&value, sizeof value)) {
        return false;
    }
    value = qFromLittleEndian(value);
    return true;
}

bool ArchiveReader::ReadInt32(int32_t& value) {
    uint32_t raw = 0;
    if (!ReadUInt32(raw)) {
        return false;
    }
    value = static_cast<int32_t>(raw);
    return true;
}

bool ArchiveReader::ReadUInt64(uint64_t& value) {
    if (!Take(&value, sizeof value)) {
        return false;
    }
    value = qFromLittleEndian(value);
    return true;
}

// Each all-ones value escapes to the next wider length. The bytes 05 give 5, and FF 2C 01 gives
// 300. FF FE FF only marks 16-bit characters, after which the length starts again from one byte:
// FF FE FF 03 means three wide characters.
bool ArchiveReader::ReadStringLength(uint64_t& length, bool& wide) {
    wide = false;
    uint8_t b = 0;
    if (!ReadByte(b)) {
        return false;
    }
    if (b < 0xFF) {
        length = b;
        return true;
    }
    uint16_t w = 0;
    if (!ReadUInt16(w)) {
        return false;
    }
    if (w == 0xFFFE) {
        wide = true;
        if (!ReadByte(b)) {
            return false;
        }
        if (b < 0xFF) {
            length = b;
            return true;
        }
        if (!ReadUInt16(w)) {
            return false;
        }
    }
    if (w < 0xFFFF) {
        length = w;
        return true;
    }
    uint32_t d = 0;
    if (!ReadUInt32(d)) {
        return false;
    }
    if (d < 0xFFFFFFFF) {
        length = d;
        return true;
    }
    return ReadUInt64(length);
}

bool ArchiveReader::ReadString(QString& text) {
    uint64_t length = 0;
    bool wide = false;
    if (!ReadStringLength(length, wide)) {
        return false;
    }
    // Doubling a huge 64-bit length can wrap to a small number, so the check below compares the
    // undoubled length as well.
    const uint64_t bytes = wide ? 2 * length : length;
    // The characters must all be there before room is made for them.
    if (length > static_cast<uint64_t>(m_remaining) || bytes > static_cast<uint64_t>(m_remaining)) {
        m_pastEnd = true;
        return false;
    }
    if (!wide) {
        QByteArray narrow(static_cast<qsizetype>(length), Qt::Uninitialized);
        if (!Take(narrow.data(), narrow.size())) {
            return false;
        }
        text = QString::fromLatin1(narrow);
        return true;
    }
    text.resize(static_cast<qsizetype>(length));
    if (!Take(text.data(), static_cast<qint64>(bytes))) {
        return false;
    }
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (QChar& c : text) {
            c = QChar(qFromLittleEndian(c.unicode()));
        }
    }
    return true;
}
