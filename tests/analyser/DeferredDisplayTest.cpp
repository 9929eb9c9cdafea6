// What a batch of received records writes on screen: at once outside a batch, once with a shown
// frame inside one, and within a short time when no frame of the batch was shown.
#include "analyser/DeferredDisplay.h"

#include "support/ProcessUntil.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vesk::test;

namespace {

class DeferredDisplayTest : public ::testing::Test {
protected:
    void Write(DeferredDisplay::Item item, const QString& text) {
        display.Write(item, [this, text] { written << text; });
    }
    DeferredDisplay display;
    QStringList written;
};

TEST_F(DeferredDisplayTest, OutsideABatchEveryWriteIsDoneAtOnce) {
    Write(DeferredDisplay::COUNTERS, "1");
    Write(DeferredDisplay::COUNTERS, "2");
    EXPECT_EQ(written, QStringList({"1", "2"}));
}

TEST_F(DeferredDisplayTest, ABatchThatShowsAFrameWritesTheLastOfEachItemAtItsEnd) {
    display.Begin();
    Write(DeferredDisplay::COUNTERS, "rx 1");
    Write(DeferredDisplay::PAGE_COUNT, "/1");
    Write(DeferredDisplay::COUNTERS, "rx 2");
    display.Begin(); // a nested batch, as while a box of the outer one is up
    Write(DeferredDisplay::COUNTERS, "rx 3");
    display.End(true);
    EXPECT_TRUE(written.isEmpty()) << "the outer batch still runs";
    display.End(false);
    EXPECT_EQ(written, QStringList({"rx 3", "/1"}));
}

TEST_F(DeferredDisplayTest, WritesOfABatchThatOnlyStoredAreDoneSoonAfter) {
    display.Begin();
    Write(DeferredDisplay::STORE_PROGRESS, "fill 3");
    display.End(false);
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(ProcessUntil([&] { return !written.isEmpty(); }, std::chrono::seconds(1)));
    EXPECT_EQ(written, QStringList({"fill 3"}));
}

TEST_F(DeferredDisplayTest, AWriteAfterTheBatchComesAfterWhatTheBatchKept) {
    display.Begin();
    Write(DeferredDisplay::COUNTERS, "from the bus");
    display.End(false);
    Write(DeferredDisplay::COUNTERS, "cleared");
    EXPECT_EQ(written, QStringList({"from the bus", "cleared"}));
    QCoreApplication::processEvents();
    EXPECT_EQ(written.size(), 2);
}

} // namespace
