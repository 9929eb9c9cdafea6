#pragma once
// What a log reader made of a file: the frames it read completely, in file order, and how the
// reading ended.

#include "analyser/capture/CAN_Packet.h"

#include <memory>
#include <vector>

struct LoadedLog {
    enum class Outcome {
        Complete,  // every frame of the file was read
        NotOpened, // not a regular file, or it could not be opened
        NotALog,   // a binary log whose first byte is not the magic byte
        PastEnd,   // a binary log that ends inside its frames; `frames` holds the complete ones
        OverLimit, // more frames than the store takes; `frames` holds the first ones
        BadLine,   // a text log line that is no frame
    };

    Outcome outcome = Outcome::Complete;
    std::vector<std::unique_ptr<CAN_Packet>> frames;

    // The frames are to replace the store (the file was read, wholly or up to a point).
    bool Replaces() const {
        return outcome == Outcome::Complete || outcome == Outcome::PastEnd ||
               outcome == Outcome::OverLimit;
    }
};
