#include "CaptureFixture.h"

#include "support/PaintRecorder.h"
#include "support/ProcessUntil.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <memory>

namespace {

constexpr int kRowX = 10;
constexpr int kPlace6 = kRowX + 430;
constexpr int kPlace7 = kRowX + 640;

class RowTest : public ::testing::Test {
protected:
    RowTest() {
        parent.resize(1000, 200);
        parent.show();
        row = new CListSquare; // deleted by the fixture, as the document deletes its rows
        row->Create(QRect(kRowX, 30, 800, 40), &parent);
    }
    ~RowTest() override { delete row; }

    void Fill(uint8_t kind, uint32_t id = 0x123, uint8_t dlc = 2) {
        row->SetFrame(5, kind, id, dlc, QStringLiteral("01 02"), QStringLiteral("00:01  002.003"));
    }
    void Refill(uint8_t kind, uint8_t dlc = 1) {
        row->UpdateFrame(6, kind, 0x7FF, dlc, QStringLiteral("0A"),
                         QStringLiteral("00:09  000.001"), kRowX);
    }
    CSquare* Cell(CListSquare::Cell cell) const { return row->GetCell(cell); }
    // The cell at place 6 or 7 that is visible, or null.
    CSquare* ShownAt(int left) const {
        for (CListSquare::Cell cell : {CListSquare::SQ_DATA, CListSquare::SQ_TIMESTAMP}) {
            if (row->CellGeometry(cell).x() == left && Cell(cell)->IsShown()) {
                return Cell(cell);
            }
        }
        return nullptr;
    }

    QWidget parent;
    CListSquare* row = nullptr;
};

TEST_F(RowTest, ValuesCaptionsColoursAndPlacesOfTheFirstFill) {
    Fill(FRAME_KIND_VALID, 0x123, 2);
    const struct {
        CListSquare::Cell cell;
        int left, width;
        const char* caption;
        COLORREF color;
        const char* value;
    } cells[] = {
        {CListSquare::SQ_NO, 0, 80, "No.", 0xFFFFFF, "5"},
        {CListSquare::SQ_IO, 90, 40, "I/O", 0xE682E6, "<=="},
        {CListSquare::SQ_FORMAT, 140, 100, "FORMAT", 0x6464FF, "STD DATA"},
        {CListSquare::SQ_ID, 250, 100, "ID", 0x64FF64, "0123"},
        {CListSquare::SQ_DLC, 360, 60, "DLC", 0x64FFFF, "2"},
        {CListSquare::SQ_DATA, 430, 200, "DATA", 0xFF6464, "01 02"},
        {CListSquare::SQ_TIMESTAMP, 640, 200, "TIMESTAMP", 0xFFFF64, "00:01  002.003"},
    };
    for (const auto& c : cells) {
        const CSquare* cell = Cell(c.cell);
        EXPECT_EQ(row->CellGeometry(c.cell), QRect(kRowX + c.left, 34, c.width, 32)) << c.caption;
        EXPECT_EQ(cell->GetCaption(), QLatin1String(c.caption));
        EXPECT_EQ(cell->GetBkColor(), c.color) << c.caption;
        EXPECT_EQ(cell->GetValue(), QLatin1String(c.value)) << c.caption;
        EXPECT_TRUE(cell->IsShown()) << c.caption;
    }
    EXPECT_EQ(row->parentWidget(), &parent);
    EXPECT_EQ(row->geometry(), QRect(kRowX, 30, 840, 40)) << "over the cells beyond its 800";
    EXPECT_EQ(row->GetKind(), FRAME_KIND_VALID);
}

TEST_F(RowTest, KindDecidesFormatDirectionAndWhatStandsAtPlacesSixAndSeven) {
    using C = CListSquare;
    const struct {
        uint8_t kind;
        const char* format;
        const char* io;
        COLORREF ioColor;
        int place6; // -1: nothing shown
        int place7;
    } cases[] = {
        {0x04, "STD DATA", "<==", 0xE682E6, C::SQ_DATA, C::SQ_TIMESTAMP},
        {0x05, "STD REMOTE", "<==", 0xE682E6, C::SQ_TIMESTAMP, -1},
        {0x06, "EXT DATA", "<==", 0xE682E6, C::SQ_DATA, C::SQ_TIMESTAMP},
        {0x07, "EXT REMOTE", "<==", 0xE682E6, C::SQ_TIMESTAMP, -1},
        {0x14, "STD DATA", "==>", 0xE6AAE6, C::SQ_DATA, -1},
        {0x15, "STD REMOTE", "==>", 0xE6AAE6, -1, -1},
        {0x16, "EXT DATA", "==>", 0xE6AAE6, C::SQ_DATA, -1},
        {0x17, "EXT REMOTE", "==>", 0xE6AAE6, -1, -1},
        {0x0C, "STD DATA", "<==", 0xE682E6, C::SQ_DATA, C::SQ_TIMESTAMP}, // bit 3 plays no part
    };
    for (const auto& c : cases) {
        for (bool refill : {false, true}) {
            delete row;
            row = new CListSquare;
            row->Create(QRect(kRowX, 30, 800, 40), &parent);
            if (refill) {
                Fill(c.kind ^ FRAME_KIND_REMOTE); // the other layout first
                Refill(c.kind);
            } else {
                Fill(c.kind);
            }
            const auto at = [&](int place) {
                return place < 0 ? nullptr : Cell(C::Cell(place));
            };
            EXPECT_EQ(ShownAt(kPlace6), at(c.place6)) << std::hex << int(c.kind) << refill;
            EXPECT_EQ(ShownAt(kPlace7), at(c.place7)) << std::hex << int(c.kind) << refill;
            EXPECT_EQ(Cell(C::SQ_FORMAT)->GetValue(), QLatin1String(c.format));
            EXPECT_EQ(Cell(C::SQ_IO)->GetValue(), QLatin1String(c.io));
            EXPECT_EQ(Cell(C::SQ_IO)->GetBkColor(), c.ioColor);
        }
    }
}

TEST_F(RowTest, IdentifierShowsFourOrEightDigitsOrAllItNeeds) {
    const struct {
        uint8_t kind;
        uint32_t id;
        const char* text;
    } cases[] = {
        {FRAME_KIND_VALID, 0x7FF, "07FF"},
        {FRAME_KIND_VALID, 0x0, "0000"},
        {FRAME_KIND_VALID, 0x12345, "12345"},
        {FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 0x1FFFFFFF, "1FFFFFFF"},
        {FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 0xAB, "000000AB"},
        {FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 0xFFFFFFFF, "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        Fill(c.kind, c.id);
        EXPECT_EQ(Cell(CListSquare::SQ_ID)->GetValue(), QLatin1String(c.text));
    }
    row->SetFrame(0, FRAME_KIND_VALID, 1, 0, QString(), QString());
    EXPECT_EQ(Cell(CListSquare::SQ_NO)->GetValue(), QStringLiteral("0"));
    EXPECT_EQ(Cell(CListSquare::SQ_DLC)->GetValue(), QStringLiteral("0"));
    row->UpdateFrame(49999, FRAME_KIND_VALID, 1, 8, QString(), QString(), kRowX);
    EXPECT_EQ(Cell(CListSquare::SQ_NO)->GetValue(), QStringLiteral("49999"));
    EXPECT_EQ(Cell(CListSquare::SQ_DLC)->GetValue(), QStringLiteral("8"));
}

TEST_F(RowTest, RefillMovesCellsOnlyWhenTheKindChanges) {
    Fill(FRAME_KIND_VALID);
    const QRect data = row->CellGeometry(CListSquare::SQ_DATA);
    Refill(FRAME_KIND_VALID);
    EXPECT_EQ(row->CellGeometry(CListSquare::SQ_DATA), data);
    EXPECT_EQ(Cell(CListSquare::SQ_DATA)->GetValue(), QStringLiteral("0A"));
    EXPECT_EQ(Cell(CListSquare::SQ_TIMESTAMP)->GetValue(), QStringLiteral("00:09  000.001"));

    Refill(FRAME_KIND_VALID | FRAME_KIND_REMOTE);
    EXPECT_EQ(ShownAt(kPlace6), Cell(CListSquare::SQ_TIMESTAMP));
    EXPECT_FALSE(Cell(CListSquare::SQ_DATA)->IsShown());
    EXPECT_EQ(row->CellGeometry(CListSquare::SQ_TIMESTAMP), QRect(kPlace6, 34, 200, 32));

    Refill(FRAME_KIND_VALID);
    EXPECT_EQ(ShownAt(kPlace6), Cell(CListSquare::SQ_DATA));
    EXPECT_EQ(ShownAt(kPlace7), Cell(CListSquare::SQ_TIMESTAMP));
    // Captions and colours stay those of the first fill; the direction colour follows.
    Refill(FRAME_KIND_VALID | FRAME_KIND_TX);
    EXPECT_EQ(Cell(CListSquare::SQ_DATA)->GetCaption(), QStringLiteral("DATA"));
    EXPECT_EQ(Cell(CListSquare::SQ_IO)->GetBkColor(), 0xE6AAE6u);
}

TEST_F(RowTest, RefillPlacesMovedCellsFromTheGivenLeftEdge) {
    Fill(FRAME_KIND_VALID);
    row->UpdateFrame(6, FRAME_KIND_VALID | FRAME_KIND_REMOTE, 1, 0, QString(), QString(), -90);
    EXPECT_EQ(row->CellGeometry(CListSquare::SQ_TIMESTAMP), QRect(-90 + 430, 34, 200, 32));
    EXPECT_EQ(row->RowRect(), QRect(kRowX, 30, 800, 40)) << "the row stays";
}

TEST_F(RowTest, RefillRepaintsOnlyTheLowerHalvesOfTheValuesThatChanged) {
    Fill(FRAME_KIND_VALID);
    Refill(FRAME_KIND_VALID);
    QCoreApplication::processEvents(); // everything painted once
    vesk::test::PaintRecorder paints{row};
    // The same frame but its number and data: two cells change.
    row->UpdateFrame(7, FRAME_KIND_VALID, 0x7FF, 1, QStringLiteral("0B"),
                     QStringLiteral("00:09  000.001"), kRowX);
    ASSERT_TRUE(vesk::test::ProcessUntil([&] { return paints.Paints(row) >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.Paints(row), 1);
    // The lower halves (y 15 to 32 of a cell 4 below the row's top) of No. and DATA.
    EXPECT_EQ(paints.LastRegion(row), QRegion(0, 19, 80, 17) + QRegion(430, 19, 200, 17));
}

TEST_F(RowTest, CellsWindowsAndTheirPixelsFollowTheLayout) {
    parent.resize(1000, 120);
    Fill(FRAME_KIND_VALID | FRAME_KIND_TX); // no time stamp
    const auto pixel = [&](int x, int y) {
        QCoreApplication::processEvents();
        return parent.grab().toImage().pixel(x, y);
    };
    const int stampTop = 34 + 3;
    EXPECT_EQ(pixel(kPlace7 + 3, stampTop), qRgb(255, 255, 255));
    Refill(FRAME_KIND_VALID); // received: the time stamp shows at place 7
    EXPECT_EQ(pixel(kPlace7 + 3, stampTop), ColorFromRef(0xFFFF64).rgb());
    Refill(FRAME_KIND_VALID | FRAME_KIND_REMOTE); // it moves to place 6, place 7 turns white
    EXPECT_EQ(pixel(kPlace6 + 3, stampTop), ColorFromRef(0xFFFF64).rgb());
    EXPECT_EQ(pixel(kPlace7 + 3, stampTop), qRgb(255, 255, 255));
    // The part of the window beyond the row takes no double-click.
    const QPoint beyond(815, 20);
    QMouseEvent click(QEvent::MouseButtonDblClick, beyond, row->mapToGlobal(beyond), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &click);
    EXPECT_FALSE(click.isAccepted());
}

TEST_F(RowTest, DestroyWindowRemovesTheCells) {
    Fill(FRAME_KIND_VALID);
    for (int c = 0; c < CListSquare::CELL_COUNT; ++c) {
        ASSERT_NE(row->GetCell(CListSquare::Cell(c)), nullptr) << c;
    }
    EXPECT_TRUE(row->DestroyWindow());
    for (int c = 0; c < CListSquare::CELL_COUNT; ++c) {
        EXPECT_EQ(row->GetCell(CListSquare::Cell(c)), nullptr) << c;
        EXPECT_TRUE(row->CellGeometry(CListSquare::Cell(c)).isNull()) << c;
    }
    EXPECT_FALSE(row->isVisible());
    Refill(FRAME_KIND_VALID); // a destroyed row ignores a refill
}

TEST(RowWithoutParent, IsNotCreated) {
    CListSquare row;
    EXPECT_FALSE(row.Create(QRect(0, 0, 800, 40), nullptr));
    row.SetFrame(1, FRAME_KIND_VALID, 2, 0, QString(), QString());
    EXPECT_EQ(row.GetCell(CListSquare::SQ_NO), nullptr);
    EXPECT_FALSE(row.isVisible());
}

} // namespace
