#pragma once
// What the document asks of the frame-list view: rows in its client area, its scroll position
// and extent, and its page buttons. The view implements it.

#include "analyser/capture/DisplayRow.h"

#include <QPoint>
#include <QRect>

#include <memory>

// States of the page buttons of the view and of the control bar, which change together.
enum class PageButtons : int {
    None = 0,         // both disabled
    NextOnly = 1,     // the first page
    PreviousOnly = 2, // the last page
    Both = 3,         // a page in the middle
};

// Scroll extents of UpdateScrollSizes: a built page or the short one while rows are rebuilt,
// scrolled to the top left or at the positions kept.
enum class ScrollCode : int {
    PageFromTop = 0,
    RebuildFromTop = 1,
    Rebuild = 3,
    Page = 4,
};

class ViewLink {
public:
    virtual ~ViewLink() = default;
    // A new row at `rect` (client coordinates), made but not yet filled. The caller owns it.
    virtual std::unique_ptr<DisplayRow> MakeRow(const QRect& rect) = 0;
    // Horizontal and vertical scroll positions.
    virtual QPoint GetScrollPosition() const = 0;
    // Previous and Next of the view and of the bar by state; values beyond Both enable both.
    virtual void EnablePageButtons(PageButtons state) = 0;
    // The scroll extent by code (a page rebuilt around a log's frames, for one).
    virtual void UpdateScrollSizes(ScrollCode code) = 0;
};
