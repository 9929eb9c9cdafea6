#pragma once
// Reads the binary capture log that BinaryLogWriter writes (its layout is described there).

#include "analyser/capture/LoadedLog.h"

#include <cstddef>

class QIODevice;

class BinaryLogReader {
public:
    // `device` is open for reading at the start of the log and holds `size` bytes from there;
    // at most `limit` frames are read.
    BinaryLogReader(QIODevice& device, qint64 size, size_t limit)
        : m_device(device), m_size(size), m_limit(limit) {}

    // NotALog when the first byte is missing or not 0xCC; PastEnd when the data ends inside a
    // frame (the frames before it are kept); OverLimit when N is above the limit and the
    // first `limit` frames were read; Complete otherwise (no frame for an N of 0 or below).
    LoadedLog Read();

private:
    QIODevice& m_device;
    qint64 m_size;
    size_t m_limit;
};
