#include "analyser/capture/IdentifierIndex.h"
#include "analyser/capture/CVeskDoc.h"
#include "support/CVeskDocProbe.h"
#include "support/CaptureHarness.h"
#include "support/FakeView.h"
#include "support/FrameRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Identifiers the table must tell apart: the ends of the range, neighbours, and values that
// differ only in high bits, far more than the table starts with room for.
std::vector<uint32_t> Identifiers() {
    std::vector<uint32_t> ids{0u, 1u, 0xFFFFFFFFu, 0x1FFFFFFFu, 0x7FFu, 0x800u};
    for (uint32_t k = 1; k < 5000; ++k) {
        ids.push_back(0x18DA0000u + k);
        ids.push_back(k << 19);
    }
    return ids;
}

TEST(IdentifierIndexTest, FindsEveryEntryItWasGivenAndNothingElse) {
    IdentifierIndex index;
    EXPECT_EQ(index.Find(0), -1);
    EXPECT_EQ(index.Find(0xFFFFFFFFu), -1);
    const std::vector<uint32_t> ids = Identifiers();
    for (size_t k = 0; k < ids.size(); ++k) {
        index.Insert(ids[k], static_cast<int>(k));
        ASSERT_EQ(index.Find(ids[k]), static_cast<int>(k)) << ids[k];
    }
    EXPECT_EQ(index.Count(), ids.size());
    for (size_t k = 0; k < ids.size(); ++k) {
        ASSERT_EQ(index.Find(ids[k]), static_cast<int>(k)) << "after growing, " << ids[k];
    }
    for (const uint32_t absent : {2u, 0x7FEu, 0x18DA0000u, 0x18DA0000u + 5000u, 5000u << 19}) {
        EXPECT_EQ(index.Find(absent), -1) << absent;
    }
}

TEST(IdentifierIndexTest, AnIdentifierKeepsItsFirstEntryAndClearingForgetsAll) {
    IdentifierIndex index;
    index.Insert(0x123, 4);
    index.Insert(0x123, 9);
    EXPECT_EQ(index.Find(0x123), 4);
    EXPECT_EQ(index.Count(), 1u);

    const std::vector<uint32_t> ids = Identifiers();
    for (size_t k = 0; k < ids.size(); ++k) {
        index.Insert(ids[k], static_cast<int>(k) + 1);
    }
    index.Clear();
    EXPECT_EQ(index.Count(), 0u);
    for (const uint32_t id : ids) {
        ASSERT_EQ(index.Find(id), -1) << id;
    }
    index.Insert(0xFFFFFFFFu, 0);
    EXPECT_EQ(index.Find(0xFFFFFFFFu), 0);
    EXPECT_EQ(index.Find(0x123), -1);
}

// A store of many identifiers, as a log of a busy bus brings: one identifier-list entry each,
// in the order they first came, holding the newest frame, and none once the store is cleared.
TEST(IdentifierIndexTest, TheDocumentKeepsOneEntryPerIdentifierOfAManyNodeBus) {
    vesk::test::CaptureHarness<vesk::test::FakeView> capture;
    CVeskDoc& doc = capture.doc;
    constexpr uint32_t kIdentifiers = 3000;
    for (uint32_t n = 0; n < 2 * kIdentifiers; ++n) {
        doc.AddFrame(QRect(), nullptr, vesk::test::BusFrame(n, kIdentifiers), DISPLAY_HINT_STORE);
    }
    ASSERT_EQ(doc.GetIDListCount(), static_cast<int>(kIdentifiers));
    const CVeskDocProbe probe(doc);
    for (uint32_t k = 0; k < kIdentifiers; ++k) {
        ASSERT_EQ(doc.FindIDListEntry(0x100 + k), static_cast<int>(k));
        ASSERT_EQ(probe.IdList()[k]->m_number, kIdentifiers + k) << "the newest of " << k;
    }
    doc.ClearAll();
    EXPECT_EQ(doc.GetIDListCount(), 0);
    EXPECT_EQ(doc.FindIDListEntry(0x100), -1);
    doc.AddFrame(QRect(), nullptr, vesk::test::BusFrame(7, kIdentifiers), DISPLAY_HINT_STORE);
    EXPECT_EQ(doc.FindIDListEntry(0x107), 0);
}

} // namespace
