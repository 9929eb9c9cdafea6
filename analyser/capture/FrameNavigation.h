#pragma once
// Stepping through the display list from one frame to its neighbour.

// Which neighbour: the entry after or before the given frame. These run the other way from the
// page-turn codes of the frame-list view, where 1 is the previous page.
enum FrameDirection : int {
    FRAME_NEXT = 1,
    FRAME_PREV = 2,
};

// Whether the frame a step returned is an end of the display list.
enum FrameEdge : int {
    FRAME_EDGE_NONE = 0,
    FRAME_EDGE_FIRST = 1,
    FRAME_EDGE_LAST = 2,
};
