#include "CaptureFixture.h"

#include "analyser/device/VeskDll.h"
#include "veskdll/VeskSimControl.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// The view's detail request, seen from the view.
class RecordingView : public CVeskView {
public:
    void OnShowFrameDetail(uint32_t number) override {
        requests.push_back(number);
        holdDuringRequest.push_back(VeskSim_GetRxHold());
    }
    std::vector<uint32_t> requests;
    std::vector<int32_t> holdDuringRequest;
};

TEST(RowDoubleClick, AsksTheViewForTheFrameWhileDeliveryIsHeld) {
    // The hold is the open device's.
    VeskSim_Reset();
    ASSERT_EQ(VeskDLL::OpenDevice(0), VESK_STATUS_OK);
    CVeskDoc doc;
    const CVeskDocProbe probe(doc);
    const auto row = [&](size_t k) {
        return dynamic_cast<CListSquare*>(probe.Rows()[k].get());
    };
    doc.OnNewDocument();
    RecordingView view;
    doc.SetView(&view);
    view.SetDocument(&doc);
    view.resize(1000, 700);
    view.show();
    view.OnInitialUpdate();
    // A transmitted frame: its TIMESTAMP cell is hidden, the request still carries the number.
    view.OnFrameReceived(RxFrame(0x1), DISPLAY_HINT_SHOW);
    view.OnFrameReceived(MakeRecord(FRAME_KIND_VALID | FRAME_KIND_TX, 0x2, {1}), DISPLAY_HINT_SHOW);

    // A click on a cell goes through to the row beneath it.
    const QPoint onData(10 + 500, 30 + 50 + 20);
    QWidget* hit = view.viewport()->childAt(onData);
    ASSERT_EQ(hit, row(1));
    const QPoint local = hit->mapFrom(view.viewport(), onData);
    QMouseEvent click(QEvent::MouseButtonDblClick, local, hit->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &click);

    EXPECT_EQ(view.requests, (std::vector<uint32_t>{1}));
    EXPECT_EQ(view.holdDuringRequest, (std::vector<int32_t>{1}));
    EXPECT_EQ(VeskSim_GetRxHold(), 0);
    // A page row is 800 wide: the part of its TIMESTAMP cell beyond it belongs to no row.
    doc.RefreshPage(&view);
    EXPECT_EQ(view.viewport()->childAt(QPoint(10 + 790, 30 + 20)), row(0));
    const QPoint beyond(10 + 820, 30 + 20);
    QWidget* under = view.viewport()->childAt(beyond);
    if (under != nullptr) {
        const QPoint at = under->mapFrom(view.viewport(), beyond);
        QMouseEvent beyondClick(QEvent::MouseButtonDblClick, at, under->mapToGlobal(at),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &beyondClick);
    }
    EXPECT_EQ(view.requests, (std::vector<uint32_t>{1})) << "no further request";
    VeskDLL::CloseDevice();
}

} // namespace
