#include "analyser/views/CVeskView.h"

#include "analyser/capture/CVeskDoc.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/views/CListSquare.h"
#include "analyser/views/CMemoryDC.h"
#include "analyser/views/ViewDialogLink.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace {

constexpr int kExtentWidth = 900;
constexpr int kPageExtentHeight = 1300; // a built page: 25 rows and the lower button
constexpr int kEmptyExtentHeight = 50;  // while the rows are rebuilt
constexpr int kIntakeRowWidth = 850;
constexpr int kRowHeight = 40;
constexpr int kButtonHeight = 20;
constexpr int kNextButtonTop = 1280;
constexpr int kNarrowClient = 890;

} // namespace

CVeskView::CVeskView(QWidget* parent) : QAbstractScrollArea(parent) {}

CVeskView::~CVeskView() {
    for (CListSquare* row : viewport()->findChildren<CListSquare*>(Qt::FindDirectChildrenOnly)) {
        row->LeaveParent();
    }
}

void CVeskView::OnInitialUpdate() {
    SetScrollSizes(QSize(kEmptyExtentHeight, kEmptyExtentHeight));
    m_scrollTotal.setWidth(kExtentWidth);

    m_btnPrevPage = new QPushButton(QStringLiteral("Previous Frames"), viewport());
    m_btnPrevPage->setGeometry(0, 0, 100, kButtonHeight);
    m_btnNextPage = new QPushButton(QStringLiteral("Next Frames"), viewport());
    m_btnNextPage->setGeometry(0, kNextButtonTop, viewport()->width(), kButtonHeight);
    for (QPushButton* button : {m_btnPrevPage.data(), m_btnNextPage.data()}) {
        button->show();
        button->setEnabled(false);
    }
    connect(m_btnPrevPage, &QPushButton::clicked, this,
            [this] { ChangePage(PageDirection::Previous); });
    connect(m_btnNextPage, &QPushButton::clicked, this,
            [this] { ChangePage(PageDirection::Next); });
}

uint8_t CVeskView::OnFrameReceived(CanFrameRecord record, int hint) {
    if (m_doc == nullptr) {
        return 255;
    }
    if (m_doc->GetFrameCount() >= MAX_STORED_FRAMES) {
        return 1;
    }
    const int rows = m_doc->GetRowCount();
    const ListMode mode = m_doc->GetListMode();
    if (mode == LIST_MODE_INDEX) {
        if (rows < FRAMES_PER_PAGE) {
            m_doc->AddFrame(NewRowRect(), this, record, DISPLAY_HINT_SHOW);
            SetExtentFromRows();
        } else if (hint == DISPLAY_HINT_SHOW) {
            m_doc->AddFrame(NewRowRect(), this, record, DISPLAY_HINT_SCROLL);
            EnablePageButtons(PageButtons::PreviousOnly);
        } else if (hint == DISPLAY_HINT_STORE) {
            m_doc->AddFrame(QRect(), nullptr, record, DISPLAY_HINT_STORE);
        }
        // Any other hint drops the frame.
    } else if (mode == LIST_MODE_ID) {
        if (hint == DISPLAY_HINT_SHOW || hint == DISPLAY_HINT_STORE) {
            m_doc->AddFrame(NewRowRect(), this, record, hint);
            SetExtentFromRows();
        }
    }
    return 0;
}

QRect CVeskView::NewRowRect() {
    m_scrollPos = GetScrollPosition();
    return QRect(m_doc->GetRowOrigin() - m_scrollPos, QSize(kIntakeRowWidth, kRowHeight));
}

void CVeskView::SetExtentFromRows() {
    m_scrollTotal = QSize(kExtentWidth, m_doc->GetRowOrigin().y() + 20);
    SetScrollSizes(m_scrollTotal);
}

std::unique_ptr<DisplayRow> CVeskView::MakeRow(const QRect& rect) {
    auto row = std::make_unique<CListSquare>();
    row->Create(rect, viewport());
    return row;
}

void CVeskView::UpdateScrollSizes(ScrollCode code) {
    switch (code) {
    case ScrollCode::PageFromTop:
    case ScrollCode::RebuildFromTop:
        SetScrollSizes(QSize(kExtentWidth, code == ScrollCode::PageFromTop ? kPageExtentHeight
                                                                           : kEmptyExtentHeight));
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
        break;
    case ScrollCode::Rebuild:
        SetScrollSizes(QSize(kExtentWidth, kEmptyExtentHeight));
        break;
    case ScrollCode::Page:
        SetScrollSizes(QSize(kExtentWidth, kPageExtentHeight));
        break;
    default:
        break;
    }
}

void CVeskView::EnablePageButtons(PageButtons state) {
    if (m_doc == nullptr) {
        return;
    }
    const bool previous = state != PageButtons::None && state != PageButtons::NextOnly;
    const bool next = state != PageButtons::None && state != PageButtons::PreviousOnly;
    if (m_btnPrevPage) {
        m_btnPrevPage->setEnabled(previous);
    }
    if (m_btnNextPage) {
        m_btnNextPage->setEnabled(next);
    }
    if (BarLink* bar = m_doc->GetBarDlg()) {
        bar->EnablePageButton(ID_PREV_PAGE, previous);
        bar->EnablePageButton(ID_NEXT_PAGE, next);
    }
}

void CVeskView::ChangePage(PageDirection direction) {
    const bool previous = direction == PageDirection::Previous;
    if (m_doc == nullptr || (!previous && direction != PageDirection::Next)) {
        return;
    }
    RebuildPage([&] {
        const int moved = previous ? m_doc->PrevPage(this) : m_doc->NextPage(this);
        // Both buttons, or at an end only the way back, in one call: a button that ends as it
        // began is neither switched on the way nor repainted.
        if (moved == 0) {
            EnablePageButtons(previous ? PageButtons::NextOnly : PageButtons::PreviousOnly);
        } else {
            EnablePageButtons(PageButtons::Both);
        }
    });
}

void CVeskView::RebuildPage(const std::function<void()>& rebuild) {
    HoldScrollRanges();
    const auto release = qScopeGuard([this] { ReleaseScrollRanges(); });
    UpdateScrollSizes(ScrollCode::Rebuild);
    rebuild();
    UpdateScrollSizes(ScrollCode::Page);
}

void CVeskView::GoToPage(unsigned page) {
    if (m_doc == nullptr) {
        return;
    }
    if (page == 0) {
        page = 1;
        m_doc->ResetPageNumber(0);
    }
    const int pageCount = m_doc->GetPageCount();
    if (static_cast<long long>(pageCount) < page) {
        m_doc->ResetPageNumber(0);
        ShowErrorBox(this, pageCount == 1
                               ? QStringLiteral("There are only one page that can be displayed.")
                               : QStringLiteral("Please enter the value from 1 to %1 (the last "
                                                "page).")
                                     .arg(pageCount));
        return;
    }
    int first = FRAMES_PER_PAGE * (static_cast<int>(page) - 1);
    int end = first + FRAMES_PER_PAGE;
    const int count = m_doc->GetDisplayCount();
    if (end >= count) {
        end = count;
        if (first != 0) {
            first = end - FRAMES_PER_PAGE;
            EnablePageButtons(PageButtons::PreviousOnly);
        } else {
            EnablePageButtons(PageButtons::NextOnly);
        }
    } else {
        EnablePageButtons(first == 0 ? PageButtons::NextOnly : PageButtons::Both);
    }
    m_doc->SetPageRange(first, end);
    RebuildPage([this] { m_doc->RefreshPage(this); });
}

void CVeskView::OnFilter() {
    if (m_doc != nullptr && m_dialogs != nullptr) {
        m_dialogs->RunFilterDialog();
    }
}

void CVeskView::OnSort() {
    if (m_doc != nullptr && m_dialogs != nullptr) {
        m_dialogs->RunSortDialog();
    }
}

void CVeskView::OnShowFrameDetail(uint32_t number) {
    if (m_doc == nullptr || m_pPacketDlg) {
        return;
    }
    // A window of its own that the main window owns, so that none outlives the program.
    m_pPacketDlg = new CPacketDlg(window());
    m_pPacketDlg->Create();
    m_pPacketDlg->SetOwnerView(this);
    m_pPacketDlg->show();
    // Edge none: both buttons start enabled, also on the first or last entry.
    m_pPacketDlg->SetPacket(m_doc->FindFrame(number), number, FRAME_EDGE_NONE);
}

void CVeskView::OnShowPrevFrame(uint32_t number) {
    ShowAdjacentFrame(number, FRAME_PREV);
}

void CVeskView::OnShowNextFrame(uint32_t number) {
    ShowAdjacentFrame(number, FRAME_NEXT);
}

void CVeskView::ShowAdjacentFrame(uint32_t number, FrameDirection direction) {
    if (m_doc == nullptr || !m_pPacketDlg) {
        return;
    }
    FrameEdge edge = FRAME_EDGE_NONE;
    const CAN_Packet frame = m_doc->GetAdjacentFrame(number, direction, edge);
    m_pPacketDlg->SetPacket(frame, frame.m_number, edge);
}

void CVeskView::ClosePacketDlg() {
    if (m_pPacketDlg) {
        m_pPacketDlg->DestroyWindow();
        m_pPacketDlg = nullptr;
    }
}

void CVeskView::OnSize(int /*type*/, int cx, int /*cy*/) {
    const int width = cx < kNarrowClient ? kExtentWidth : cx;
    for (QPushButton* button : {m_btnPrevPage.data(), m_btnNextPage.data()}) {
        if (button != nullptr) {
            button->resize(width, kButtonHeight);
        }
    }
}

void CVeskView::OnDraw(QPainter* pDC) {
    // Fills the area to paint with the background colour off screen and copies it at once.
    CMemoryDC memDC(pDC);
}

void CVeskView::SetScrollSizes(QSize total) {
    m_totalSize = total;
    UpdateScrollBars();
}

QPoint CVeskView::GetScrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CVeskView::HoldScrollRanges() {
    ++m_scrollRangesHeld;
}

void CVeskView::ReleaseScrollRanges() {
    if (--m_scrollRangesHeld == 0) {
        UpdateScrollBars();
    }
}

void CVeskView::UpdateScrollBars() {
    const QSize client = viewport()->size();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const QSize maximum(std::max(0, m_totalSize.width() - client.width()),
                        std::max(0, m_totalSize.height() - client.height()));
    if (m_scrollRangesHeld > 0) {
        // The positions go where the new ranges would take them; the ranges wait for the release.
        h->setValue(std::min(h->value(), maximum.width()));
        v->setValue(std::min(v->value(), maximum.height()));
        return;
    }
    h->setRange(0, maximum.width());
    h->setPageStep(client.width());
    h->setSingleStep(std::max(1, m_totalSize.width() / 100));
    v->setRange(0, maximum.height());
    v->setPageStep(client.height());
    v->setSingleStep(std::max(1, m_totalSize.height() / 100));
}

void CVeskView::resizeEvent(QResizeEvent* /*event*/) {
    UpdateScrollBars();
    OnSize(0, viewport()->width(), viewport()->height());
}

void CVeskView::paintEvent(QPaintEvent* event) {
    QPainter dc(viewport());
    dc.setClipRect(event->rect());
    dc.setBackground(Qt::white); // a window's paint context starts with a white background
    OnDraw(&dc);
}

void CVeskView::scrollContentsBy(int dx, int dy) {
    // Children move with the content, as a scroll view's child windows do.
    viewport()->scroll(dx, dy);
}
