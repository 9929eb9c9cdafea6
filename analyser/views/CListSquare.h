#pragma once
// One line of the frame list: a row window that lays out seven cells (CSquare) over its own
// rectangle and shows one frame. The cells are siblings of the row (children of the row's
// parent), so a cell may reach beyond the row; the row owns them and destroys them.

#include "analyser/capture/DisplayRow.h"
#include "analyser/views/CSquare.h"
#include "platform/accessible/PaintedText.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class CListSquare : public QWidget, public DisplayRow, public platform::PaintedText {
    Q_OBJECT
public:
    // The cells in screen order.
    enum Cell { SQ_NO, SQ_IO, SQ_FORMAT, SQ_ID, SQ_DLC, SQ_DATA, SQ_TIMESTAMP, CELL_COUNT };

    CListSquare();
    // Destroys the cells that still exist.
    ~CListSquare() override;

    // Places the row at `rect` (parent's client coordinates) under `parent` and makes its seven
    // cells there, hidden until SetFrame lays them out. The cells span the row's height less 4
    // pixels at top and bottom. Returns false, and makes nothing, without a parent.
    bool Create(const QRect& rect, QWidget* parent);
    // First fill, once after Create: lays the cells out by the frame's kind and shows the values.
    // A data length outside 0 to 8 shows "Packet Error" and leaves DLC, DATA, TIMESTAMP empty,
    // without captions.
    void SetFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc, const QString& dataText,
                  const QString& timeText) override;
    // Refill; `x` is the row's left edge in the parent's client coordinates, from which moved
    // DATA and TIMESTAMP cells are placed. A data length outside 0 to 8 shows "Pavket Error"
    // and keeps DLC, DATA and TIMESTAMP as they were. The cells repaint on the next paint pass.
    void UpdateFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                     const QString& dataText, const QString& timeText, int x) override;
    // Forgets the frame shown, values, captions and colours, as a row just made; the cells keep
    // their places and their look on screen until the next fill.
    void Recycle() override;
    // Destroys the seven cells and hides the row; the owner then deletes the row.
    bool DestroyWindow();
    // Takes the row and its cells out of their parent, which is about to go while the row's
    // owner still holds it: the owner deletes them later, the parent never does.
    void LeaveParent();

    uint32_t GetNumber() const { return m_number; }
    uint32_t GetId() const override { return m_id; } // so the ID list finds its row
    uint8_t GetKind() const { return m_kind; }       // kind of the last successful fill, 0 before
    CSquare* GetCell(Cell cell) const { return m_cells[cell].get(); }

    // PaintedText: the row reads as its shown cells from left to right, each as its caption and
    // value ("No. 12, I/O <==, FORMAT STD DATA, ...").
    QAccessible::Role AccessibleRole() const override { return QAccessible::ListItem; }
    QString AccessibleName() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Asks the view for the frame's detailed view while the library holds back delivery.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void CreateCells();
    void PlaceCell(Cell cell, int left, int width, bool visible);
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
    QRect m_cellRect; // the row's rectangle less 4 pixels at top and bottom
    QWidget* m_pParent = nullptr;
    uint8_t m_kind = 0;
    uint8_t m_layoutKind = 0; // kind DATA and TIMESTAMP stand for, whether the fill succeeded
};
