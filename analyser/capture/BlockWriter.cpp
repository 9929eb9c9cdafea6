#include "analyser/capture/BlockWriter.h"

#include <QIODevice>

BlockWriter::BlockWriter(QIODevice& device) : m_device(device) {
    m_buffer.reserve(kBlockSize + 1024);
}

bool BlockWriter::Flush() {
    // A short write is tried again for the rest, so that a failure leaves its reason in the
    // device's error string.
    qsizetype written = 0;
    while (!m_failed && written < m_buffer.size()) {
        const qint64 n = m_device.write(m_buffer.constData() + written, m_buffer.size() - written);
        m_failed = n <= 0;
        written += m_failed ? 0 : static_cast<qsizetype>(n);
    }
    m_buffer.resize(0); // keeps the room for the next block
    return !m_failed;
}
