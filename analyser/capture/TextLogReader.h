#pragma once
// Reads the text capture log that TextLogWriter writes (its layout is described there). A
// line's text ends at its line end (LF, CR LF) or at its first NUL; fields are split at every
// comma, missing ones are empty.

#include "analyser/capture/LoadedLog.h"

#include <QByteArray>

#include <cstddef>
#include <string_view>

class QIODevice;

class TextLogReader {
public:
    // Longest line text taken; a longer line is no frame.
    static constexpr qsizetype kMaxLineLength = 64 * 1024;

    // `device` is open for reading at the start of the log; at most `limit` frames are read.
    TextLogReader(QIODevice& device, size_t limit) : m_device(device), m_limit(limit) {}

    // BadLine (and no frames) at the first line that is no frame: a kind of 0 or no number,
    // a DLC without digits, data digits that are not hexadecimal, or an overlong line; an
    // empty last line is not a line. OverLimit when more frames follow the first `limit`.
    LoadedLog Read();

private:
    // The next line's text in `line`; false at the end of the data. `overlong` tells a line
    // longer than kMaxLineLength.
    bool NextLine(std::string_view& line, bool& overlong);
    // Fills `frame` from one line's text; false when the line is no frame.
    static bool ParseLine(std::string_view line, CAN_Packet& frame);

    QIODevice& m_device;
    size_t m_limit;
    QByteArray m_buffer;
};
