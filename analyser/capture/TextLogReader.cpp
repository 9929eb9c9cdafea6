#include "analyser/capture/TextLogReader.h"

#include "analyser/capture/NarrowNumber.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <array>

namespace {

constexpr size_t kFieldCount = 8;
constexpr size_t kMaxDataBytes = 8;

std::array<std::string_view, kFieldCount> SplitFields(std::string_view line) {
    std::array<std::string_view, kFieldCount> fields{};
    for (size_t i = 0; i < kFieldCount; ++i) {
        const size_t comma = line.find(',');
        fields[i] = line.substr(0, comma);
        if (comma == std::string_view::npos) {
            break;
        }
        line.remove_prefix(comma + 1);
    }
    return fields;
}

// The first `count` bytes of a run of digit pairs; bytes the digits do not reach stay 0.
// False when a character is not a hexadecimal digit.
bool ReadDataDigits(std::string_view digits, size_t count, std::array<uint8_t, 8>& data) {
    if (!std::all_of(digits.begin(), digits.end(),
                     [](char c) { return NarrowNumber::HexDigit(c) >= 0; })) {
        return false;
    }
    for (size_t k = 0; k < count && 2 * k + 1 < digits.size(); ++k) {
        data[k] = static_cast<uint8_t>(NarrowNumber::HexDigit(digits[2 * k]) << 4 |
                                       NarrowNumber::HexDigit(digits[2 * k + 1]));
    }
    return true;
}

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool TextLogReader::NextLine(std::string_view& line, bool& overlong) {
    // Room for the longest line, its CR LF and the terminating NUL of readLine.
    m_buffer.resize(kMaxLineLength + 3);
    const qint64 n = m_device.readLine(m_buffer.data(), m_buffer.size());
    if (n <= 0) {
        return false;
    }
    std::string_view text(m_buffer.constData(), static_cast<size_t>(n));
    const bool ended = text.back() == '\n';
    overlong = !ended && n == m_buffer.size() - 1 && !m_device.atEnd();
    if (ended) {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') {
            text.remove_suffix(1);
        }
    }
    line = text.substr(0, text.find('\0'));
    overlong = overlong || static_cast<qsizetype>(line.size()) > kMaxLineLength;
    return true;
}

bool TextLogReader::ParseLine(std::string_view line, CAN_Packet& frame) {
    const auto fields = SplitFields(line);
    frame.m_number = static_cast<uint32_t>(NarrowNumber::ToInt32(fields[0]));
    frame.m_kind = static_cast<uint8_t>(NarrowNumber::ToInt32(fields[1]));
    frame.m_id = NarrowNumber::HexToUInt32(fields[2]);
    bool dlcDigits = false;
    frame.m_dlc = static_cast<uint8_t>(NarrowNumber::ToInt32(fields[3], &dlcDigits));
    const size_t count = std::min<size_t>(frame.m_dlc, kMaxDataBytes);
    if (frame.m_kind == 0 || !dlcDigits || !ReadDataDigits(fields[4], count, frame.m_data)) {
        return false;
    }
    // Only the microseconds are written; a negative number widens with its sign.
    frame.m_timestamp = static_cast<uint64_t>(int64_t{NarrowNumber::ToInt32(fields[5])});
    frame.m_dataText = Latin1(fields[6]);
    frame.m_timeText = Latin1(fields[7]);
    frame.m_visible = 1;
    return true;
}

LoadedLog TextLogReader::Read() {
    LoadedLog log;
    std::string_view line;
    bool overlong = false;
    while (NextLine(line, overlong)) {
        if (line.empty() && !overlong && m_device.atEnd()) {
            break; // an empty last line is no frame
        }
        if (log.frames.size() == m_limit) {
            log.outcome = LoadedLog::Outcome::OverLimit;
            break;
        }
        auto frame = std::make_unique<CAN_Packet>();
        if (overlong || !ParseLine(line, *frame)) {
            log.frames.clear();
            log.outcome = LoadedLog::Outcome::BadLine;
            break;
        }
        log.frames.push_back(std::move(frame));
    }
    m_buffer = QByteArray();
    return log;
}
