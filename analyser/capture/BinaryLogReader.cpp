/*
 * Rebuilds the frames of a binary log through an ArchiveReader. Read checks the magic byte, takes
 * the frame count and calls ReadFrame until the count or the limit is reached. The first failed
 * read ends the loop, and the frames completed before it are returned.
 */
#include "analyser/capture/BinaryLogReader.h"

#include "analyser/capture/ArchiveReader.h"
#include "analyser/capture/BinaryLogWriter.h"

#include <algorithm>

namespace {

// The shortest record: 26 bytes of fields and two empty one-byte-length strings.
constexpr qint64 kShortestRecord = 28;

// The order of the reads is the file layout and must match BinaryLogWriter::Write; && stops at the
// first failure.
bool ReadFrame(ArchiveReader& archive, CAN_Packet& frame) {
    uint32_t low = 0;
    uint32_t high = 0;
    const bool read =
        archive.ReadUInt32(frame.m_number) && archive.ReadByte(frame.m_kind) &&
        archive.ReadUInt32(frame.m_id) && archive.ReadByte(frame.m_dlc) &&
        archive.ReadBytes(frame.m_data.data(), static_cast<qsizetype>(frame.m_data.size())) &&
        archive.ReadUInt32(low) && archive.ReadUInt32(high) &&
        archive.ReadString(frame.m_dataText) && archive.ReadString(frame.m_timeText);
    frame.m_timestamp = uint64_t{high} << 32 | low;
    // The log does not hold the filter flag, so a loaded frame starts visible.
    frame.m_visible = 1;
    return read;
}

} // namespace

LoadedLog BinaryLogReader::Read() {
    LoadedLog log;
    ArchiveReader archive(m_device, m_size);
    uint8_t magic = 0;
    if (!archive.ReadByte(magic) || magic != BINARY_LOG_MAGIC) {
        log.outcome = LoadedLog::Outcome::NotALog;
        return log;
    }
    int32_t count = 0;
    if (!archive.ReadInt32(count)) {
        log.outcome = LoadedLog::Outcome::PastEnd;
        return log;
    }
    // A negative count becomes 0 here; cast directly to size_t it would turn into a huge number.
    const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
    const size_t taken = std::min(wanted, m_limit);
    // Room only for as many records as the bytes left can hold.
    log.frames.reserve(std::min(taken, static_cast<size_t>(archive.Remaining() / kShortestRecord)));
    for (size_t n = 0; n < taken; ++n) {
        auto frame = std::make_unique<CAN_Packet>();
        if (!ReadFrame(archive, *frame)) {
            log.outcome = LoadedLog::Outcome::PastEnd;
            return log;
        }
        log.frames.push_back(std::move(frame));
    }
    // Reached only when every taken frame was read, so a log that is both too long and cut short
    // within the limit reports PastEnd.
    if (wanted > taken) {
        log.outcome = LoadedLog::Outcome::OverLimit;
    }
    return log;
}
