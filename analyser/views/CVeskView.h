#pragma once
// The frame-list view: a scroll view whose client area (the viewport) holds the document's
// display rows, 25 to a page, between a "Previous Frames" and a "Next Frames" button. Rows and
// buttons are children of the viewport and move with scrolling, so their places are client
// coordinates: content position minus scroll position. User-interface thread only.

#include "analyser/capture/FrameNavigation.h"
#include "analyser/capture/ViewLink.h"
#include "analyser/device/DeviceRecords.h"
#include "analyser/device/FrameReceiver.h"
#include "analyser/views/CPacketDlg.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

class CVeskDoc;
class ViewDialogLink;
class QPainter;

// Where ChangePage turns.
enum class PageDirection : int {
    Previous = 1,
    Next = 2,
};

class CVeskView : public QAbstractScrollArea, public ViewLink, public FrameReceiver {
    Q_OBJECT
public:
    explicit CVeskView(QWidget* parent = nullptr);
    // Rows that the document still holds leave the client area first: only the document
    // deletes them.
    ~CVeskView() override;

    // The document this view shows; null until set, and then the view's operations do nothing.
    void SetDocument(CVeskDoc* doc) { m_doc = doc; }
    CVeskDoc* GetDocument() const { return m_doc; }

    // Where OnFilter and OnSort find their dialogs; null until set, and then they do nothing.
    void SetDialogLink(ViewDialogLink* dialogs) { m_dialogs = dialogs; }

    // Function, Filter (32778) and Sort (32779): the dialog, run modally. Nothing without a
    // document.
    void OnFilter();
    void OnSort();

    // Once, when the document is in place: scroll extent 50 x 50, the two page buttons made
    // (disabled) at the top and at y 1280.
    void OnInitialUpdate();

    // A frame record from the receive window with the library's display hint: 255 without a
    // document, 1 when the store is full (the frame is dropped), 0 otherwise. Chooses the
    // document's hint by list mode and row count, stores the frame and adjusts the extent.
    uint8_t OnFrameReceived(CanFrameRecord record, int hint) override;

    // Scroll extent by code: PageFromTop 900 x 1300 and RebuildFromTop 900 x 50, both scrolled
    // to the top left; Rebuild 900 x 50 and Page 900 x 1300 with the positions kept; other
    // values nothing.
    void UpdateScrollSizes(ScrollCode code) override;
    // Page buttons 314/315 of this view and of the control bar together: None both disabled,
    // NextOnly, PreviousOnly, any other value both enabled.
    void EnablePageButtons(PageButtons state) override;
    // The previous or the next page; other values nothing.
    void ChangePage(PageDirection direction);
    // Shows page `page` (from 1; 0 counts as 1 and resets the bar's page edit); a page above
    // the page count resets the edit, reports it in a box and changes nothing.
    void GoToPage(unsigned page);
    // A row was double-clicked: opens the detailed frame view on frame `number` of the display
    // list (delivery is held meanwhile). While one is open the request is dropped.
    virtual void OnShowFrameDetail(uint32_t number);
    // The open detailed frame view steps to the display-list entry before or after frame
    // `number`, or shows that entry again with the button of that end disabled.
    void OnShowPrevFrame(uint32_t number);
    void OnShowNextFrame(uint32_t number);
    // Destroys an open detailed frame view (the bar's Clear, the main window's close).
    void ClosePacketDlg();
    // The client area changed to cx x cy: the page buttons become cx wide, 900 when cx < 890.
    void OnSize(int type, int cx, int cy);
    // Paints the background only (the rows paint themselves), off screen in one step.
    void OnDraw(QPainter* pDC);

    // A row of the frame list in the client area at `rect`, shown, its cells hidden until filled.
    std::unique_ptr<DisplayRow> MakeRow(const QRect& rect) override;

    // Framework stand-ins of the scroll view.
    void SetScrollSizes(QSize total);
    QSize GetTotalSize() const { return m_totalSize; }
    QPoint GetScrollPosition() const override;

    QPointer<CPacketDlg> m_pPacketDlg;   // the open detailed frame view; cleared when it closes
    QPointer<QPushButton> m_btnPrevPage; // 314 "Previous Frames", from OnInitialUpdate
    QPointer<QPushButton> m_btnNextPage; // 315 "Next Frames", from OnInitialUpdate
    QSize m_scrollTotal;                 // extent the receive path last set
    QPoint m_scrollPos;                  // scroll positions the receive path saved

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QRect NewRowRect();
    void SetExtentFromRows();
    void UpdateScrollBars();
    // While a page is rebuilt under the short extent: the scroll positions follow every new
    // extent at once, the ranges and steps only the last one, at the release. A bar whose range
    // changes repaints, and the scroll area lays its bars out again, even when the range ends
    // where it started. Holds nest.
    void HoldScrollRanges();
    void ReleaseScrollRanges();
    // Runs `rebuild` between the short extent and the page's, with the scroll ranges held.
    void RebuildPage(const std::function<void()>& rebuild);
    void ShowAdjacentFrame(uint32_t number, FrameDirection direction);

    CVeskDoc* m_doc = nullptr;
    ViewDialogLink* m_dialogs = nullptr;
    QSize m_totalSize;
    int m_scrollRangesHeld = 0;
};
