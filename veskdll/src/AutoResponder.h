#pragma once

#include "veskdll/VeskDLL.h"

#include <optional>

namespace veskdll {

// The device's automatic response: a bus frame of the matching format and identifier is
// answered with a fixed frame.
class AutoResponder {
public:
    void set(bool enabled, const CanFrameRecord& match, const CanFrameRecord& answer);
    std::optional<CanFrameRecord> answerFor(const CanFrameRecord& busFrame) const;

private:
    bool enabled_ = false;
    CanFrameRecord match_{};
    CanFrameRecord answer_{};
};

} // namespace veskdll
