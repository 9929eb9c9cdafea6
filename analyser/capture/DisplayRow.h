#pragma once
// What the document asks of one row of the frame list: to show a frame and to say which
// identifier it shows. The view's row widget implements it; the document owns its rows.

#include <QString>

#include <cstdint>

class DisplayRow {
public:
    virtual ~DisplayRow() = default;
    // First fill, once after the row was made.
    virtual void SetFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                          const QString& dataText, const QString& timeText) = 0;
    // Refill; `x` is the row's left edge in the view's client coordinates, for cells that move.
    virtual void UpdateFrame(uint32_t number, uint8_t kind, uint32_t id, uint8_t dlc,
                             const QString& dataText, const QString& timeText, int x) = 0;
    // The identifier shown, so that the identifier list finds its row.
    virtual uint32_t GetId() const = 0;
    // The row is used again, at the place it was made at, for the first fill of another frame:
    // it forgets its frame, as a row just made has none. What it shows changes with that fill.
    virtual void Recycle() = 0;
};
