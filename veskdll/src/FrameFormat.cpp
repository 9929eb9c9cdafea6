#include "FrameFormat.h"

namespace veskdll {

bool FrameFormat::isValid(const CanFrameRecord& frame) {
    const uint8_t format = formatOf(frame.kind);
    if (format < FRAME_KIND_VALID ||
        format > (FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE)) {
        return false;
    }
    const uint32_t maxId = (format & FRAME_KIND_EXTENDED) ? kMaxExtendedId : kMaxStandardId;
    return frame.id <= maxId && frame.dlc <= kMaxDlc;
}

bool FrameFormat::sameFormatAndId(const CanFrameRecord& a, const CanFrameRecord& b) {
    return formatOf(a.kind) == formatOf(b.kind) && a.id == b.id;
}

CanFrameRecord FrameFormat::onBus(const CanFrameRecord& frame, bool transmitted) {
    CanFrameRecord out{};
    out.kind = static_cast<uint8_t>(formatOf(frame.kind) | (transmitted ? FRAME_KIND_TX : 0u));
    out.id = frame.id;
    out.dlc = frame.dlc;
    if (!(out.kind & FRAME_KIND_REMOTE)) {
        for (uint8_t i = 0; i < frame.dlc && i < kMaxDlc; ++i) {
            out.data[i] = frame.data[i];
        }
    }
    return out;
}

uint32_t FrameFormat::bitCount(const CanFrameRecord& frame) {
    const uint32_t header = (frame.kind & FRAME_KIND_EXTENDED) ? 67u : 47u;
    const uint32_t dataBits = (frame.kind & FRAME_KIND_REMOTE) ? 0u : 8u * frame.dlc;
    return header + dataBits;
}

} // namespace veskdll
