#pragma once
// A frame-list view without a window: rows that record what the document shows in them, a scroll
// position the test sets, and the page-button states and scroll extents the document asked for.

#include "analyser/capture/ViewLink.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vesk::test {

class FakeView;

class FakeRow : public DisplayRow {
public:
    FakeRow(FakeView& view, const QRect& rect);
    ~FakeRow() override;

    void SetFrame(uint32_t shownNumber, uint8_t shownKind, uint32_t shownId, uint8_t shownDlc,
                  const QString& shownData, const QString& shownTime) override {
        ++fills;
        Show(shownNumber, shownKind, shownId, shownDlc, shownData, shownTime);
    }
    void UpdateFrame(uint32_t shownNumber, uint8_t shownKind, uint32_t shownId, uint8_t shownDlc,
                     const QString& shownData, const QString& shownTime, int x) override {
        ++refills;
        refillX = x;
        Show(shownNumber, shownKind, shownId, shownDlc, shownData, shownTime);
    }
    uint32_t GetId() const override { return id; }
    void Recycle() override {
        ++recycles;
        number = 0;
        kind = 0;
        id = 0;
        dlc = 0;
        dataText.clear();
        timeText.clear();
    }

    QRect rect;
    int recycles = 0;
    int fills = 0;
    int refills = 0;
    int refillX = 0;
    uint32_t number = 0;
    uint8_t kind = 0;
    uint32_t id = 0;
    uint8_t dlc = 0;
    QString dataText;
    QString timeText;

private:
    void Show(uint32_t shownNumber, uint8_t shownKind, uint32_t shownId, uint8_t shownDlc,
              const QString& shownData, const QString& shownTime);

    FakeView& m_view;
};

class FakeView : public ViewLink {
public:
    std::unique_ptr<DisplayRow> MakeRow(const QRect& rect) override {
        ++rowsMade;
        return std::make_unique<FakeRow>(*this, rect);
    }
    QPoint GetScrollPosition() const override { return scrollPosition; }
    void EnablePageButtons(PageButtons state) override { buttons.push_back(state); }
    void UpdateScrollSizes(ScrollCode code) override { scrollCodes.push_back(code); }

    QPoint scrollPosition;
    std::vector<PageButtons> buttons;    // every state asked for, in order
    std::vector<ScrollCode> scrollCodes; // every extent asked for, in order
    int rowsMade = 0;
    int rowsLive = 0;
    // Runs after each fill or refill of a row, as a box's event loop would run other work.
    std::function<void(const FakeRow&)> onShow;
};

inline FakeRow::FakeRow(FakeView& view, const QRect& rowRect) : rect(rowRect), m_view(view) {
    ++m_view.rowsLive;
}

inline FakeRow::~FakeRow() {
    --m_view.rowsLive;
}

inline void FakeRow::Show(uint32_t shownNumber, uint8_t shownKind, uint32_t shownId,
                          uint8_t shownDlc, const QString& shownData, const QString& shownTime) {
    number = shownNumber;
    kind = shownKind;
    id = shownId;
    dlc = shownDlc;
    dataText = shownData;
    timeText = shownTime;
    if (m_view.onShow) {
        m_view.onShow(*this);
    }
}

} // namespace vesk::test
