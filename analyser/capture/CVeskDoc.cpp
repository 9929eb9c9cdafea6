#include "analyser/capture/CVeskDoc.h"

#include "analyser/capture/BinaryLogReader.h"
#include "analyser/capture/BinaryLogWriter.h"
#include "analyser/capture/LogFile.h"
#include "analyser/capture/NarrowNumber.h"
#include "analyser/capture/SelectionFilter.h"
#include "analyser/capture/TextLogReader.h"
#include "analyser/capture/TextLogWriter.h"
#include "analyser/device/ErrorBox.h"
#include "analyser/device/HexText.h"
#include "platform/dialog/FileDialog.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

const QPoint kRowOriginAfterClear(10, 30);
constexpr int kRowPitch = 50;
constexpr int kPageRowWidth = 800;
constexpr int kRowHeight = 40;
constexpr size_t kMaxDataBytes = 8;

// Writes `value` with at least `minDigits` digits (zero-padded) and returns the end.
char* PutDecimal(char* out, uint32_t value, int minDigits) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n < minDigits) {
        digits[n++] = '0';
    }
    while (n > 0) {
        *out++ = digits[--n];
    }
    return out;
}

// "01 A0 FF": the first `count` bytes, two upper-case digits each, one blank between.
QString DataText(const uint8_t* data, size_t count) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char text[3 * kMaxDataBytes];
    char* out = text;
    for (size_t k = 0; k < count; ++k) {
        if (k != 0) {
            *out++ = ' ';
        }
        *out++ = kHex[data[k] >> 4];
        *out++ = kHex[data[k] & 0x0F];
    }
    return QString::fromLatin1(text, static_cast<qsizetype>(out - text));
}

const QString kLogFilter = QStringLiteral("vsk File (*.vsk)|*.vsk|txt File (*.txt)|*.txt|");
const QString kLogExtension = QStringLiteral("vsk");
const QString kLogFileName = QStringLiteral("List");

bool IsBinaryLogPath(const QString& path) {
    return QFileInfo(path).suffix() == kLogExtension; // case-sensitive: "VSK" is a text log
}

void ShowSaveFailure(const QString& path, const QString& reason) {
    ShowErrorBox(
        nullptr,
        QStringLiteral("Can not save file %1\r\n%2").arg(QDir::toNativeSeparators(path), reason));
}

// The display list of the source entries the filter lets through; m_visible tells each one.
template <class Source, class Filter>
void KeepVisible(const Source& source, const Filter& filter, std::vector<CAN_Packet*>& display) {
    display.clear();
    for (const auto& entry : source) {
        CAN_Packet* frame = &*entry;
        frame->m_visible = filter.Hides(*frame) ? 0 : 1;
        if (frame->m_visible != 0) {
            display.push_back(frame);
        }
    }
}

} // namespace

CVeskDoc::CVeskDoc() = default;

CVeskDoc::~CVeskDoc() {
    ClearAll();
}

bool CVeskDoc::OnNewDocument() {
    ClearAll();
    m_filterIds.clear();
    m_rows.reserve(30);
    m_frames.reserve(MAX_STORED_FRAMES);
    m_display.reserve(MAX_STORED_FRAMES);
    m_idList.reserve(100);
    m_filterIds.reserve(10);
    m_rowOrigin = kRowOriginAfterClear;
    m_busStatus = BusStatusRecord{};
    return true;
}

void CVeskDoc::ClearAll() {
    ClearDisplayRows();
    // The display and identifier lists only refer to stored frames: drop them before freeing.
    m_display.clear();
    m_idList.clear();
    m_idIndex.Clear();
    m_frames.clear();
    m_pageFirst = 0;
    m_pageEnd = 0;
    m_frameCount = 0;
}

void CVeskDoc::ClearDisplayRows() {
    m_rows.clear();
    m_rowRects.clear();
    ++m_rowsCleared;
    m_rowOrigin = kRowOriginAfterClear;
    m_rowCount = 0;
}

int CVeskDoc::FindIDListEntry(uint32_t id) const {
    return m_idIndex.Find(id);
}

void CVeskDoc::AppendToIDList(CAN_Packet* frame) {
    // Each identifier has one entry: replacements keep its place, so the index only grows here.
    m_idIndex.Insert(frame->m_id, static_cast<int>(m_idList.size()));
    m_idList.push_back(frame);
}

void CVeskDoc::ResetCounters() {
    m_txCount = 0;
    m_rxCount = 0;
}

void CVeskDoc::UpdateCounters() {
    if (m_barDlg != nullptr) {
        m_barDlg->SetRxTxCount(m_txCount, m_rxCount);
    }
    if (m_mainFrame != nullptr) {
        m_mainFrame->SetStoreProgress(static_cast<int>(m_frameCount / 20));
    }
}

void CVeskDoc::SetErrorStatus(BusStatusRecord status) {
    m_busStatus = status;
    if (m_mainFrame == nullptr) {
        return;
    }
    const bool counting = status.tec != 0 || status.rec != 0;
    m_mainFrame->SetStatusFlags(STATUS_BUS_ERROR, counting ? 1 : 0);
    m_mainFrame->RefreshErrorView();
}

void CVeskDoc::ResetBusStatus() {
    m_busStatus = BusStatusRecord{};
}

void CVeskDoc::SetStatusFlags(uint8_t mask, uint8_t set) {
    if (m_mainFrame != nullptr) {
        m_mainFrame->SetStatusFlags(mask, set);
    }
}

// --- intake ---

QString CVeskDoc::FormatTimestamp(uint64_t timestamp) {
    const uint32_t seconds = static_cast<uint16_t>(timestamp >> 32);
    const auto micros = static_cast<uint32_t>(timestamp);
    char text[32];
    char* out = PutDecimal(text, seconds / 60, 2);
    *out++ = ':';
    out = PutDecimal(out, seconds % 60, 2);
    *out++ = ' ';
    *out++ = ' ';
    out = PutDecimal(out, micros / 1000, 3);
    *out++ = '.';
    out = PutDecimal(out, micros % 1000, 3);
    return QString::fromLatin1(text, static_cast<qsizetype>(out - text));
}

void CVeskDoc::CountFrame(uint8_t kind) {
    // Every 2nd transmitted and 3 of 4 received frames flag activity, so a busy bus keeps the
    // arrow up without touching the flags on every frame.
    if ((kind & FRAME_KIND_TX) != 0) {
        if (m_txCount % 2 == 1) {
            SetStatusFlags(STATUS_TX_ACTIVITY, 1);
        }
        ++m_txCount;
    } else {
        if (m_rxCount % 4 != 0) {
            SetStatusFlags(STATUS_RX_ACTIVITY, 1);
        }
        ++m_rxCount;
    }
}

std::unique_ptr<CAN_Packet> CVeskDoc::MakeFrame(const CanFrameRecord& record) const {
    const bool remote = (record.kind & FRAME_KIND_REMOTE) != 0;
    // The record has room for 8 bytes whatever its length byte claims.
    const size_t count = remote ? 0 : std::min<size_t>(record.dlc, kMaxDataBytes);
    std::array<uint8_t, kMaxDataBytes> data{};
    std::copy_n(record.data, count, data.begin());
    return std::make_unique<CAN_Packet>(m_frameCount, record.kind, record.id, record.dlc, data,
                                        record.timestamp, DataText(data.data(), count),
                                        FormatTimestamp(record.timestamp));
}

void CVeskDoc::AddFrame(QRect rowRect, ViewLink* view, CanFrameRecord record, int hint) {
    CountFrame(record.kind);
    std::unique_ptr<CAN_Packet> owned = MakeFrame(record);
    CAN_Packet* frame = owned.get();
    const int entry = FindIDListEntry(frame->m_id);

    // The store and its lists take the frame before any row work: filling a row may show a box
    // whose event loop delivers the next frame, which must find the store complete.
    bool refreshIdRow = false;
    if (m_listMode == LIST_MODE_INDEX) {
        if (entry == -1) {
            AppendToIDList(frame);
        } else {
            m_idList[static_cast<size_t>(entry)] = frame;
        }
        m_display.push_back(frame);
    } else if (m_listMode == LIST_MODE_ID) {
        if (entry == -1) {
            m_display.push_back(frame);
            AppendToIDList(frame);
        } else if (entry < GetDisplayCount()) {
            m_idList[static_cast<size_t>(entry)] = frame;
            refreshIdRow = TakeIntoDisplay(frame, entry, hint);
        }
        // Otherwise the identifier is not on display: the frame goes to the store alone.
    }
    m_frames.push_back(std::move(owned));
    ++m_frameCount;
    SelectLastPage();

    const int x = rowRect.left();
    if (m_listMode == LIST_MODE_INDEX) {
        if (hint == DISPLAY_HINT_SHOW) {
            AddRow(rowRect, view, *frame);
        } else if (hint == DISPLAY_HINT_SCROLL) {
            RefillIndexPage(x);
        }
    } else if (m_listMode == LIST_MODE_ID) {
        if (entry == -1) {
            AddRow(rowRect, view, *frame);
        } else if (refreshIdRow) {
            // After paging, filtering or sorting row `entry` may show another identifier or not
            // exist: refill the row that shows this identifier, if any.
            if (DisplayRow* row = FindRowShowing(frame->m_id)) {
                RefillRow(*row, *frame, x);
            }
        }
    }
    UpdateCounters();
    UpdatePageCount();
}

void CVeskDoc::AddRow(const QRect& rect, ViewLink* view, const CAN_Packet& frame) {
    // The row is counted before it is filled (see AddFrame).
    if (DisplayRow* row = MakeRow(rect, view)) {
        FillRow(*row, frame);
    }
}

DisplayRow* CVeskDoc::MakeRow(const QRect& rect, ViewLink* view) {
    // The view places the row in its client area; the document owns it until ClearDisplayRows.
    std::unique_ptr<DisplayRow> row = TakeRowSetAside(rect);
    if (!row && view != nullptr) {
        row = view->MakeRow(rect);
    }
    m_rows.push_back(std::move(row));
    m_rowRects.push_back(rect);
    ++m_rowCount;
    m_rowOrigin.ry() += kRowPitch;
    return m_rows.back().get();
}

void CVeskDoc::FillRow(DisplayRow& row, const CAN_Packet& frame) {
    row.SetFrame(frame.m_number, frame.m_kind, frame.m_id, frame.m_dlc, frame.m_dataText,
                 frame.m_timeText);
}

void CVeskDoc::RefillRow(DisplayRow& row, const CAN_Packet& frame, int x) {
    row.UpdateFrame(frame.m_number, frame.m_kind, frame.m_id, frame.m_dlc, frame.m_dataText,
                    frame.m_timeText, x);
}

void CVeskDoc::RefillIndexPage(int x) {
    // Only a full page scrolls: its rows take the 25 newest entries of the display list, the
    // newest in the last row. While the list is neither filtered nor sorted those are the
    // store's newest; after a filter the rows never show a frame it hid.
    if (m_rows.size() < FRAMES_PER_PAGE || m_display.size() < FRAMES_PER_PAGE) {
        return;
    }
    for (size_t j = 0; j < FRAMES_PER_PAGE && j < m_rows.size(); ++j) {
        // Read per row: a row's box may let intake store further frames.
        const size_t first = m_display.size() - FRAMES_PER_PAGE;
        if (m_rows[j]) {
            RefillRow(*m_rows[j], *m_display[first + j], x);
        }
    }
}

bool CVeskDoc::TakeIntoDisplay(CAN_Packet* frame, int i, int hint) {
    const uint32_t id = frame->m_id;
    const auto it = std::find_if(m_display.begin(), m_display.end(),
                                 [id](const CAN_Packet* f) { return f->m_id == id; });
    // The gap is measured against the entry that would be replaced; after a sort or a filter
    // that is not necessarily entry i.
    const CAN_Packet* shown = it != m_display.end() ? *it : m_display[static_cast<size_t>(i)];
    const bool refresh = hint == DISPLAY_HINT_SHOW || hint == DISPLAY_HINT_SCROLL ||
                         frame->m_number - shown->m_number > ID_LIST_REFRESH_GAP;
    if (!refresh) {
        return false;
    }
    if (it != m_display.end()) {
        *it = frame;
    }
    return true;
}

DisplayRow* CVeskDoc::FindRowShowing(uint32_t id) const {
    for (const std::unique_ptr<DisplayRow>& row : m_rows) {
        if (row && row->GetId() == id) {
            return row.get();
        }
    }
    return nullptr;
}

void CVeskDoc::SelectLastPage() {
    m_pageEnd = GetDisplayCount();
    m_pageFirst = std::max(0, m_pageEnd - FRAMES_PER_PAGE);
}

// --- paging ---

void CVeskDoc::ShowPage(ViewLink* view) {
    const int h = m_view != nullptr ? m_view->GetScrollPosition().x() : 0;
    const int x = m_rowOrigin.x() - h;
    UpdatePageCount();
    int size = GetDisplayCount();
    if (size == 0) {
        if (m_view != nullptr) {
            m_view->EnablePageButtons(PageButtons::None);
        }
        return;
    }
    // Filling a row may show a box whose event loop hands frames to intake, which may move the
    // page range: the page is then built again for the new range.
    while (!BuildPageRows(view, x)) {
        ClearDisplayRows();
    }
    if (m_view == nullptr) {
        return;
    }
    size = GetDisplayCount();
    if (size <= FRAMES_PER_PAGE) {
        m_view->EnablePageButtons(PageButtons::None);
    } else if (m_pageFirst == 0) {
        m_view->EnablePageButtons(PageButtons::NextOnly);
    } else if (size <= m_pageEnd) {
        m_view->EnablePageButtons(PageButtons::PreviousOnly);
    }
    // A page in the middle leaves the buttons as the caller set them.
}

bool CVeskDoc::BuildPageRows(ViewLink* view, int x) {
    const int first = m_pageFirst;
    const int end = m_pageEnd;
    const int last = std::min(end, GetDisplayCount());
    // All rows are made and counted before any is filled: intake during a box finds the page
    // full and refills it instead of adding rows.
    std::vector<std::pair<DisplayRow*, const CAN_Packet*>> page;
    for (int i = first; i < last; ++i) {
        DisplayRow* row = MakeRow(QRect(x, m_rowOrigin.y(), kPageRowWidth, kRowHeight), view);
        page.emplace_back(row, m_display[static_cast<size_t>(i)]);
    }
    // Rows set aside that no place of this page took go before any fill (which may show a box).
    m_rowsAside.clear();
    // Rows are only ever removed all at once: once they were, none of this page is left.
    const uint64_t rowsCleared = m_rowsCleared;
    for (const auto& [row, frame] : page) {
        if (row != nullptr && m_rowsCleared == rowsCleared) {
            FillRow(*row, *frame);
        }
        if (m_pageFirst != first || m_pageEnd != end) {
            return false;
        }
    }
    return true;
}

void CVeskDoc::BuildDisplayList() {
    m_display.clear();
    if (m_listMode == LIST_MODE_INDEX) {
        for (const std::unique_ptr<CAN_Packet>& frame : m_frames) {
            m_display.push_back(frame.get());
        }
    } else if (m_listMode == LIST_MODE_ID) {
        // The stored frame an entry names by its number is the entry itself: intake keeps frame
        // number and store index equal, and a log's frames keep the file's numbers, which
        // need not be store indexes.
        m_display.assign(m_idList.begin(), m_idList.end());
    }
    SelectLastPage();
}

void CVeskDoc::RefreshPage(ViewLink* view) {
    SetRowsAside();
    ClearDisplayRows();
    ShowPage(view);
    m_rowsAside.clear(); // a page without rows took none
}

void CVeskDoc::SetRowsAside() {
    m_rowsAside.clear();
    for (size_t k = 0; k < m_rows.size(); ++k) {
        if (m_rows[k]) {
            m_rowsAside.emplace_back(m_rowRects[k], std::move(m_rows[k]));
        }
    }
}

std::unique_ptr<DisplayRow> CVeskDoc::TakeRowSetAside(const QRect& rect) {
    const auto it = std::find_if(m_rowsAside.begin(), m_rowsAside.end(),
                                 [&rect](const auto& aside) { return aside.first == rect; });
    if (it == m_rowsAside.end()) {
        return nullptr;
    }
    std::unique_ptr<DisplayRow> row = std::move(it->second);
    m_rowsAside.erase(it);
    row->Recycle();
    return row;
}

int CVeskDoc::NextPage(ViewLink* view) {
    const int size = GetDisplayCount();
    int result = 1;
    m_pageFirst = m_pageEnd;
    m_pageEnd = m_pageFirst + FRAMES_PER_PAGE;
    if (m_pageEnd >= size) {
        m_pageEnd = size;
        m_pageFirst = std::max(0, size - FRAMES_PER_PAGE);
        result = 0;
    }
    RefreshPage(view);
    return result;
}

int CVeskDoc::PrevPage(ViewLink* view) {
    int result = 1;
    m_pageEnd = m_pageFirst >= FRAMES_PER_PAGE ? m_pageFirst : FRAMES_PER_PAGE;
    m_pageFirst = m_pageEnd - FRAMES_PER_PAGE;
    if (m_pageFirst <= 0) {
        m_pageFirst = 0;
        result = 0;
    }
    RefreshPage(view);
    return result;
}

void CVeskDoc::SetPageRange(int first, int end) {
    m_pageFirst = first;
    m_pageEnd = end;
}

void CVeskDoc::UpdatePageCount() {
    const int size = GetDisplayCount();
    m_pageCount = size / FRAMES_PER_PAGE + 1;
    if (size != 0 && size % FRAMES_PER_PAGE == 0) {
        --m_pageCount;
    }
    // Intake asks with every frame; the text is made only when the count has changed.
    if (m_barDlg != nullptr && m_pageCount != m_pageCountWritten) {
        m_barDlg->SetPageCountText(QLatin1Char('/') + QString::number(m_pageCount));
        m_pageCountWritten = m_pageCount;
    }
}

void CVeskDoc::ResetPageNumber(int /*unused*/) {
    if (m_barDlg != nullptr) {
        m_barDlg->SetPageNumberText(QStringLiteral("1"));
    }
}

// Detail navigation -------------------------------------------------------------------------------

int CVeskDoc::FindDisplayIndex(uint32_t number) const {
    const auto it =
        std::find_if(m_display.begin(), m_display.end(),
                     [number](const CAN_Packet* frame) { return frame->m_number == number; });
    return it == m_display.end() ? -1 : static_cast<int>(it - m_display.begin());
}

CAN_Packet CVeskDoc::FindFrame(uint32_t number) const {
    const int i = FindDisplayIndex(number);
    return i < 0 ? CAN_Packet() : *m_display[static_cast<size_t>(i)];
}

CAN_Packet CVeskDoc::GetAdjacentFrame(uint32_t number, FrameDirection direction,
                                      FrameEdge& edge) const {
    edge = FRAME_EDGE_NONE;
    const int i = FindDisplayIndex(number);
    if (i < 0 || (direction != FRAME_NEXT && direction != FRAME_PREV)) {
        return CAN_Packet();
    }
    // Signed indexes: a step beyond either end returns the entry itself with the edge set.
    const int last = GetDisplayCount() - 1;
    int neighbour = i;
    if (direction == FRAME_NEXT) {
        neighbour = std::min(i + 1, last);
        if (neighbour == last) {
            edge = FRAME_EDGE_LAST;
        }
    } else {
        neighbour = std::max(i - 1, 0);
        if (neighbour == 0) {
            edge = FRAME_EDGE_FIRST;
        }
    }
    return *m_display[static_cast<size_t>(neighbour)];
}

// --- filter and sort ---

void CVeskDoc::ApplySelectionFilter() {
    if (m_frames.empty()) {
        return;
    }
    SelectionFilter filter;
    filter.Reserve(m_filterIds.size());
    for (const std::unique_ptr<CAN_Packet_ID>& pair : m_filterIds) {
        filter.Exclude(pair->m_kind, pair->m_id);
    }
    if (m_listMode == LIST_MODE_INDEX) {
        KeepVisible(m_frames, filter, m_display);
    } else if (m_listMode == LIST_MODE_ID) {
        KeepVisible(m_idList, filter, m_display);
    } else {
        m_display.clear();
    }
    SelectLastPage();
}

void CVeskDoc::ApplyRangeFilter(uint8_t type, uint32_t stdFrom, uint32_t stdTo, uint32_t extFrom,
                                uint32_t extTo) {
    if (m_frames.empty()) {
        return;
    }
    KeepVisible(m_frames, RangeFilter(type, stdFrom, stdTo, extFrom, extTo), m_display);
    SelectLastPage();
}

void CVeskDoc::AddFilterID(uint8_t format, uint32_t id) {
    m_filterIds.push_back(std::make_unique<CAN_Packet_ID>(format, id));
}

void CVeskDoc::ClearFilterIDs() {
    m_filterIds.clear();
}

void CVeskDoc::SortFrames(int code) {
    FrameOrder::Sort(m_display, code);
}

// --- capture logs ---

void CVeskDoc::OnOpenLog() {
    const QString path =
        platform::GetOpenFileName(nullptr, QString(), kLogFilter, kLogExtension, kLogFileName);
    if (!path.isEmpty()) {
        OpenLog(path);
    }
}

void CVeskDoc::OnFileSaveAs() {
    const QString path =
        platform::GetSaveFileName(nullptr, QString(), kLogFilter, kLogExtension, kLogFileName);
    if (path.isEmpty()) {
        return;
    }
    if (IsBinaryLogPath(path)) {
        WriteBinaryLog(path);
    } else {
        WriteTextLog(path);
    }
}

void CVeskDoc::OpenLog(const QString& path) {
    if (IsBinaryLogPath(path)) {
        ReadBinaryLog(path);
    } else {
        ReadTextLog(path);
    }
}

void CVeskDoc::ReadBinaryLog(const QString& path) {
    TakeLog(path, LogFile::Read(path, [](QFile& file) {
                return BinaryLogReader(file, file.size(), MAX_STORED_FRAMES).Read();
            }));
}

void CVeskDoc::ReadTextLog(const QString& path) {
    TakeLog(path, LogFile::Read(path, [](QFile& file) {
                return TextLogReader(file, MAX_STORED_FRAMES).Read();
            }));
}

void CVeskDoc::TakeLog(const QString& path, LoadedLog log) {
    // The store changes before any box: frames that intake stores while a box is up stay.
    if (log.Replaces()) {
        ReplaceStore(std::move(log.frames));
    }
    switch (log.outcome) {
    case LoadedLog::Outcome::Complete:
        break;
    case LoadedLog::Outcome::NotOpened:
    case LoadedLog::Outcome::NotALog:
        ShowErrorBox(nullptr, QStringLiteral("Can not open file"));
        break;
    case LoadedLog::Outcome::PastEnd:
        ShowErrorBox(nullptr, QStringLiteral("Attempted to access %1 past its end.")
                                  .arg(QDir::toNativeSeparators(path)));
        break;
    case LoadedLog::Outcome::OverLimit:
        ShowErrorBox(nullptr, QStringLiteral("Exceeded 50,000 CAN data/remote frames"),
                     platform::MsgIcon::Exclamation);
        break;
    case LoadedLog::Outcome::BadLine:
        ShowErrorBox(nullptr, QStringLiteral("File open error"));
        break;
    }
}

void CVeskDoc::ReplaceStore(std::vector<std::unique_ptr<CAN_Packet>> frames) {
    if (m_view != nullptr) {
        m_view->UpdateScrollSizes(ScrollCode::RebuildFromTop);
    }
    ClearAll();
    m_frames = std::move(frames);
    // Intake goes on appending to a full-size list without reallocating.
    m_frames.reserve(MAX_STORED_FRAMES);
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    RebuildIDList();
    BuildDisplayList();
    ShowPage(m_view);
    if (m_view != nullptr) {
        m_view->UpdateScrollSizes(ScrollCode::PageFromTop);
    }
    UpdateCounters();
}

void CVeskDoc::RebuildIDList() {
    m_idList.clear();
    m_idIndex.Clear();
    for (const std::unique_ptr<CAN_Packet>& frame : m_frames) {
        const int entry = FindIDListEntry(frame->m_id);
        if (entry == -1) {
            AppendToIDList(frame.get());
        } else {
            m_idList[static_cast<size_t>(entry)] = frame.get();
        }
    }
}

void CVeskDoc::WriteBinaryLog(const QString& path) {
    const QString reason = LogFile::Save(
        path, [this](QIODevice& file) { return BinaryLogWriter(file).Write(m_frames); });
    if (!reason.isEmpty()) {
        ShowSaveFailure(path, reason);
    }
}

void CVeskDoc::WriteTextLog(const QString& path) {
    TextLogWriter::Result result = TextLogWriter::Result::Written;
    const QString reason = LogFile::Save(path, [this, &result](QIODevice& file) {
        result = TextLogWriter(file).Write(m_frames);
        return result != TextLogWriter::Result::WriteFailed;
    });
    if (!reason.isEmpty()) {
        ShowSaveFailure(path, reason);
    } else if (result == TextLogWriter::Result::PacketError) {
        ShowErrorBox(nullptr, QStringLiteral("Packet Error"));
    }
}

uint32_t CVeskDoc::HexToUInt(const QString& text) {
    const QByteArray narrow = CStringToAnsi(text);
    return NarrowNumber::HexToUInt32(std::string_view(narrow.constData(), narrow.size()));
}
