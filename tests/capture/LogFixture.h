#pragma once
// A capture document with a folder for its log files and every message box recorded.

#include "CaptureFixture.h"

#include "platform/recorders/MessageBoxRecorder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>
#include <string>
#include <vector>

// The fields of a stored frame, comparable as a whole.
struct FrameFields {
    uint32_t number = 0;
    uint8_t kind = 0;
    uint32_t id = 0;
    uint8_t dlc = 0;
    std::array<uint8_t, 8> data{};
    uint64_t timestamp = 0;
    uint8_t visible = 0;
    QString dataText;
    QString timeText;
    bool operator==(const FrameFields&) const = default;

    static FrameFields Of(const CAN_Packet& frame) {
        return {frame.m_number,    frame.m_kind,    frame.m_id,       frame.m_dlc,     frame.m_data,
                frame.m_timestamp, frame.m_visible, frame.m_dataText, frame.m_timeText};
    }
};

inline void PrintTo(const FrameFields& f, std::ostream* os) {
    *os << "{#" << f.number << " kind " << int{f.kind} << " id " << f.id << " dlc " << int{f.dlc}
        << " ts " << f.timestamp << " '" << f.dataText.toStdString() << "' '"
        << f.timeText.toStdString() << "'}";
}

// Little-endian bytes of a binary log written by hand.
class LogBytes {
public:
    LogBytes& Byte(uint8_t value) {
        m_bytes.append(static_cast<char>(value));
        return *this;
    }
    LogBytes& U16(uint16_t value) { return Raw(qToLittleEndian(value)); }
    LogBytes& U32(uint32_t value) { return Raw(qToLittleEndian(value)); }
    LogBytes& U64(uint64_t value) { return Raw(qToLittleEndian(value)); }
    // A 16-bit archive string with a one-byte length.
    LogBytes& Wide(const QString& text) {
        Byte(0xFF).U16(0xFFFE).Byte(static_cast<uint8_t>(text.size()));
        for (const QChar c : text) {
            U16(c.unicode());
        }
        return *this;
    }
    // A record without its two strings.
    LogBytes& Fields(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                     std::array<uint8_t, 8> data, uint32_t micros, uint32_t seconds) {
        U32(number).Byte(kind).U32(id).Byte(dlc);
        for (const uint8_t byte : data) {
            Byte(byte);
        }
        return U32(micros).U32(seconds);
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    template <class T> LogBytes& Raw(T value) {
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }
    QByteArray m_bytes;
};

class LogTest : public CaptureTest {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }

    QString WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    QByteArray ReadFile(const QString& name) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    // A capture through intake: every kind (standard and extended, data and remote, received
    // and transmitted), data lengths 0 to 8, identifiers at both ends of their widths, time
    // stamps with seconds.
    void StoreEveryKind() {
        const uint8_t kinds[] = {
            4, 5, 6, 7, 4 | FRAME_KIND_TX, 5 | FRAME_KIND_TX, 6 | FRAME_KIND_TX, 7 | FRAME_KIND_TX};
        const uint32_t ids[] = {0, 0x7FF, 0x123, 0x1FFFFFFF};
        int n = 0;
        for (const uint8_t kind : kinds) {
            for (int dlc = 0; dlc <= 8; ++dlc, ++n) {
                const bool extended = (kind & FRAME_KIND_EXTENDED) != 0;
                uint32_t id = ids[n % 4];
                if (!extended) {
                    id &= 0x7FF;
                }
                CanFrameRecord record = MakeRecord(kind, id, {}, dlc);
                for (int k = 0; k < 8; ++k) {
                    record.data[k] = static_cast<uint8_t>(0x11 * (k + 1) + n);
                }
                record.timestamp = uint64_t(3725 + n) << 32 | uint32_t(123456 + 1000 * n);
                doc.AddFrame(QRect(), nullptr, record, DISPLAY_HINT_STORE);
            }
        }
    }

    std::vector<FrameFields> StoredFields() const {
        std::vector<FrameFields> fields;
        for (const auto& frame : probe.Frames()) {
            fields.push_back(FrameFields::Of(*frame));
        }
        return fields;
    }

    // What a text log carries of a frame: the microseconds of its time stamp and its first
    // min(DLC, 8) data bytes.
    static FrameFields TextLogFields(FrameFields f) {
        f.timestamp &= 0xFFFFFFFF;
        for (size_t k = std::min<size_t>(f.dlc, 8); k < 8; ++k) {
            f.data[k] = 0;
        }
        return f;
    }

    QTemporaryDir dir;
    platform::MessageBoxRecorder boxes;
};
