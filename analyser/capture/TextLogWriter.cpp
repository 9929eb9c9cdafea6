#include "analyser/capture/TextLogWriter.h"

#include "analyser/capture/BlockWriter.h"

#include <QString>

#include <algorithm>
#include <charconv>

namespace {

constexpr size_t kMaxDataBytes = 8;
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool HasFrameKind(uint8_t kind) {
    const int k = kind & 0x0F;
    return k >= 4 && k <= 7;
}

template <class Number> void PutDecimal(BlockWriter& out, Number value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.Append(digits, end - digits);
}

// Upper-case hexadecimal with at least `width` digits.
void PutHex(BlockWriter& out, uint32_t value, int width) {
    char digits[8];
    const char* end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    for (auto n = end - digits; n < width; ++n) {
        out.Append('0');
    }
    for (const char* c = digits; c != end; ++c) {
        out.Append(*c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c);
    }
}

// One byte per character: Latin-1, '?' for what Latin-1 does not hold.
void PutNarrow(BlockWriter& out, const QString& text) {
    for (const QChar c : text) {
        out.Append(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
    }
}

void PutLine(BlockWriter& out, const CAN_Packet& frame) {
    PutDecimal(out, static_cast<int32_t>(frame.m_number));
    out.Append(',');
    PutDecimal(out, int{frame.m_kind});
    out.Append(",0x", 3);
    PutHex(out, frame.m_id, (frame.m_kind & 0x0F) == 7 ? 8 : 4);
    out.Append(',');
    PutDecimal(out, int{frame.m_dlc});
    out.Append(',');
    // A frame holds 8 data bytes whatever its length byte says.
    const size_t count = std::min<size_t>(frame.m_dlc, kMaxDataBytes);
    for (size_t k = 0; k < count; ++k) {
        out.Append(kHexDigits[frame.m_data[k] >> 4]);
        out.Append(kHexDigits[frame.m_data[k] & 0x0F]);
    }
    out.Append(',');
    PutDecimal(out, static_cast<uint32_t>(frame.m_timestamp));
    out.Append(',');
    PutNarrow(out, frame.m_dataText);
    out.Append(',');
    PutNarrow(out, frame.m_timeText);
    out.Append("\0\r\n", 3);
}

} // namespace

TextLogWriter::Result TextLogWriter::Write(const std::vector<std::unique_ptr<CAN_Packet>>& frames) {
    BlockWriter out(m_device);
    Result result = Result::Written;
    for (const std::unique_ptr<CAN_Packet>& frame : frames) {
        // A frame of no known kind ends the log after the last complete line.
        if (!HasFrameKind(frame->m_kind)) {
            result = Result::PacketError;
            break;
        }
        PutLine(out, *frame);
        if (out.Failed()) {
            return Result::WriteFailed;
        }
    }
    return out.Flush() ? result : Result::WriteFailed;
}
