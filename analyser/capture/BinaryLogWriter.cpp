/*
 * Writes the magic byte, the count and the frames one after another through an ArchiveWriter, in
 * the order BinaryLogReader expects.
 */
#include "analyser/capture/BinaryLogWriter.h"

#include "analyser/capture/ArchiveWriter.h"

bool BinaryLogWriter::Write(const std::vector<std::unique_ptr<CAN_Packet>>& frames) {
    ArchiveWriter archive(m_device);
    archive.WriteByte(BINARY_LOG_MAGIC);
    archive.WriteInt32(static_cast<int32_t>(frames.size()));
    // The filter flag is not written, and frames hidden by a filter are saved too.
    for (const std::unique_ptr<CAN_Packet>& frame : frames) {
        archive.WriteUInt32(frame->m_number);
        archive.WriteByte(frame->m_kind);
        archive.WriteUInt32(frame->m_id);
        archive.WriteByte(frame->m_dlc);
        archive.WriteBytes(frame->m_data.data(), static_cast<qsizetype>(frame->m_data.size()));
        archive.WriteUInt32(static_cast<uint32_t>(frame->m_timestamp));
        archive.WriteUInt32(static_cast<uint32_t>(frame->m_timestamp >> 32));
        archive.WriteString(frame->m_dataText);
        archive.WriteString(frame->m_timeText);
    }
    // Failures of the writes above surface only here, along with the last partial block.
    return archive.Flush();
}
