#pragma once
// Bytes gathered in memory and written to a device in large blocks; remembers a failed write.

#include <QByteArray>

class QIODevice;

class BlockWriter {
public:
    // `device` is open for writing and outlives the writer.
    explicit BlockWriter(QIODevice& device);
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    void Append(const char* bytes, qsizetype size) {
        m_buffer.append(bytes, size);
        FlushWhenFull();
    }
    void Append(char byte) {
        m_buffer.append(byte);
        FlushWhenFull();
    }

    // Writes what is buffered; false when this or any earlier write failed.
    bool Flush();
    bool Failed() const { return m_failed; }

private:
    void FlushWhenFull() {
        if (m_buffer.size() >= kBlockSize) {
            Flush();
        }
    }

    static constexpr qsizetype kBlockSize = 64 * 1024;

    QIODevice& m_device;
    QByteArray m_buffer;
    bool m_failed = false;
};
