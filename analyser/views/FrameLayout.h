#pragma once
// Which bit-field layout a frame-kind byte takes in the detailed frame view: the valid bit with the
// extended bit clear is a standard frame, with it set an extended one; without the valid bit the
// frame has no layout. The direction bit plays no part.

#include "analyser/device/DeviceRecords.h"

#include <cstdint>

enum class FrameLayout { None, Standard, Extended };

inline FrameLayout LayoutOfKind(uint8_t kind) {
    switch (kind & (FRAME_KIND_VALID | FRAME_KIND_EXTENDED)) {
    case FRAME_KIND_VALID:
        return FrameLayout::Standard;
    case FRAME_KIND_VALID | FRAME_KIND_EXTENDED:
        return FrameLayout::Extended;
    default:
        return FrameLayout::None;
    }
}
