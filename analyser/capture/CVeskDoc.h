#pragma once
// The analyser's document: the capture store with its derived lists, the rows of the frame list,
// the counters, the paging state and the last bus error status. It lives on the user-interface
// thread and is touched from there only. It knows the view, the rows, the control bar and the
// main frame only through the links it declares (ViewLink, DisplayRow, BarLink, MainFrameLink).

#include "analyser/capture/BarLink.h"
#include "analyser/capture/CAN_Packet.h"
#include "analyser/capture/CAN_Packet_ID.h"
#include "analyser/capture/DisplayRow.h"
#include "analyser/capture/FrameNavigation.h"
#include "analyser/capture/FrameOrder.h"
#include "analyser/capture/IdentifierIndex.h"
#include "analyser/capture/ListMode.h"
#include "analyser/capture/LoadedLog.h"
#include "analyser/capture/MainFrameLink.h"
#include "analyser/capture/RangeFilter.h"
#include "analyser/capture/ViewLink.h"
#include "analyser/device/DeviceRecords.h"
#include "analyser/device/DocumentLink.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr uint32_t MAX_STORED_FRAMES = 50000;
inline constexpr int FRAMES_PER_PAGE = 25;
// A refresh of a known identifier's row under DISPLAY_HINT_STORE needs a gap above this.
inline constexpr uint32_t ID_LIST_REFRESH_GAP = 50;
// The document's own display hint beside the library's DISPLAY_HINT_SHOW and _STORE: refill the
// full page of the index list so that its last row shows the new frame.
inline constexpr int DISPLAY_HINT_SCROLL = 1;

class CVeskDoc : public DocumentLink {
public:
    // Empty lists, row origin (0, 0), counters 0, no bar, device index -1, page range (0, 0),
    // page count 1, index list.
    CVeskDoc();
    // Destroys the rows and frees every frame (ClearAll).
    ~CVeskDoc() override;
    CVeskDoc(const CVeskDoc&) = delete;
    CVeskDoc& operator=(const CVeskDoc&) = delete;

    // The start of a capture: empties the lists, reserves room for a full store so that intake
    // never reallocates, row origin (10, 30), bus status zero. Returns true.
    bool OnNewDocument();

    // Who the document talks to; each may be null, and then nothing is written there.
    void SetMainFrame(MainFrameLink* frame) { m_mainFrame = frame; }
    // The control bar hands itself over once, shortly after start.
    void SetBarDlg(BarLink* bar) {
        m_barDlg = bar;
        m_pageCountWritten = 0;
    }
    BarLink* GetBarDlg() const { return m_barDlg; }
    // The one view: its scroll position places page rows, its buttons follow the page.
    void SetView(ViewLink* view) { m_view = view; }

    // --- store ---

    // Destroys every row, frees every frame, empties the frame, display and identifier lists;
    // row origin (10, 30), row count 0, page range (0, 0), frame count 0. The filter list,
    // counters, page count, bus status and list mode stay.
    void ClearAll();
    // Destroys every row only; row origin (10, 30), row count 0.
    void ClearDisplayRows();
    QPoint GetRowOrigin() const { return m_rowOrigin; }
    int GetRowCount() const { return m_rowCount; }
    ListMode GetListMode() const { return m_listMode; }
    // Stores the mode; rebuilds nothing (the caller runs BuildDisplayList).
    void SetListMode(ListMode mode) { m_listMode = mode; }
    // Frames stored; the next frame's number.
    uint32_t GetFrameCount() const { return m_frameCount; }
    int GetDisplayCount() const { return static_cast<int>(m_display.size()); }
    int GetIDListCount() const { return static_cast<int>(m_idList.size()); }
    // Copy of identifier-list entry i; the caller keeps 0 <= i < GetIDListCount().
    CAN_Packet GetIDListFrame(int i) const { return *m_idList[static_cast<size_t>(i)]; }
    int GetFilterIDCount() const { return static_cast<int>(m_filterIds.size()); }
    // Copy of filter entry i; the caller keeps 0 <= i < GetFilterIDCount().
    CAN_Packet_ID GetFilterID(int i) const { return *m_filterIds[static_cast<size_t>(i)]; }
    // Index of the first identifier-list entry with this identifier, -1 when none. The format is
    // not compared: a standard and an extended frame of one value share an entry.
    int FindIDListEntry(uint32_t id) const;

    // Frames stored without and with FRAME_KIND_TX; clearing the store keeps them.
    uint32_t GetRxCount() const { return m_rxCount; }
    uint32_t GetTxCount() const { return m_txCount; }
    // Both counters 0 (the control bar's Clear).
    void ResetCounters();
    // Writes both counters to the bar (transmit first) and the store's fill level
    // (frame count / 20) to the main frame's progress control.
    void UpdateCounters();

    // Keeps the status, sets STATUS_BUS_ERROR in the main frame while the transmit or receive
    // error counter is not 0 (clears it otherwise), then refreshes the error status dialog.
    void SetErrorStatus(BusStatusRecord status) override;
    // The last bus error status received.
    const BusStatusRecord& GetBusStatus() const { return m_busStatus; }
    void ResetBusStatus() override;
    // The connection dialog's, nobody else's: the index it opened in its last listing, -1 before.
    void SetDeviceIndex(int index) override { m_deviceIndex = index; }
    uint32_t GetFreeRoom() const override {
        return m_frameCount < MAX_STORED_FRAMES ? MAX_STORED_FRAMES - m_frameCount : 0;
    }
    int GetDeviceIndex() const { return m_deviceIndex; }

    // --- intake ---

    // Stores one frame record and does the row work `hint` asks for (DISPLAY_HINT_SHOW,
    // DISPLAY_HINT_SCROLL, DISPLAY_HINT_STORE): counts it, flags activity to the main frame,
    // keeps the identifier list, creates a row of `rowRect` (client coordinates) in `view`
    // or refills rows (at x = rowRect.left()), selects the last page and updates counters and
    // page count. `view` may be null where no row is made; a row asked of no view is counted
    // but has nothing to show.
    // The caller checks MAX_STORED_FRAMES first. At most 8 data bytes are read whatever the
    // record's length says.
    void AddFrame(QRect rowRect, ViewLink* view, CanFrameRecord record, int hint);
    // "%02d:%02d  %03d.%03d" of minutes, seconds, milliseconds, microseconds; the seconds are
    // the high word taken as 16 bits, so they wrap at 65,536; minutes are not cut to hours.
    static QString FormatTimestamp(uint64_t timestamp);

    // --- paging ---

    // Creates the rows of the current page range (800 x 40, from the row origin down, shifted
    // left by the view's horizontal scroll position) in `view`, updates the page count and
    // sets the page buttons. The caller clears the rows first.
    void ShowPage(ViewLink* view);
    // Rebuilds the display list for the list mode (every frame, or the frame each identifier-list
    // entry names) and selects the last page.
    void BuildDisplayList();
    // ClearDisplayRows, then ShowPage; a row of the new page at the place of an old one is that
    // row again, filled anew.
    void RefreshPage(ViewLink* view);
    // The 25 entries after the current range, then RefreshPage. Returns 0 when the new page is
    // the last one, 1 otherwise.
    int NextPage(ViewLink* view);
    // The 25 entries before the current first entry (0 to 24 when it is below 25), then
    // RefreshPage. Returns 0 when the new page is the first one, 1 otherwise.
    int PrevPage(ViewLink* view);
    // The page range: display-list indices first <= i < end, those below its length shown.
    int GetPageFirst() const { return m_pageFirst; }
    int GetPageEnd() const { return m_pageEnd; }
    // Sets the range the next RefreshPage shows; the caller keeps the page rules.
    void SetPageRange(int first, int end);
    // The page count from the display list's length (at least 1), shown as "/%d" in the bar.
    void UpdatePageCount();
    int GetPageCount() const { return m_pageCount; }
    // Page count 1 again, until the next UpdatePageCount (the control bar's Clear).
    void ResetPageCount() { m_pageCount = 1; }
    // Writes "1" into the bar's page-number edit; the argument is not used.
    void ResetPageNumber(int unused);

    // --- detail navigation ---

    // Copy of the first display-list entry numbered `number`; a default frame when none is.
    CAN_Packet FindFrame(uint32_t number) const;
    // Copy of the display-list entry after (FRAME_NEXT) or before (FRAME_PREV) the first entry
    // numbered `number`, or of that entry itself at the end of the list; `edge` tells whether the
    // copy is the last (next) or the first (previous) entry. A default frame with edge
    // FRAME_EDGE_NONE when no entry has the number.
    CAN_Packet GetAdjacentFrame(uint32_t number, FrameDirection direction, FrameEdge& edge) const;

    // --- filter and sort (they act once on the display list; intake consults neither) ---

    // Rebuilds the display list from the store (index list) or the identifier list (ID list)
    // without the frames whose (format, identifier) pair is in the filter ID list, setting
    // m_visible on every source entry; selects the last page. Nothing when the store is empty.
    void ApplySelectionFilter();
    // Rebuilds the display list from the store, whatever the list mode, with the frames the
    // RangeFilter of these bounds lets through (RANGE_FILTER_* bits in `type`), setting
    // m_visible on every frame; selects the last page. Nothing when the store is empty.
    void ApplyRangeFilter(uint8_t type, uint32_t stdFrom, uint32_t stdTo, uint32_t extFrom,
                          uint32_t extTo);
    // Appends an excluded (format, identifier) pair to the filter ID list.
    void AddFilterID(uint8_t format, uint32_t id);
    void ClearFilterIDs();
    // Reorders the display list by a SORT_* code (unstable); any other code changes nothing.
    void SortFrames(int code);

    // --- capture logs ---

    // File, Open Log: the open dialog, then OpenLog with the file chosen.
    void OnOpenLog();
    // File, Save As: the save dialog, then the binary log for the extension "vsk" (exactly),
    // the text log for any other.
    void OnFileSaveAs();
    // Reads `path` as the binary log when its extension is "vsk" exactly, as the text log
    // otherwise; also for a file named on the command line.
    void OpenLog(const QString& path);
    // Each reads a whole log into a new list and puts it in the store's place only when the
    // file was read (wholly, up to a truncation, or up to MAX_STORED_FRAMES frames), as a
    // capture of those frames would leave the store, on its last page; then reports in a box
    // what went wrong. The receive and transmit counters stay.
    void ReadBinaryLog(const QString& path);
    void ReadTextLog(const QString& path);
    // Each saves the whole store in arrival order; a failure is reported with the path and the
    // system's reason and leaves an earlier file of that name unchanged.
    void WriteBinaryLog(const QString& path);
    void WriteTextLog(const QString& path);
    // The text read like strtoul with base 16 at 32 bits (white space, sign, "0x", digits;
    // 0 without digits, 0xFFFFFFFF on overflow), after its conversion to narrow text.
    static uint32_t HexToUInt(const QString& text);

private:
    // Tests read and prepare the lists through it.
    friend class CVeskDocProbe;

    void CountFrame(uint8_t kind);
    // A new identifier's entry at the end of the identifier list.
    void AppendToIDList(CAN_Packet* frame);
    std::unique_ptr<CAN_Packet> MakeFrame(const CanFrameRecord& record) const;
    // Creates, fills and appends a row at `rect` in `view`; the row origin moves down 50.
    void AddRow(const QRect& rect, ViewLink* view, const CAN_Packet& frame);
    // Creates and appends an empty row at `rect` in `view` (none without a view); the row origin
    // moves down 50. A row set aside by a page refresh at that place is taken instead.
    DisplayRow* MakeRow(const QRect& rect, ViewLink* view);
    // A page refresh sets the rows aside instead of destroying them at once: a row of the new
    // page at the same place takes its window, so that only what differs is painted again.
    void SetRowsAside();
    std::unique_ptr<DisplayRow> TakeRowSetAside(const QRect& rect);
    void FillRow(DisplayRow& row, const CAN_Packet& frame);
    // The rows of the current page range at `x`; false when the range moved while they were
    // filled (the rows then show a mix and are to be rebuilt).
    bool BuildPageRows(ViewLink* view, int x);
    void RefillRow(DisplayRow& row, const CAN_Packet& frame, int x);
    void RefillIndexPage(int x);
    // ID list: whether a known identifier's newer frame replaces its display entry (shown, or
    // more than ID_LIST_REFRESH_GAP frames newer than the entry of its identifier, display entry
    // i when none); replaces it if so.
    bool TakeIntoDisplay(CAN_Packet* frame, int i, int hint);
    // The first row that shows this identifier, null when none does.
    DisplayRow* FindRowShowing(uint32_t id) const;
    void SelectLastPage();
    // Index of the first display-list entry numbered `number`, -1 when none is.
    int FindDisplayIndex(uint32_t number) const;
    void SetStatusFlags(uint8_t mask, uint8_t set);
    // Puts the frames of a log that was read in the store's place, then reports the outcome.
    void TakeLog(const QString& path, LoadedLog log);
    void ReplaceStore(std::vector<std::unique_ptr<CAN_Packet>> frames);
    // The newest frame per identifier, in the order the identifiers first appear in the store.
    void RebuildIDList();

    std::vector<std::unique_ptr<DisplayRow>> m_rows; // the rows in creation order; owns them
    std::vector<QRect> m_rowRects;                   // where each of m_rows was made
    // Rows a page refresh set aside, with their places, until that page's rows are made.
    std::vector<std::pair<QRect, std::unique_ptr<DisplayRow>>> m_rowsAside;
    std::vector<std::unique_ptr<CAN_Packet>> m_frames; // the store, arrival order; owns the frames
    std::vector<CAN_Packet*> m_display; // what the list pages through; frames of m_frames
    std::vector<CAN_Packet*> m_idList;  // newest frame per identifier; frames of m_frames
    IdentifierIndex m_idIndex;          // identifier -> its entry in m_idList
    std::vector<std::unique_ptr<CAN_Packet_ID>> m_filterIds; // excluded (format, identifier)
    QPoint m_rowOrigin;         // where the next row goes, view content coordinates
    int m_rowCount = 0;         // rows created since the rows were last removed
    uint64_t m_rowsCleared = 0; // how often the rows were removed, so a page build sees it
    uint32_t m_frameCount = 0;  // frames stored; the next frame's number
    uint32_t m_rxCount = 0;     // frames stored without FRAME_KIND_TX; not reset by ClearAll
    uint32_t m_txCount = 0;     // frames stored with FRAME_KIND_TX; not reset by ClearAll
    BarLink* m_barDlg = nullptr;
    int m_deviceIndex = -1;
    int m_pageFirst = 0; // first display-list index of the page
    int m_pageEnd = 0;   // one past the last display-list index of the page
    int m_pageCount = 1;
    int m_pageCountWritten = 0; // the count last written into the bar, 0 for none
    BusStatusRecord m_busStatus{};
    ListMode m_listMode = LIST_MODE_INDEX;
    MainFrameLink* m_mainFrame = nullptr;
    ViewLink* m_view = nullptr;
};
