#include "analyser/views/CListSquare.h"

#include "analyser/device/DeliveryHold.h"
#include "analyser/device/DeviceRecords.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/views/CVeskView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct CellLook {
    int offset; // left edge from the row's left edge
    int width;
    const char* caption;
    COLORREF color;
};

// Screen order; DATA and TIMESTAMP list their usual places 6 and 7.
constexpr CellLook kLooks[CListSquare::CELL_COUNT] = {
    {0, 80, "No.", 0xFFFFFF},          {90, 40, "I/O", 0xE682E6},  {140, 100, "FORMAT", 0x6464FF},
    {250, 100, "ID", 0x64FF64},        {360, 60, "DLC", 0x64FFFF}, {430, 200, "DATA", 0xFF6464},
    {640, 200, "TIMESTAMP", 0xFFFF64},
};
constexpr int kPlace6 = 430;
constexpr int kPlace7 = 640;
constexpr int kDataCellWidth = 200;
constexpr int kCellInset = 4;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kIoReceived = 0xE682E6;
constexpr COLORREF kIoTransmitted = 0xE6AAE6;

// Which of DATA and TIMESTAMP stands at places 6 and 7, and whether each is shown.
struct DataLayout {
    CListSquare::Cell place6;
    bool show6;
    CListSquare::Cell place7;
    bool show7;
};

std::optional<DataLayout> LayoutFor(uint8_t kind) {
    switch (kind & (FRAME_KIND_REMOTE | FRAME_KIND_VALID | FRAME_KIND_TX)) {
    case 0x04: // received data frame
        return DataLayout{CListSquare::SQ_DATA, true, CListSquare::SQ_TIMESTAMP, true};
    case 0x05: // received remote frame: its time stamp where data would stand
        return DataLayout{CListSquare::SQ_TIMESTAMP, true, CListSquare::SQ_DATA, false};
    case 0x14: // transmitted data frame
        return DataLayout{CListSquare::SQ_DATA, true, CListSquare::SQ_TIMESTAMP, false};
    case 0x15: // transmitted remote frame
        return DataLayout{CListSquare::SQ_DATA, false, CListSquare::SQ_TIMESTAMP, false};
    default: // not a frame
        return std::nullopt;
    }
}

const QString& FormatText(uint8_t kind) {
    static const QString kTexts[4] = {QStringLiteral("STD DATA"), QStringLiteral("STD REMOTE"),
                                      QStringLiteral("EXT DATA"), QStringLiteral("EXT REMOTE")};
    return kTexts[kind & 3];
}

// "%08X" for an extended identifier, "%04X" otherwise; more digits when the value needs them.
QString IdText(uint32_t id, uint8_t kind) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const int minDigits = (kind & FRAME_KIND_EXTENDED) != 0 ? 8 : 4;
    char digits[8];
    int n = 0;
    do {
        digits[n++] = kHex[id & 0x0F];
        id >>= 4;
    } while (id != 0);
    while (n < minDigits) {
        digits[n++] = '0';
    }
    char text[8];
    for (int k = 0; k < n; ++k) {
        text[k] = digits[n - 1 - k];
    }
    return QString::fromLatin1(text, n);
}

bool LengthIsValid(uint8_t dlc) {
    return dlc <= 8;
}

} // namespace

CListSquare::CListSquare() = default;

CListSquare::~CListSquare() {
    DestroyWindow();
}

bool CListSquare::Create(const QRect& rect, QWidget* parent) {
    if (parent == nullptr) {
        return false;
    }
    m_size = rect.size();
    m_inset = QPoint();
    m_cellRect = QRect(QPoint(), rect.size()).adjusted(0, kCellInset, 0, -kCellInset);
    m_pParent = parent;
    setParent(parent);
    // Every pixel is the row's: what its cells leave is the view's white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(rect);
    show();
    CreateCells();
    return true;
}

void CListSquare::CreateCells() {
    for (std::unique_ptr<CSquare>& cell : m_cells) {
        cell = std::make_unique<CSquare>();
    }
}

QRect CListSquare::CellGeometry(Cell cell) const {
    return m_cells[cell] ? m_cells[cell]->GetRect().translated(Origin()) : QRect();
}

void CListSquare::PlaceCell(Cell cell, int left, int width, bool visible) {
    CSquare& square = *m_cells[cell];
    const QRect place(left, m_cellRect.top(), width, m_cellRect.height());
    if (square.GetRect() == place && square.IsShown() == visible) {
        return;
    }
    if (square.IsShown()) {
        m_dirty += square.GetRect();
    }
    square.SetRect(place);
    square.SetShown(visible);
    if (visible) {
        m_dirty += place;
    }
}

void CListSquare::FitToCells() {
    // Hidden cells keep their places, and the window covers them too: it does not change size
    // with every frame that hides a cell.
    QRect cover(QPoint(), m_size);
    m_shownArea = QRegion();
    for (const std::unique_ptr<CSquare>& cell : m_cells) {
        if (!cell) {
            continue;
        }
        cover |= cell->GetRect();
        if (cell->IsShown()) {
            m_shownArea += cell->GetRect();
        }
    }
    const QRect window = cover.translated(Origin());
    m_inset = -cover.topLeft();
    if (geometry() != window) {
        setGeometry(window);
    }
}

void CListSquare::RepaintMoved() {
    FitToCells();
    update(m_dirty.translated(m_inset));
    m_dirty = QRegion();
}

void CListSquare::SetFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                           const QString& dataText, const QString& timeText) {
    if (!m_cells[SQ_NO]) {
        return;
    }
    for (int c = SQ_NO; c <= SQ_DLC; ++c) {
        PlaceCell(static_cast<Cell>(c), kLooks[c].offset, kLooks[c].width, true);
    }
    // A kind that is not a frame shows neither; both wait hidden at their usual places.
    const DataLayout layout =
        LayoutFor(kind).value_or(DataLayout{SQ_DATA, false, SQ_TIMESTAMP, false});
    PlaceCell(layout.place6, kPlace6, kDataCellWidth, layout.show6);
    PlaceCell(layout.place7, kPlace7, kDataCellWidth, layout.show7);
    m_layoutKind = kind;
    RepaintMoved();

    ShowCommonValues(number, kind, id);
    if (!LengthIsValid(dlc)) {
        RedrawCells();
        ShowLengthError(QStringLiteral("Packet Error"));
        return;
    }
    m_cells[SQ_DLC]->SetValue(QString::number(dlc));
    m_cells[SQ_DATA]->SetValue(dataText);
    m_cells[SQ_TIMESTAMP]->SetValue(timeText);
    m_kind = kind;
    SetHeaders();
    RedrawCells();
}

void CListSquare::Recycle() {
    m_number = 0;
    m_id = 0;
    m_kind = 0;
    for (const std::unique_ptr<CSquare>& cell : m_cells) {
        if (cell) {
            cell->SetValue(QString());
            cell->SetCaption(QString());
            cell->SetBkColor(kWhite);
        }
    }
}

void CListSquare::UpdateFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                              const QString& dataText, const QString& timeText, int x) {
    if (!m_cells[SQ_NO]) {
        return;
    }
    // A failed fill keeps m_kind but not the layout of the cells: that follows its own kind.
    if (kind != m_layoutKind && LayoutDataCells(kind, x - Origin().x())) {
        m_layoutKind = kind;
        RepaintMoved();
    }
    ShowCommonValues(number, kind, id);
    if (!LengthIsValid(dlc)) {
        ShowLengthError(QStringLiteral("Pavket Error"));
        return;
    }
    m_cells[SQ_DLC]->SetValue(QString::number(dlc));
    m_cells[SQ_DATA]->SetValue(dataText);
    m_cells[SQ_TIMESTAMP]->SetValue(timeText);
    m_kind = kind;
    RedrawCells();
}

void CListSquare::RedrawCells() {
    // A queued repaint of what changed, not a synchronous one of everything: a fast stream
    // refills the page per frame and the paint pass then draws only the last state.
    // One update for the whole row: each call walks up to the window's repaint manager.
    QRegion changed;
    for (Cell cell : {SQ_NO, SQ_ID, SQ_DLC, SQ_FORMAT, SQ_IO, SQ_DATA, SQ_TIMESTAMP}) {
        const QRect area = m_cells[cell]->TakeChangedArea();
        if (!area.isEmpty()) {
            changed += area;
        }
    }
    if (!changed.isEmpty()) {
        update(changed.translated(m_inset));
        NotifyTextsChanged();
    }
}

void CListSquare::NotifyTextsChanged() {
    if (!ReaderListens(this)) {
        return;
    }
    NotifyNameChanged(this);
    for (int part = 0; part < AccessiblePartCount(); ++part) {
        NotifyNameChanged(this, part);
    }
}

bool CListSquare::LayoutDataCells(uint8_t kind, int x) {
    const std::optional<DataLayout> layout = LayoutFor(kind);
    if (!layout) {
        return false;
    }
    PlaceCell(layout->place6, x + kPlace6, kDataCellWidth, layout->show6);
    PlaceCell(layout->place7, x + kPlace7, kDataCellWidth, layout->show7);
    return true;
}

void CListSquare::ShowCommonValues(uint32_t number, uint8_t kind, uint32_t id) {
    m_number = number;
    m_id = id;
    const bool transmitted = (kind & FRAME_KIND_TX) != 0;
    m_cells[SQ_IO]->SetValue(transmitted ? QStringLiteral("==>") : QStringLiteral("<=="));
    m_cells[SQ_IO]->SetBkColor(transmitted ? kIoTransmitted : kIoReceived);
    m_cells[SQ_FORMAT]->SetValue(FormatText(kind));
    m_cells[SQ_NO]->SetValue(QString::number(number));
    m_cells[SQ_ID]->SetValue(IdText(id, kind));
}

void CListSquare::SetHeaders() {
    for (int c = 0; c < CELL_COUNT; ++c) {
        CSquare* cell = m_cells[static_cast<size_t>(c)].get();
        if (c != SQ_IO) {
            cell->SetBkColor(kLooks[c].color);
        }
        cell->SetCaption(QString::fromLatin1(kLooks[c].caption));
    }
}

void CListSquare::ShowLengthError(const QString& text) {
    ShowErrorBox(this, text);
}

std::vector<const CSquare*> CListSquare::ShownCellsLeftToRight() const {
    std::vector<const CSquare*> shown;
    for (const std::unique_ptr<CSquare>& cell : m_cells) {
        if (cell && cell->IsShown()) {
            shown.push_back(cell.get());
        }
    }
    std::stable_sort(shown.begin(), shown.end(), [](const CSquare* a, const CSquare* b) {
        return a->GetRect().x() < b->GetRect().x();
    });
    return shown;
}

int CListSquare::AccessiblePartCount() const {
    return static_cast<int>(ShownCellsLeftToRight().size());
}

QString CListSquare::AccessiblePartName(int part) const {
    const std::vector<const CSquare*> shown = ShownCellsLeftToRight();
    return part >= 0 && part < static_cast<int>(shown.size()) ? shown[size_t(part)]->GetValue()
                                                              : QString();
}

QString CListSquare::AccessiblePartDescription(int part) const {
    const std::vector<const CSquare*> shown = ShownCellsLeftToRight();
    return part >= 0 && part < static_cast<int>(shown.size()) ? shown[size_t(part)]->GetCaption()
                                                              : QString();
}

QRect CListSquare::AccessiblePartRect(int part) const {
    const std::vector<const CSquare*> shown = ShownCellsLeftToRight();
    return part >= 0 && part < static_cast<int>(shown.size())
               ? shown[size_t(part)]->GetRect().translated(m_inset)
               : QRect();
}

QString CListSquare::AccessibleName() const {
    QStringList fields;
    for (const CSquare* cell : ShownCellsLeftToRight()) {
        fields << (cell->GetCaption().isEmpty()
                       ? cell->GetValue()
                       : cell->GetCaption() + QLatin1Char(' ') + cell->GetValue());
    }
    return fields.join(QStringLiteral(", "));
}

bool CListSquare::DestroyWindow() {
    for (std::unique_ptr<CSquare>& cell : m_cells) {
        cell.reset();
    }
    m_shownArea = QRegion();
    m_dirty = QRegion();
    hide();
    return true;
}

void CListSquare::LeaveParent() {
    setParent(nullptr);
    m_pParent = nullptr;
}

void CListSquare::paintEvent(QPaintEvent* event) {
    QPainter dc(this);
    // The row's white frame and its unerased inside show the view's white background, as does
    // the window beyond the row; the cells cover the rest.
    for (const QRect& r : event->region() - m_shownArea.translated(m_inset)) {
        dc.fillRect(r, Qt::white);
    }
    for (const std::unique_ptr<CSquare>& cell : m_cells) {
        if (cell && cell->IsShown()) {
            cell->Paint(dc, m_inset, event->region());
        }
    }
}

void CListSquare::mouseDoubleClickEvent(QMouseEvent* event) {
    // Beyond the row's own rectangle, the cells take no clicks: they go to the view.
    if (!QRect(m_inset, m_size).contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    {
        const DeliveryHold hold;
        for (QWidget* w = parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (auto* view = qobject_cast<CVeskView*>(w)) {
                view->OnShowFrameDetail(m_number);
                break;
            }
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}
