// Vesk View from end to end with capture logs, the filter and the sort: a log named on the
// command line, File's Save As and Open Log, Function's Filter and Sort run as the menu runs them.
#include "AnalyserFixture.h"

#include "analyser/capture/BinaryLogWriter.h"
#include "analyser/tools/CFilterDlg.h"
#include "analyser/tools/CSortDlg.h"
#include "platform/menu/MenuBuilder.h"
#include "platform/recorders/FileDialogRecorder.h"
#include "resources/analyser/AnalyserIds.h"
#include "support/CaptureHarness.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace vesk::test;

namespace {

using vesk::test::Range;

// The numbers of the frames on the page now shown, in row order, read from the document's
// CListSquare objects.
std::vector<uint32_t> RowNumbers(CVeskDoc& doc) {
    return CVeskDocProbe(doc).RowNumbers<CListSquare>();
}

// Runs `drive` on the modal dialog that `open` starts, once its loop runs.
template <class Dialog>
void WithModal(const std::function<void()>& open, const std::function<void(Dialog&)>& drive) {
    bool driven = false;
    // Queued before open(), because open() does not return while the dialog is up; the timer fires
    // inside the dialog's own event loop. `drive` has to close the dialog, or open() would not
    // come back.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just this lambda. `driven` then stays false and the check after
        // open() fails as well.
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
        driven = true;
    });
    open();
    // Also fails when `open` returned without starting a dialog, for instance because the menu
    // action was disabled.
    EXPECT_TRUE(driven);
}

class LogOnTheCommandLineTest : public AnalyserFixture {
protected:
    // The log has to be complete on disk before the base SetUp starts the program with
    // Arguments().
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        std::vector<std::unique_ptr<CAN_Packet>> frames;
        // The identifiers cycle through 0x100 to 0x103, ten frames each, which is where the list
        // count of 4 in the test comes from.
        for (uint32_t n = 0; n < 40; ++n) {
            frames.push_back(std::make_unique<CAN_Packet>(n, FRAME_KIND_VALID, 0x100 + n % 4, 1,
                                                          std::array<uint8_t, 8>{0x11}, n, "11",
                                                          CVeskDoc::FormatTimestamp(n)));
        }
        QFile file(dir.filePath("capture.vsk"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(BinaryLogWriter(file).Write(frames));
        // Closing flushes the buffered data, so the program reads the whole log when it opens the
        // file by name.
        file.close();
        AnalyserFixture::SetUp();
    }
    QStringList Arguments() const override { return {dir.filePath("capture.vsk")}; }

    QTemporaryDir dir;
};

TEST_F(LogOnTheCommandLineTest, OpensOnItsLastPage) {
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), "Vesk View");
    EXPECT_EQ(doc->GetFrameCount(), 40u);
    // The last page is the newest 25 frames, 15 to 39, not the remainder 25 to 39, so it overlaps
    // the first page.
    EXPECT_EQ(RowNumbers(*doc), Range(15, 40));
    EXPECT_EQ(doc->GetIDListCount(), 4);
    EXPECT_EQ(bar->m_edPageCount->toPlainText(), "/2");
    EXPECT_TRUE(bar->m_btnPrevPage->isEnabled());
    EXPECT_FALSE(bar->m_btnNextPage->isEnabled());
    EXPECT_TRUE(view->m_btnPrevPage->isEnabled());
    // The bar moves one position per 20 stored frames: 40 / 20 = 2.
    EXPECT_EQ(frame->m_wndProgress->value(), 2);
    EXPECT_TRUE(boxes.boxes().empty());
    bar->m_btnPrevPage->click();
    EXPECT_EQ(RowNumbers(*doc), Range(0, 25));
}

class LogAndToolsProgramTest : public AnalyserFixture {
protected:
    // UpdateAll refreshes the enabled states first; without it isEnabled() could still show the
    // state before a connect or disconnect.
    QAction* Action(int id) const {
        frame->Menu()->UpdateAll();
        return frame->Menu()->Action(id);
    }
    QTemporaryDir dir;
    // Stands in for the file dialogs: a test gives the path to return just before it triggers the
    // command.
    platform::FileDialogRecorder files;
};

TEST_F(LogAndToolsProgramTest, SaveAsAndOpenLogThroughTheFileMenu) {
    WaitForBar();
    ConnectThroughDialog();
    InjectFrames(30);
    // Both commands are there while connected too.
    ASSERT_TRUE(Action(resources::ID_FILE_SAVE_AS)->isEnabled());
    // The same 30 frames are saved under both extensions, so that the loop below can read both
    // files back and expect the same result.
    files.answer(dir.filePath("run.vsk"));
    Action(resources::ID_FILE_SAVE_AS)->trigger();
    files.answer(dir.filePath("run.txt"));
    Action(resources::ID_FILE_SAVE_AS)->trigger();
    bar->m_btnDisconnect->click();
    bar->control<QPushButton>(1034)->click(); // Clear
    // With the document empty, the frames found after the first opening can have come from the
    // file alone.
    ASSERT_EQ(doc->GetFrameCount(), 0u);

    for (const char* name : {"run.vsk", "run.txt"}) {
        SCOPED_TRACE(name);
        files.answer(dir.filePath(name));
        ASSERT_TRUE(Action(resources::ID_FILE_OPEN_LOG)->isEnabled());
        Action(resources::ID_FILE_OPEN_LOG)->trigger();
        // On the second pass the 30 frames of run.vsk are still loaded, so 30 rather than 60 shows
        // that opening a log replaces what was there.
        EXPECT_EQ(doc->GetFrameCount(), 30u);
        // Opening ends on the last page: the newest 25 of 30 frames, 5 to 29.
        EXPECT_EQ(RowNumbers(*doc), Range(5, 30));
        EXPECT_EQ(Probe().Frames()[7]->m_data[1], 2) << "the data bytes came back";
        EXPECT_EQ(bar->m_edPageCount->toPlainText(), "/2");
        EXPECT_EQ(frame->windowTitle(), "Vesk View");
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LogAndToolsProgramTest, FilterAndSortRunFromTheFunctionMenuWhileDisconnected) {
    WaitForBar();
    ConnectThroughDialog();
    // Ten frames for each of four identifiers; frame n has 0x100 + n % 4.
    InjectFrames(40, [](uint32_t n) { return 0x100 + n % 4; });
    EXPECT_FALSE(Action(resources::ID_FUNCTION_FILTER)->isEnabled());
    EXPECT_FALSE(Action(resources::ID_FUNCTION_SORT)->isEnabled());
    bar->m_btnDisconnect->click();
    ASSERT_TRUE(Action(resources::ID_FUNCTION_FILTER)->isEnabled());
    ASSERT_TRUE(Action(resources::ID_FUNCTION_SORT)->isEnabled());

    WithModal<CFilterDlg>([&] { Action(resources::ID_FUNCTION_FILTER)->trigger(); },
                          [](CFilterDlg& dialog) {
                              EXPECT_EQ(dialog.m_includedList->count(), 4);
                              // Moving an identifier to the right takes its frames out of the
                              // display: 40 - 10 = 30 remain. Frame 0 has 0x100, so the first row
                              // becomes frame 1.
                              dialog.m_includedList->item(0)->setSelected(true); // 0x100
                              dialog.m_moveRightButton->click();
                              // This button closes the dialog, which lets the triggered menu
                              // action return to WithModal.
                              dialog.control<QPushButton>(1)->click();
                          });
    EXPECT_EQ(doc->GetDisplayCount(), 30);
    EXPECT_EQ(RowNumbers(*doc).front(), 1u) << "the first page, without 0x100";

    WithModal<CSortDlg>([&] { Action(resources::ID_FUNCTION_SORT)->trigger(); },
                        [](CSortDlg& dialog) {
                            // Index 1 puts the newest frame first. Frame 39 has identifier 0x103
                            // and so passes the filter.
                            dialog.m_orderCombo->setCurrentIndex(1);
                            dialog.control<QPushButton>(1)->click();
                        });
    EXPECT_EQ(RowNumbers(*doc).front(), 39u) << "the newest first, the filter kept";
    EXPECT_EQ(doc->GetDisplayCount(), 30);
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
