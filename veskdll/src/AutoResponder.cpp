#include "AutoResponder.h"

#include "FrameFormat.h"

namespace veskdll {

void AutoResponder::set(bool enabled, const CanFrameRecord& match, const CanFrameRecord& answer) {
    enabled_ = enabled;
    match_ = match;
    answer_ = answer;
}

std::optional<CanFrameRecord> AutoResponder::answerFor(const CanFrameRecord& busFrame) const {
    if (!enabled_ || !FrameFormat::sameFormatAndId(busFrame, match_)) {
        return std::nullopt;
    }
    return answer_;
}

} // namespace veskdll
