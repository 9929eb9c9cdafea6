/*
 * Checks the main window of the running program against a simulated CAN device: menu, status bar,
 * frame intake, the warning of a full store, device removal and closing. Frames reach the document
 * on two paths. Those injected into the simulator arrive through the event loop, so tests wait for
 * them with ProcessUntil; those handed to the receive window's handlers are stored before the call
 * returns and can be checked at once. Message boxes go to a recorder, or to a handler that a test
 * installs for a while to run events inside the box.
 */
#include "AnalyserFixture.h"

#include "analyser/CAboutDlg.h"
#include "analyser/device/CRxWnd.h"
#include "analyser/device/DeviceGuid.h"
#include "platform/menu/MenuBuilder.h"
#include "platform/notify/DeviceNotificationService.h"
#include "platform/statusbar/StatusBar.h"
#include "resources/analyser/AnalyserIds.h"
#include "support/PaintRecorder.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryFile>

#include <atomic>
#include <thread>

using namespace vesk::test;

namespace {

class MainFrameTest : public AnalyserFixture {
protected:
    // Sets `removed` once the program has been told of a removal of the library's devices.
    platform::DeviceNotificationRegistration WatchRemovals(bool& removed) {
        // The callback keeps a reference to `removed`, so callers declare the flag before the
        // registration and hold on to both while they wait.
        return app->Notifications()->Register(
            ToDeviceClassGuid(VeskDLL::GetDeviceInterfaceGuid()), frame,
            [&removed](const platform::DeviceInterfaceNotification& n) {
                // Once set, the flag stays set, even when a notification of another kind follows.
                removed = removed || n.change == platform::DeviceChange::RemoveComplete;
            });
    }
    // Fills the store through the receive window up to `frames`; the first 25 make the rows.
    void FillStore(uint32_t frames) {
        const CanFrameRecord record = Frame(0x10);
        // `frames` must not exceed MAX_STORED_FRAMES: a full store refuses further frames, the
        // count stops rising and the loop would not end.
        while (doc->GetFrameCount() < frames) {
            frame->m_pRxWnd->OnRxFrame(&record, DISPLAY_HINT_STORE);
        }
    }
};

TEST_F(MainFrameTest, StartsAsTheTitledWindowWithItsMenuAndStatusBar) {
    EXPECT_EQ(frame->windowTitle(), "Vesk View");
    EXPECT_EQ(frame->minimumSize(), QSize(1030, 500));
    // The size depends on the screen the test runs on, so it is compared with DefaultSize, whose
    // arithmetic has a test of its own below.
    EXPECT_EQ(frame->size(), CMainFrame::DefaultSize(frame->screen()->availableGeometry()));

    const std::vector<std::pair<int, QString>> items{
        {57601, "Open Log"}, {57604, "Save As"}, {57665, "Exit"},           {32785, "Exerciser"},
        {32779, "Sort"},     {32778, "Filter"},  {57664, "About Vesk View"}};
    for (const auto& [id, text] : items) {
        QAction* action = frame->Menu()->Action(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->text(), text);
    }
    QStringList menus;
    for (QAction* action : frame->menuBar()->actions()) {
        menus << action->text();
    }
    EXPECT_EQ(menus, QStringList({"File", "Function", "Help"}));

    platform::StatusBar* bar = frame->m_wndStatusBar;
    ASSERT_EQ(bar->PaneCount(), 5);
    const QStringList texts{"Disconnected", "-", "-", "-", " "};
    for (int i = 0; i < 5; ++i) {
        // Pane indexes count from 0, pane ids from 1.
        EXPECT_EQ(bar->PaneId(i), i + 1);
        EXPECT_EQ(bar->PaneText(i), texts[i]);
        EXPECT_TRUE(bar->PaneStyle(i) & platform::StatusBar::kStretch);
    }
    const int widths[] = {100, 200, 50, 100, 50}; // pane 0 widens once the frame is over 90 high
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar->PaneWidth(i), widths[i]) << i;
    }
    EXPECT_FALSE(bar->PaneIcon(4).isNull());
    EXPECT_EQ(bar->PaneTip(4), "Error Detection");
    // 338 is the icon for flags of 0, the state before any connection.
    EXPECT_EQ(frame->m_statusIconId, 338);
    // One position stands for 20 frames, so a full store of 50,000 gives 2500.
    EXPECT_EQ(frame->m_wndProgress->maximum(), 2500);
    // The progress bar is a widget of its own laid exactly over pane 3.
    EXPECT_EQ(frame->m_wndProgress->geometry(), bar->GetItemRect(3));
}

TEST_F(MainFrameTest, MenuItemsFollowTheConnection) {
    // The enabled states are computed by UpdateAll, not by the change of flags, so it is called
    // again after SetStatusFlags.
    frame->Menu()->UpdateAll();
    EXPECT_FALSE(frame->Menu()->Action(32785)->isEnabled());
    EXPECT_TRUE(frame->Menu()->Action(32778)->isEnabled());
    EXPECT_TRUE(frame->Menu()->Action(32779)->isEnabled());
    // The Exerciser entry needs a connection, while Filter and Sort need its absence; setting the
    // flag alone is enough to switch all three.
    frame->SetStatusFlags(STATUS_CONNECTED, 1);
    frame->Menu()->UpdateAll();
    EXPECT_TRUE(frame->Menu()->Action(32785)->isEnabled());
    EXPECT_FALSE(frame->Menu()->Action(32778)->isEnabled());
    EXPECT_FALSE(frame->Menu()->Action(32779)->isEnabled());
}

TEST(MainFrameStatics, StatusIconForEveryFlagsValue) {
    // Values 9 to 15 have an icon each, 0 has 338, and the other values listed fall back to 337.
    // The upper bits are not masked away: 16 gives 337 and not the 338 of 0, and 255 gives 337 and
    // not the 342 of 15.
    const std::vector<std::pair<int, int>> table{
        {0, 338},  {1, 337},  {7, 337},  {8, 337},  {9, 343},  {10, 344}, {11, 345},
        {12, 339}, {13, 340}, {14, 341}, {15, 342}, {16, 337}, {255, 337}};
    for (const auto& [value, icon] : table) {
        EXPECT_EQ(CMainFrame::StatusIconId(static_cast<uint8_t>(value)), icon) << value;
    }
}

TEST(MainFrameStatics, OpensAtThreeQuartersOfTheDesktopButNeverBelowTheMinimum) {
    // Three quarters of 1600 by 1000 is 1200 by 750, and an offset of the desktop such as 24 plays
    // no part. For 1280 by 600 the result 960 by 450 is raised to the minimum, which also holds on
    // a desktop of 800, narrower than the window itself.
    const std::pair<QRect, QSize> cases[] = {
        {QRect(0, 0, 1600, 1000), QSize(1200, 750)},
        {QRect(0, 24, 1920, 1056), QSize(1440, 792)},
        {QRect(0, 0, 1280, 600), QSize(1030, 500)},
        {QRect(0, 0, 800, 600), QSize(1030, 500)},
    };
    for (const auto& [available, size] : cases) {
        EXPECT_EQ(CMainFrame::DefaultSize(available), size) << available.width();
    }
}

TEST(MainFrameStatics, RemovalRuleTakesNineCharactersFromIndexTwentySix) {
    const QString prefix = QStringLiteral("\\\\?\\usb#vid_0a20&pid_0001#");
    // The rule counts characters and does not parse the path, so the cases hold only with a prefix
    // of exactly 26.
    ASSERT_EQ(prefix.size(), 26);
    // The nine characters are "7&1a2b001"; they are put in upper case and the ampersand becomes an
    // A, giving "7A1A2B001". A path with fewer characters left yields what there is, and one that
    // ends before index 26 yields an empty text.
    EXPECT_EQ(CMainFrame::InstanceIdFromPath(prefix + "7&1a2b001&0&1#{x}"), "7A1A2B001");
    EXPECT_EQ(CMainFrame::InstanceIdFromPath(prefix + "ab&c"), "ABAC");
    EXPECT_EQ(CMainFrame::InstanceIdFromPath("short"), "");
}

// A removal is announced with a device path, while the frame keeps the instance text in
// m_deviceInstanceId. The unplug tests rely on the simulator giving the same nine characters in
// both forms.
TEST_F(MainFrameTest, SimulatedDevicePathMatchesItsInstanceText) {
    char path[256] = {};
    char instance[50] = {};
    ASSERT_EQ(VeskSim_GetDevicePath(0, path, sizeof path), 0);
    VeskDLL::GetDeviceInstanceId(0, instance, sizeof instance);
    EXPECT_EQ(CMainFrame::InstanceIdFromPath(QString::fromLocal8Bit(path)),
              QString::fromLocal8Bit(instance));
}

TEST_F(MainFrameTest, ActivityArrowShowsOnceThenTheIconReturnsToGreen) {
    frame->SetStatusFlags(STATUS_CONNECTED | STATUS_RX_ACTIVITY, 1);
    // The icon is updated later through the event loop, so the arrow has to be waited for; it is
    // 343 for receive activity on a connection.
    ASSERT_TRUE(ProcessUntil([&] { return frame->m_statusIconId == 343; }));
    EXPECT_EQ(frame->StatusFlags(), STATUS_CONNECTED) << "the handler clears the activity bits";
    // Another frame right after the update must not leave the arrow standing once all is quiet.
    frame->SetStatusFlags(STATUS_RX_ACTIVITY, 1);
    // 337 is the icon of a quiet connection, so reaching it shows that the arrow has gone without
    // any further frame.
    EXPECT_TRUE(ProcessUntil([&] { return frame->m_statusIconId == 337; }));
    EXPECT_EQ(frame->StatusFlags(), STATUS_CONNECTED);
}

TEST_F(MainFrameTest, TheSameStatusIconIsNeitherLoadedNorPaintedAgain) {
    frame->OnUpdateStatusIcon(static_cast<uint8_t>(STATUS_CONNECTED));
    // cacheKey identifies the icon's data. An icon loaded again would bring another key, so an
    // unchanged key shows that the second update left the pane alone.
    const qint64 shown = frame->m_wndStatusBar->PaneIcon(4).cacheKey();
    frame->OnUpdateStatusIcon(static_cast<uint8_t>(STATUS_CONNECTED));
    EXPECT_EQ(frame->m_wndStatusBar->PaneIcon(4).cacheKey(), shown);
    // The counter-check: other flags do change the key, so the equality above says something.
    frame->OnUpdateStatusIcon(static_cast<uint8_t>(STATUS_CONNECTED | STATUS_RX_ACTIVITY));
    EXPECT_EQ(frame->m_statusIconId, 343);
    EXPECT_NE(frame->m_wndStatusBar->PaneIcon(4).cacheKey(), shown);
}

// The store's fill level changes with every 20 frames but moves its bar by a pixel far less
// often: only a pixel that changes is painted, and nothing beneath the bar.
TEST_F(MainFrameTest, StoreProgressRepaintsOnlyTheStripeThatItsFillChanged) {
    QWidget* progress = frame->m_wndProgress;
    PaintRecorder paints{progress, frame->m_wndStatusBar};
    // The first paint of the window has to be over before counting begins, or it would be charged
    // to the first step.
    ASSERT_TRUE(ProcessUntil([&] { return paints.Paints(progress) > 0; })) << "shown at start";
    const auto paintPending = [] {
        // Handling one event can post another, such as the repaint that follows a new value, so
        // one pass might miss a paint.
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::processEvents();
        }
    };
    paintPending();
    const QRect well = progress->rect().adjusted(1, 1, -1, -1); // inside the edge
    ASSERT_LT(well.width(), 2500) << "a pixel stands for more than one position";

    // The steps build on one another, as what is painted is the difference from the fill before.
    // In a well 98 pixels wide, position 1 is below a pixel, 1250 fills 49 and 1251 still rounds
    // down to 49.
    const struct {
        int position;
        QRect painted; // empty: no paint
    } steps[] = {
        {1, {}},                                                                 // below a pixel
        {1250, QRect(well.left(), well.top(), well.width() / 2, well.height())}, // half fills
        {1251, {}},                                                              // still half
    };
    for (const auto& step : steps) {
        paints.Clear();
        frame->SetStoreProgress(step.position);
        paintPending();
        // The value follows every step, also where no pixel changes and nothing is painted.
        EXPECT_EQ(frame->m_wndProgress->value(), step.position);
        EXPECT_EQ(paints.Paints(progress), step.painted.isEmpty() ? 0 : 1) << step.position;
        EXPECT_EQ(paints.LastRegion(progress).boundingRect(), step.painted) << step.position;
        EXPECT_EQ(paints.Paints(frame->m_wndStatusBar), 0) << step.position;
    }
}

TEST_F(MainFrameTest, FramesFromTheDeviceAreNumberedCountedAndShown) {
    Connect();
    for (uint32_t i = 0; i < 30; ++i) {
        // The identifiers all differ, so the frames cannot be merged under one identifier.
        ASSERT_EQ(VeskSim_InjectFrame(0, Frame(0x100 + i)), 0);
    }
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetFrameCount() == 30; }))
        << doc->GetFrameCount() << " delivered " << VeskSim_GetDeliveredCount();
    EXPECT_EQ(doc->GetRxCount(), 30u);
    EXPECT_EQ(doc->GetRowCount(), 25);
    // Numbering starts at 0, so the thirtieth frame is number 29. The page holds 25 rows, and 30 /
    // 20 rounds down to progress position 1.
    EXPECT_EQ(LastFrame().m_number, 29u);
    EXPECT_EQ(frame->m_wndProgress->value(), 1);
}

TEST_F(MainFrameTest, FramesArrivingWhileABoxIsUpWaitInOrderInsteadOfNestingBoxes) {
    Connect();
    // 24 frames and the faulty one fill the page of 25, so the next frame shown forces a refill
    // and with it the box.
    InjectFrames(24);
    // A frame of length 9 among the newest: each page refill during intake says so again.
    const CanFrameRecord faulty = Frame(0x1FF, FRAME_KIND_VALID, 9);
    frame->m_pRxWnd->OnRxFrame(&faulty, DISPLAY_HINT_SHOW);
    ASSERT_EQ(doc->GetRowCount(), 25);

    int depth = 0;
    int deepest = 0;
    uint32_t next = 0x201;
    const platform::MessageBoxHandler recorder =
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest&) {
            deepest = std::max(deepest, ++depth);
            // The boxes for 0x200 and 0x201 each inject one more frame, so three frames arrive in
            // all and the chain ends.
            if (next < 0x203) {
                EXPECT_EQ(VeskSim_InjectFrame(0, Frame(next++)), 0);
                // Runs the events inside the box so that the new frame could open a second one.
                // When intake holds it back, as it should, this wait runs out after 200 ms.
                ProcessUntil([&] { return depth > 1; }, std::chrono::milliseconds(200));
            }
            --depth;
            return platform::IDOK;
        });
    ASSERT_EQ(VeskSim_InjectFrame(0, Frame(0x200)), 0);
    const bool stored = ProcessUntil([&] { return doc->GetFrameCount() == 28; });
    // The handler refers to locals of this test, so the former one is put back before an ASSERT
    // can leave the function.
    platform::SetMessageBoxHandler(recorder);

    ASSERT_TRUE(stored) << doc->GetFrameCount();
    EXPECT_EQ(deepest, 1);
    for (uint32_t k = 0; k < 3; ++k) {
        // Frames 0 to 24 were there before, so the three new ones stand at 25 to 27.
        EXPECT_EQ(Probe().Frames()[25 + k]->m_id, 0x200 + k) << "in arrival order";
    }
}

TEST_F(MainFrameTest, SentFramesAreCountedAsTransmittedThroughTheEcho) {
    Connect();
    ASSERT_EQ(VeskDLL::SendFrame(Frame(0x321, FRAME_KIND_VALID | FRAME_KIND_TX)), 0);
    // The transmitted count rises when the device echoes the frame back. The kind bit
    // FRAME_KIND_TX sets the echo apart, so the received count stays 0.
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetTxCount() == 1; }));
    EXPECT_EQ(doc->GetRxCount(), 0u);
}

TEST_F(MainFrameTest, BusStatusReachesTheDocumentOnlyWhileConnected) {
    BusStatusRecord status{};
    status.rec = 3;
    // The library is opened directly, not through the frame, so status reports arrive while the
    // frame does not count as connected.
    ASSERT_EQ(VeskDLL::OpenDevice(0), 0);
    VeskDLL::StartDevice(1);
    VeskSim_SetErrorStatus(0, status);
    VeskDLL::RequestErrorStatus();
    ASSERT_TRUE(ProcessUntil([&] { return frame->m_pRxWnd->m_status.rec == 3; }));
    EXPECT_EQ(doc->GetBusStatus().rec, 0) << "not connected: kept in the window only";

    frame->SetStatusFlags(STATUS_CONNECTED, 1);
    VeskDLL::RequestErrorStatus();
    // The same report is requested again, and this time the flag set above lets it through to the
    // document. The error counter of 3 also raises STATUS_BUS_ERROR.
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetBusStatus().rec == 3; }));
    EXPECT_TRUE(frame->StatusFlags() & STATUS_BUS_ERROR);
}

TEST_F(MainFrameTest, FullStoreWarnsOncePerFilling) {
    frame->SetStatusFlags(STATUS_CONNECTED, 1);
    const CanFrameRecord record = Frame(0x10);
    const auto fill = [&] {
        while (doc->GetFrameCount() < MAX_STORED_FRAMES) {
            frame->m_pRxWnd->OnRxFrame(&record, DISPLAY_HINT_STORE);
        }
    };
    fill();
    EXPECT_TRUE(boxes.boxes().empty());
    // Filling the store to its limit brings no box. The first frame beyond it does, and the second
    // is dropped silently.
    frame->m_pRxWnd->OnRxFrame(&record, DISPLAY_HINT_STORE);
    frame->m_pRxWnd->OnRxFrame(&record, DISPLAY_HINT_STORE);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, "Exceeded 50,000 CAN data/remote frames");
    EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(doc->GetFrameCount(), MAX_STORED_FRAMES);
    EXPECT_EQ(doc->GetRxCount(), MAX_STORED_FRAMES) << "the dropped frames are not counted";

    // Clearing the document arms the warning again; a second filling without it would not be
    // possible, as the store would still be full.
    doc->ClearAll();
    fill();
    frame->m_pRxWnd->OnRxFrame(&record, DISPLAY_HINT_STORE);
    EXPECT_EQ(boxes.boxes().size(), 2u) << "warned again after the store was refilled";
}

// Runs the events while the full bus delivers `frames` more frames; returns the most messages
// the receive window held at once meanwhile.
size_t MostPendingWhileDelivering(const CRxWnd& rx, uint64_t frames) {
    size_t most = 0;
    // The simulator's count keeps running from earlier frames, so the goal is set relative to its
    // present value.
    const uint64_t until = VeskSim_GetDeliveredCount() + frames;
    EXPECT_TRUE(ProcessUntil(
        [&] {
            // Sampled on every check of the condition, while the events run, so the result is the
            // highest count seen between two rounds of events.
            most = std::max(most, rx.PendingCount());
            return VeskSim_GetDeliveredCount() >= until;
        },
        std::chrono::seconds(20)));
    return most;
}

TEST_F(MainFrameTest, UnderTheStoreFullWarningIntakeGoesOnRefusing) {
    Connect();
    FillStore(MAX_STORED_FRAMES);
    constexpr uint64_t kDuringTheBox = 4000;
    int warnings = 0;
    size_t most = 0;
    const platform::MessageBoxHandler recorder =
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& box) {
            // The text is compared first, so `warnings` counts this kind of box alone. Just the
            // first one runs events; a later one returns at once.
            if (box.text == "Exceeded 50,000 CAN data/remote frames" && ++warnings == 1) {
                // Runs the events while the receive path is still inside the box, with the bus
                // delivering 4000 more frames to a full store.
                most = MostPendingWhileDelivering(*frame->m_pRxWnd, kDuringTheBox);
                // Without this the bus would keep refilling the queue and the wait for
                // PendingCount() == 0 below might not end.
                VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_OFF);
            }
            return platform::IDOK;
        });
    VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_FULL);
    const bool warned = ProcessUntil([&] { return warnings > 0; });
    ProcessUntil([&] { return frame->m_pRxWnd->PendingCount() == 0; });
    platform::SetMessageBoxHandler(recorder);

    ASSERT_TRUE(warned);
    EXPECT_EQ(warnings, 1) << "refused frames bring no second box";
    // If intake stood still during the box, nearly all 4000 frames would pile up; fewer than 1000
    // shows that they were taken and refused meanwhile.
    EXPECT_LT(most, kDuringTheBox / 4) << "frames went on to intake while the box was up";
    EXPECT_EQ(doc->GetFrameCount(), MAX_STORED_FRAMES);
    EXPECT_EQ(doc->GetRxCount(), MAX_STORED_FRAMES);
}

TEST_F(MainFrameTest, UnderAnotherBoxOfTheReceivePathFramesWaitOnlyAsFarAsTheStoreTakes) {
    Connect();
    constexpr uint32_t kRoom = 100;
    // One place is kept for the faulty frame: 50,000 - 100 - 1 frames and then that one leave room
    // for exactly kRoom more.
    FillStore(MAX_STORED_FRAMES - kRoom - 1);
    // A frame of length 9 among the newest: the next page refill says so in a box.
    const CanFrameRecord faulty = Frame(0x1FF, FRAME_KIND_VALID, 9);
    frame->m_pRxWnd->OnRxFrame(&faulty, DISPLAY_HINT_STORE);
    int lengthBoxes = 0;
    int warnings = 0;
    size_t most = 0;
    const platform::MessageBoxHandler recorder =
        platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& box) {
            if (box.text == "Pavket Error" && ++lengthBoxes == 1) {
                VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_FULL);
                // 2000 frames are delivered for about 100 free places, so an unlimited queue would
                // show up clearly in `most`.
                most = MostPendingWhileDelivering(*frame->m_pRxWnd, 20 * kRoom);
                VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_OFF);
            }
            warnings += box.text == "Exceeded 50,000 CAN data/remote frames" ? 1 : 0;
            return platform::IDOK;
        });
    ASSERT_EQ(VeskSim_InjectFrame(0, Frame(0x20)), 0); // shown: the page is refilled
    // After the box, the waiting frames fill the store and the first one refused brings the
    // warning, so both conditions mark the end of the intake.
    const bool full =
        ProcessUntil([&] { return warnings > 0 && frame->m_pRxWnd->PendingCount() == 0; });
    platform::SetMessageBoxHandler(recorder);

    ASSERT_TRUE(full) << doc->GetFrameCount();
    EXPECT_GE(lengthBoxes, 1);
    // 101 at most: 100 frames for the free places and one more, which has to stay in the queue so
    // that the store can still report that it is full.
    EXPECT_LE(most, size_t{kRoom} + 1) << "what the store takes, and the frame it refuses";
    EXPECT_EQ(doc->GetFrameCount(), MAX_STORED_FRAMES) << "every frame that had room was stored";
    EXPECT_EQ(doc->GetRxCount(), MAX_STORED_FRAMES) << "dropped frames are not counted";
    EXPECT_EQ(warnings, 1) << "the store said once that it is full";
}

TEST_F(MainFrameTest, PullingOutTheConnectedDeviceDisconnectsAndSaysSo) {
    Connect();
    // Set by hand so that the "Disconnected" found later proves a change and is not the text from
    // the start.
    frame->m_wndStatusBar->SetPaneText(0, "Connected");
    ASSERT_EQ(VeskSim_UnplugDevice(0), 0);
    ASSERT_TRUE(ProcessUntil([&] { return !boxes.boxes().empty(); }));
    EXPECT_EQ(boxes.boxes()[0].text, "Device is disconnected");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
    EXPECT_FALSE(frame->IsConnected());
    EXPECT_EQ(frame->m_wndStatusBar->PaneText(0), "Disconnected");
    EXPECT_EQ(frame->m_wndStatusBar->PaneText(1), "-");
    // The instance text is cleared along with the connection, so a further removal notice has
    // nothing left to match.
    EXPECT_TRUE(frame->m_deviceInstanceId.isEmpty());
}

TEST_F(MainFrameTest, PullingOutAfterADisconnectionShowsNothing) {
    bool removed = false;
    // That no box appears cannot be waited for, so the test waits for the removal notice itself
    // and checks the boxes after it.
    auto watch = WatchRemovals(removed);
    Connect();
    frame->Disconnect();
    ASSERT_EQ(VeskSim_UnplugDevice(0), 0);
    ASSERT_TRUE(ProcessUntil([&] { return removed; }));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MainFrameTest, ClosingWhileConnectedReleasesDeviceStoreAndThread) {
    Connect();
    VeskSim_InjectFrame(0, Frame(0x1));
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetFrameCount() == 1; }));
    frame->close();
    // close() does its work before it returns: device released, store emptied and status thread
    // ended, all checked here without running events.
    EXPECT_EQ(VeskSim_GetOpenIndex(), -1);
    EXPECT_EQ(doc->GetFrameCount(), 0u);
    EXPECT_EQ(g_statusThreadRunning.load(), 0);
    // A frame injected after the close must not reach the document, even once the events have run.
    VeskSim_InjectFrame(0, Frame(0x2));
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->GetFrameCount(), 0u) << "nothing is delivered after the close";
}

TEST_F(MainFrameTest, AboutBoxShowsNameVersionAndCopyrightOfTheVersionBlock) {
    CAboutDlg about;
    about.Create();
    EXPECT_EQ(about.m_strVersion, "Vesk View, 1.0.0.4");
    EXPECT_EQ(about.m_strCopyright, "Copyright (C) 2026 Vesk");
    // The labels are looked up by control id, which shows that the texts reach the dialog and do
    // not just sit in its members.
    EXPECT_EQ(about.control<QLabel>(1158)->text(), "Vesk View, 1.0.0.4");
    EXPECT_EQ(about.control<QLabel>(1157)->text(), "Copyright (C) 2026 Vesk");
}

TEST_F(MainFrameTest, FullBusLosesNoFrameOnTheWayToTheStore) {
    // Traffic is switched on before connecting, so the load is there from the first moment of the
    // capture.
    VeskSim_SetTraffic(0, VESKSIM_TRAFFIC_FULL);
    Connect();
    // About a second and a half of a loaded 500 kbit/s bus, handled as it arrives. The capture is
    // stopped by a thread of its own, so a user-interface thread slowed by a loaded machine
    // cannot let the bus run on until the store is full.
    std::atomic<bool> stopped{false};
    // Declared after `stopped`, so its destructor joins the thread before the flag it writes to
    // goes away, also when an ASSERT leaves the test early.
    std::jthread stopper([&stopped] {
        WaitUntil([] { return VeskSim_GetTrafficCount() >= 15000; }, std::chrono::seconds(30));
        VeskDLL::StartDevice(0);
        stopped = true;
    });
    // The limit of 40 seconds exceeds the 30 seconds the stopping thread may wait, so that thread
    // finishes first even if the traffic falls short.
    ASSERT_TRUE(ProcessUntil([&] { return stopped.load(); }, std::chrono::seconds(40)));
    // Read after the capture has stopped, so the number is final, while part of those frames may
    // still be waiting for intake.
    const uint64_t sent = VeskSim_GetDeliveredCount();
    // Beyond the limit frames would be refused rightly, and the comparison with the received count
    // would mean nothing.
    ASSERT_LT(sent, MAX_STORED_FRAMES);
    ASSERT_TRUE(ProcessUntil([&] { return doc->GetRxCount() == sent; }, std::chrono::seconds(30)))
        << doc->GetRxCount() << " of " << sent;
    EXPECT_EQ(doc->GetFrameCount(), sent);
    EXPECT_EQ(doc->GetRowCount(), 25);
}

TEST_F(MainFrameTest, FramesLeftUnhandledAtTheCloseAreDropped) {
    Connect();
    for (uint32_t i = 0; i < 5; ++i) {
        VeskSim_InjectFrame(0, Frame(0x200 + i));
    }
    // WaitUntil instead of ProcessUntil: the events are not run, so the five frames are delivered
    // but still unhandled when the frame closes.
    ASSERT_TRUE(WaitUntil([] { return VeskSim_GetDeliveredCount() == 5; }));
    frame->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(doc->GetFrameCount(), 0u);
}

TEST_F(MainFrameTest, PullingOutAnotherDeviceChangesNothing) {
    // The second device gets an index above 0, while the frame connects to device 0.
    const int other = VeskSim_PlugDevice();
    ASSERT_GT(other, 0);
    bool removed = false;
    auto watch = WatchRemovals(removed);
    Connect();
    ASSERT_EQ(VeskSim_UnplugDevice(other), 0);
    // The notice for the other device has been given out by now, so a frame that mistook it for
    // its own would have reacted.
    ASSERT_TRUE(ProcessUntil([&] { return removed; }));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(frame->IsConnected());
}

TEST_F(MainFrameTest, PullingOutTheDeviceOfAFailedOpenReportsItOnce) {
    ASSERT_EQ(VeskSim_FailOpen(0, 0x22), 0);
    // The open fails, so the frame is not connected, yet a removal of the device it has on record
    // is still reported.
    ASSERT_NE(VeskDLL::OpenDevice(0), 0);
    char instance[50] = {};
    VeskDLL::GetDeviceInstanceId(0, instance, sizeof instance);
    frame->m_deviceInstanceId = QString::fromLocal8Bit(instance); // kept before the status is seen
    ASSERT_EQ(VeskSim_UnplugDevice(0), 0);
    ASSERT_TRUE(ProcessUntil([&] { return !boxes.boxes().empty(); }));
    // Exactly one box: the failed open and the removal must not both be reported for the same
    // device.
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
    EXPECT_EQ(frame->m_wndStatusBar->PaneText(0), "Disconnected");
}

TEST_F(MainFrameTest, ReceiveWindowHandsEachFrameOnWithItsOwnHintAndTimeStamp) {
    frame->SetStatusFlags(STATUS_CONNECTED, 1);
    CanFrameRecord record = Frame(0x55);
    // The upper 32 bits hold the seconds and the lower ones the microseconds: 7 and 250000 are
    // shown as "00:07  250.000".
    record.timestamp = (uint64_t{7} << 32) | 250000u;
    // 25 frames fill the page, so the calls with other hints that follow are told apart by the
    // frame count.
    for (int i = 0; i < 25; ++i) {
        frame->m_pRxWnd->OnRxFrameTime(&record, DISPLAY_HINT_SHOW);
    }
    ASSERT_EQ(doc->GetRowCount(), 25);
    frame->m_pRxWnd->OnRxFrameTime(&record, 5);
    EXPECT_EQ(doc->GetFrameCount(), 25u) << "a hint intake does not know drops the frame";
    frame->m_pRxWnd->OnRxFrameTime(&record, DISPLAY_HINT_STORE);
    EXPECT_EQ(doc->GetFrameCount(), 26u);
    EXPECT_EQ(LastFrame().m_timestamp, record.timestamp);
    EXPECT_EQ(LastFrame().m_timeText, "00:07  250.000");

    // The same record still holds its time stamp, but this handler stores 0 in its place.
    frame->m_pRxWnd->OnRxFrame(&record, DISPLAY_HINT_STORE);
    EXPECT_EQ(LastFrame().m_timestamp, 0u) << "WM_RX_FRAME carries no time stamp";
}

TEST_F(MainFrameTest, StatusWithBothCountersZeroClearsTheBusError) {
    frame->SetStatusFlags(STATUS_CONNECTED | STATUS_BUS_ERROR, 1);
    BusStatusRecord status{};
    status.lec = 3;
    // Both error counters are 0 here, which clears the flag although lec is 3; the record itself
    // still reaches the document.
    frame->m_pRxWnd->OnRxStatus(&status);
    EXPECT_FALSE(frame->StatusFlags() & STATUS_BUS_ERROR);
    EXPECT_EQ(doc->GetBusStatus().lec, 3);
}

TEST_F(MainFrameTest, ExitClosesTheFrameAndTheProfileLivesUnderTheRegistryKey) {
    EXPECT_EQ(QCoreApplication::organizationName(), "Vesk View");
    // trigger() runs the command directly, so the window is closed and the status thread ended
    // when it returns.
    frame->Menu()->Action(resources::ID_APP_EXIT)->trigger();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(g_statusThreadRunning.load(), 0);
}

TEST(VeskAppStart, FileOnTheCommandLineIsReadAsALogIntoANewDocument) {
    // These tests run without the fixture, so the simulator is reset and the message boxes are
    // recorded here, before the program starts and could show one.
    VeskSim_Reset();
    platform::MessageBoxRecorder boxes;
    {
        // A log that cannot be read is reported as Open Log reports it; the program starts.
        CVeskApp app;
        ASSERT_TRUE(app.InitInstance({QStringLiteral("/nonexistent/capture.vsk")}));
        EXPECT_TRUE(app.MainFrame()->isVisible());
        EXPECT_EQ(boxes.texts(), QStringList{"Can not open file"});
        app.MainFrame()->close();
    }
    // The first program has ended with its block; its box is dropped so that the last check sees
    // those of the second start alone.
    boxes.clear();
    QTemporaryFile file; // no extension: a text log, here an empty one
    ASSERT_TRUE(file.open());
    CVeskApp app;
    // An empty log is accepted: the document is made anew with 0 frames and no box appears, unlike
    // with the file that could not be opened.
    ASSERT_TRUE(app.InitInstance({file.fileName()}));
    EXPECT_EQ(app.Document()->GetRowOrigin(), QPoint(10, 30)) << "a new document was made";
    EXPECT_EQ(app.Document()->GetFrameCount(), 0u);
    EXPECT_TRUE(boxes.boxes().empty());
    app.MainFrame()->close();
}

} // namespace
