#pragma once
// What the capture store and the view write into the control bar. The bar implements it.

#include <QString>

#include <cstdint>

// Ids of the page buttons; the view has two buttons with the same ids.
enum PageButtonId : int {
    ID_PREV_PAGE = 314,
    ID_NEXT_PAGE = 315,
};

class BarLink {
public:
    virtual ~BarLink() = default;
    // Shows both counters as "%d": transmitted in 1017, received in 1018.
    virtual void SetRxTxCount(uint32_t tx, uint32_t rx) = 0;
    // Text of the page-count edit 1016 ("/3").
    virtual void SetPageCountText(const QString& text) = 0;
    // Text of the page-number edit 1013.
    virtual void SetPageNumberText(const QString& text) = 0;
    // Enables or disables the bar's page button of that id.
    virtual void EnablePageButton(PageButtonId id, bool enable) = 0;
};
