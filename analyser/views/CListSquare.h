#pragma once
// One line of the frame list: a row window that lays out seven cells (CSquare) over its own
// rectangle and shows one frame. The row paints its cells, which may reach beyond its
// rectangle (a page row is 800 wide, its cells 840): the window then grows over them, but only
// the row's own rectangle takes clicks.

#include "analyser/capture/DisplayRow.h"
#include "analyser/views/CSquare.h"
#include "platform/accessible/PaintedText.h"

#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CListSquare : public QWidget, public DisplayRow, public platform::PaintedText {
    Q_OBJECT
public:
    // The cells in screen order.
    enum Cell { SQ_NO, SQ_IO, SQ_FORMAT, SQ_ID, SQ_DLC, SQ_DATA, SQ_TIMESTAMP, CELL_COUNT };

    CListSquare();
    // Destroys the cells that still exist.
    ~CListSquare() override;

    // Places the row at `rect` (parent's client coordinates) under `parent` and makes its seven
    // cells, hidden until SetFrame lays them out. The cells span the row's height less 4 pixels
    // at top and bottom. Returns false, and makes nothing, without a parent.
    bool Create(const QRect& rect, QWidget* parent);
    // First fill, once after Create: lays the cells out by the frame's kind and shows the values.
    // A data length outside 0 to 8 shows "Packet Error" and leaves DLC, DATA, TIMESTAMP empty,
    // without captions.
    void SetFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc, const QString& dataText,
                  const QString& timeText) override;
    // Refill; `x` is the row's left edge in the parent's client coordinates, from which moved
    // DATA and TIMESTAMP cells are placed. A data length outside 0 to 8 shows "Pavket Error"
    // and keeps DLC, DATA and TIMESTAMP as they were. What changed repaints on the next paint
    // pass.
    void UpdateFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                     const QString& dataText, const QString& timeText, int x) override;
    // Forgets the frame shown, values, captions and colours, as a row just made; the cells keep
    // their places and their look on screen until the next fill.
    void Recycle() override;
    // Destroys the seven cells and hides the row; the owner then deletes the row.
    bool DestroyWindow();
    // Takes the row out of its parent, which is about to go while the row's owner still holds
    // it: the owner deletes it later, the parent never does.
    void LeaveParent();

    uint32_t GetNumber() const { return m_number; }
    uint32_t GetId() const override { return m_id; } // so the ID list finds its row
    uint8_t GetKind() const { return m_kind; }       // kind of the last successful fill, 0 before
    CSquare* GetCell(Cell cell) const { return m_cells[cell].get(); }
    // The row's rectangle and a cell's, in the parent's client coordinates; the cell's is empty
    // once the cells are destroyed.
    QRect RowRect() const { return QRect(Origin(), m_size); }
    QRect CellGeometry(Cell cell) const;

    // PaintedText: the row reads as its shown cells from left to right, each as its caption and
    // value ("No. 12, I/O <==, FORMAT STD DATA, ...").
    // Its parts are the shown cells from left to right, each read as its value and described by
    // its caption.
    QAccessible::Role AccessibleRole() const override { return QAccessible::ListItem; }
    QString AccessibleName() const override;
    int AccessiblePartCount() const override;
    QString AccessiblePartName(int part) const override;
    QString AccessiblePartDescription(int part) const override;
    QRect AccessiblePartRect(int part) const override;

protected:
    // The background and the row's white frame (both white), then the cells.
    void paintEvent(QPaintEvent* event) override;
    // On the row's own rectangle: asks the view for the frame's detailed view while the library
    // holds back delivery.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CreateCells();
    // The row's (0, 0) in the parent's client coordinates.
    QPoint Origin() const { return pos() + m_inset; }
    // Moves or shows cell `cell` at `left` (row coordinates) and marks both places for repaint.
    void PlaceCell(Cell cell, int left, int width, bool visible);
    // Makes the window cover the row and its cells, keeping the row where it is.
    void FitToCells();
    // Fits the window and repaints the places that cells left or took.
    void RepaintMoved();
    // Tells a listening reader that the row's texts changed.
    void NotifyTextsChanged();
    std::vector<const CSquare*> ShownCellsLeftToRight() const;
    // Returns whether `kind` is a frame and the cells were moved.
    bool LayoutDataCells(uint8_t kind, int x);
    void ShowCommonValues(uint32_t number, uint8_t kind, uint32_t id);
    void SetHeaders();
    void ShowLengthError(const QString& text);
    // Asks each cell to repaint what changed, in the order the refill redraws them.
    void RedrawCells();

    std::array<std::unique_ptr<CSquare>, CELL_COUNT> m_cells;
    uint32_t m_number = 0;
    uint32_t m_id = 0;
    QSize m_size;
    QPoint m_inset;      // the row's (0, 0) in the window's own coordinates
    QRegion m_dirty;     // row coordinates still to repaint, gathered while cells move
    QRegion m_shownArea; // the shown cells, row coordinates
    QRect m_cellRect;    // the row's rectangle less 4 pixels at top and bottom, row coordinates
    QWidget* m_pParent = nullptr;
    uint8_t m_kind = 0;
    uint8_t m_layoutKind = 0; // kind DATA and TIMESTAMP stand for, whether the fill succeeded
};
