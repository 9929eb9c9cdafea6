// The receive filter through its dialog, as a user drives it.
#include "ToolsFixture.h"

#include "analyser/tools/CFilterDlg.h"
#include "support/KeyInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::IDCANCEL;
using platform::IDOK;

QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) {
        lines.append(list.item(i)->text());
    }
    return lines;
}

void Select(QListWidget& list, const QStringList& lines) {
    for (int i = 0; i < list.count(); ++i) {
        list.item(i)->setSelected(lines.contains(list.item(i)->text()));
    }
}

class FilterDlgTest : public ToolsTest {
protected:
    FilterDlgTest() {
        // 0 STD DATA 0x123, 1 the same transmitted, 2 STD REMOTE 0x7FF, 3 EXT DATA 0x1ABCDEFF,
        // 4 STD DATA 0x100, 5 STD DATA 0x1FF, 6 STD DATA 0x200, 7 EXT REMOTE 0x150, then 30
        // frames of STD REMOTE 0x123.
        Store(STD_DATA, 0x123);
        Store(STD_DATA | FRAME_KIND_TX, 0x123);
        Store(STD_REMOTE, 0x7FF);
        Store(EXT_DATA, 0x1ABCDEFF);
        Store(STD_DATA, 0x100);
        Store(STD_DATA, 0x1FF);
        Store(STD_DATA, 0x200);
        Store(EXT_REMOTE, 0x150);
        for (int k = 0; k < 30; ++k) {
            Store(STD_REMOTE, 0x321);
        }
        ShowLastPage();
    }

    // A dialog as the view runs it, built and initialised but not run modally.
    CFilterDlg& Open() {
        dialog = std::make_unique<CFilterDlg>(doc, view);
        dialog->Create();
        return *dialog;
    }

    std::unique_ptr<CFilterDlg> dialog;
};

TEST_F(FilterDlgTest, OpensInSelectionModeWithTheDefaultRangesAndTheIdentifiersSorted) {
    doc.AddFilterID(5, 0x7FF);
    CFilterDlg& dlg = Open();

    EXPECT_EQ(dlg.windowTitle(), "Filtering setup");
    EXPECT_TRUE(dlg.control<QRadioButton>(CFilterDlg::IDC_SELECTION)->isChecked());
    EXPECT_EQ(dlg.m_mode, 0);
    EXPECT_TRUE(dlg.m_standardCheck->isChecked());
    EXPECT_TRUE(dlg.m_extendedCheck->isChecked());
    EXPECT_EQ(dlg.m_stdFromEdit->text(), "000");
    EXPECT_EQ(dlg.m_stdToEdit->text(), "7FF");
    EXPECT_EQ(dlg.m_extFromEdit->text(), "00000000");
    EXPECT_EQ(dlg.m_extToEdit->text(), "1FFFFFFF");
    EXPECT_EQ(dlg.m_stdFromEdit->maxLength(), 3);
    EXPECT_EQ(dlg.m_extToEdit->maxLength(), 8);
    EXPECT_EQ(Lines(*dlg.m_includedList),
              (QStringList{"EXT DATA: 0x1ABCDEFF", "EXT REMOTE: 0x00000150", "STD DATA: 0x100",
                           "STD DATA: 0x123", "STD DATA: 0x1FF", "STD DATA: 0x200",
                           "STD REMOTE: 0x321"}));
    EXPECT_EQ(Lines(*dlg.m_excludedList), QStringList{"STD REMOTE: 0x7FF"});
    for (QWidget* w : std::initializer_list<QWidget*>{
             dlg.m_includedList, dlg.m_excludedList, dlg.m_moveRightButton, dlg.m_moveLeftButton}) {
        EXPECT_TRUE(w->isEnabled());
    }
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.m_standardCheck, dlg.m_extendedCheck,
                                                      dlg.m_stdFromEdit, dlg.m_extToEdit}) {
        EXPECT_FALSE(w->isEnabled());
    }
    // The dialog shows its controls down to the OK row, whatever the font.
    const QRect ok = dlg.control<QPushButton>(IDOK)->geometry();
    EXPECT_LE(ok.bottom(), dlg.height() - 1);
    EXPECT_LT(dlg.height() - ok.bottom(), 2 * ok.height()) << "and little below it";
    EXPECT_GT(dlg.control<QPushButton>(CFilterDlg::IDC_MOVE_RIGHT)->geometry().top(), 0);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(FilterDlgTest, ExcludingStdData0x123KeepsItsRemoteFramesAndShowsTheFirstPage) {
    // The identifier list names the newest frame of 0x123: a data frame after a remote one.
    Store(STD_REMOTE, 0x123);
    Store(STD_DATA, 0x123);
    ShowLastPage();
    CFilterDlg& dlg = Open();
    Select(*dlg.m_includedList, {"STD DATA: 0x123"});
    Click(dlg, CFilterDlg::IDC_MOVE_RIGHT);
    EXPECT_EQ(doc.GetFilterIDCount(), 0) << "nothing reaches the document before OK";
    Click(dlg, IDOK);

    ASSERT_EQ(doc.GetFilterIDCount(), 1);
    EXPECT_EQ(doc.GetFilterID(0).m_kind, 4);
    EXPECT_EQ(doc.GetFilterID(0).m_id, 0x123u);
    EXPECT_EQ(doc.GetDisplayCount(), 37) << "the STD DATA frames of 0x123 are hidden";
    EXPECT_EQ(probe.Display().back()->m_number, 38u) << "the remote frame of 0x123 stays";
    EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), std::make_pair(0, 25));
    EXPECT_EQ(RowNumbers().front(), 2u) << "the first page";
    EXPECT_EQ(RowNumbers().size(), 25u);
    EXPECT_FALSE(view.m_btnPrevPage->isEnabled());
    EXPECT_TRUE(view.m_btnNextPage->isEnabled());
    EXPECT_EQ(dlg.result(), IDOK);

    // The next use lists the excluded pair on the right; moving it back and OK shows all.
    CFilterDlg& again = Open();
    EXPECT_EQ(Lines(*again.m_excludedList), QStringList{"STD DATA: 0x123"});
    Select(*again.m_excludedList, {"STD DATA: 0x123"});
    Click(again, CFilterDlg::IDC_MOVE_LEFT);
    EXPECT_EQ(Lines(*again.m_includedList).first(), "EXT DATA: 0x1ABCDEFF");
    EXPECT_TRUE(Lines(*again.m_includedList).contains("STD DATA: 0x123"));
    Click(again, IDOK);
    EXPECT_EQ(doc.GetFilterIDCount(), 0);
    EXPECT_EQ(doc.GetDisplayCount(), 40);
}

TEST_F(FilterDlgTest, MovingSeveralLinesKeepsThemAllInTheirSortedPlaces) {
    CFilterDlg& dlg = Open();
    Select(*dlg.m_includedList, {"STD DATA: 0x200", "EXT DATA: 0x1ABCDEFF", "STD DATA: 0x100"});
    Click(dlg, CFilterDlg::IDC_MOVE_RIGHT);
    EXPECT_EQ(Lines(*dlg.m_excludedList),
              (QStringList{"EXT DATA: 0x1ABCDEFF", "STD DATA: 0x100", "STD DATA: 0x200"}));
    EXPECT_EQ(Lines(*dlg.m_includedList),
              (QStringList{"EXT REMOTE: 0x00000150", "STD DATA: 0x123", "STD DATA: 0x1FF",
                           "STD REMOTE: 0x321", "STD REMOTE: 0x7FF"}));
    Select(*dlg.m_excludedList, {"STD DATA: 0x100"});
    Click(dlg, CFilterDlg::IDC_MOVE_LEFT);
    EXPECT_EQ(Lines(*dlg.m_includedList).at(1), "STD DATA: 0x100");
    Click(dlg, IDOK);
    EXPECT_EQ(doc.GetFilterIDCount(), 2);
    EXPECT_EQ(Display().front(), 0u);
    EXPECT_EQ(doc.GetDisplayCount(), 36);
}

TEST_F(FilterDlgTest, RangeWithOnlyStandardShowsStandardFramesOfTheRange) {
    CFilterDlg& dlg = Open();
    Click(dlg, CFilterDlg::IDC_RANGE);
    EXPECT_EQ(dlg.m_mode, 1);
    EXPECT_FALSE(dlg.m_includedList->isEnabled());
    EXPECT_TRUE(dlg.m_extToEdit->isEnabled());
    dlg.m_extendedCheck->click();
    EXPECT_FALSE(dlg.m_extFromEdit->isEnabled());
    EXPECT_TRUE(dlg.m_stdFromEdit->isEnabled());
    dlg.m_stdFromEdit->setText("100");
    dlg.m_stdToEdit->setText("1FF");
    Click(dlg, IDOK);
    EXPECT_EQ(Display(), (std::vector<uint32_t>{0, 1, 4, 5}))
        << "0x100 to 0x1FF, both bounds included, no extended frame";

    // Neither type checked: nothing shows; an empty edit counts as 0.
    CFilterDlg& none = Open();
    Click(none, CFilterDlg::IDC_RANGE);
    none.m_standardCheck->click();
    none.m_extendedCheck->click();
    Click(none, IDOK);
    EXPECT_TRUE(probe.Display().empty());
    EXPECT_TRUE(probe.Rows().empty());
}

TEST_F(FilterDlgTest, TypingANonHexDigitCutsItAndWhatFollowsOnce) {
    CFilterDlg& dlg = Open();
    Click(dlg, CFilterDlg::IDC_RANGE);
    dlg.m_extToEdit->clear();
    dlg.m_extToEdit->setFocus();
    vesk::test::typeText(dlg.m_extToEdit, "1fg");
    EXPECT_EQ(dlg.m_extToEdit->text(), "1F");
    ASSERT_EQ(boxes.texts(), QStringList{"Input Hex values only"});
    EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
    EXPECT_EQ(boxes.boxes()[0].owner.data(), &dlg);

    boxes.clear();
    dlg.m_stdFromEdit->setText("1G2"); // pasted
    EXPECT_EQ(dlg.m_stdFromEdit->text(), "1");
    EXPECT_EQ(boxes.texts(), QStringList{"Input Hex values only"});
}

TEST_F(FilterDlgTest, CancelChangesNothing) {
    doc.AddFilterID(7, 0x150);
    const std::vector<uint32_t> shown = RowNumbers();
    const std::vector<uint32_t> display = Display();
    CFilterDlg& dlg = Open();
    Select(*dlg.m_includedList, {"STD DATA: 0x123"});
    Click(dlg, CFilterDlg::IDC_MOVE_RIGHT);
    Click(dlg, CFilterDlg::IDC_RANGE);
    Click(dlg, IDCANCEL);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    ASSERT_EQ(doc.GetFilterIDCount(), 1);
    EXPECT_EQ(doc.GetFilterID(0).m_id, 0x150u);
    EXPECT_EQ(Display(), display);
    EXPECT_EQ(RowNumbers(), shown);
}

TEST_F(FilterDlgTest, AnEmptyStoreKeepsItsDisplayAndShowsTheFirstPage) {
    doc.ClearAll();
    CFilterDlg& dlg = Open();
    EXPECT_EQ(dlg.m_includedList->count(), 0);
    Click(dlg, IDOK);
    EXPECT_TRUE(probe.Display().empty());
    EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), std::make_pair(0, 25));
    EXPECT_EQ(bar.pageCount, "/1");
}

TEST_F(FilterDlgTest, AnEntryOfAnotherFormatHasALineOfItsOwnAndCanBeExcluded) {
    doc.AddFrame(QRect(), nullptr, MakeRecord(0x24, 0x55, {1}), DISPLAY_HINT_STORE);
    doc.AddFrame(QRect(), nullptr, MakeRecord(0x00, 0x56, {1}), DISPLAY_HINT_STORE);
    CFilterDlg& dlg = Open();
    EXPECT_TRUE(Lines(*dlg.m_includedList).contains("FORMAT 36: 0x00000055"));
    EXPECT_TRUE(Lines(*dlg.m_includedList).contains("FORMAT 0: 0x00000056"));
    Select(*dlg.m_includedList, {"FORMAT 36: 0x00000055"});
    Click(dlg, CFilterDlg::IDC_MOVE_RIGHT);
    Click(dlg, IDOK);
    ASSERT_EQ(doc.GetFilterIDCount(), 1);
    EXPECT_EQ(doc.GetFilterID(0).m_kind, 0x24);
    EXPECT_EQ(doc.GetDisplayCount(), 39);
    EXPECT_EQ(probe.Display().back()->m_id, 0x56u);
}

TEST(FilterDlgText, LinesAndRangesAreReadBack) {
    const struct {
        QString line;
        uint8_t format;
        uint32_t id;
    } lines[] = {
        {"STD DATA: 0x123", 4, 0x123},
        {"STD REMOTE: 0x7FF", 5, 0x7FF},
        {"EXT DATA: 0x00000123", 6, 0x123},
        {"EXT REMOTE: 0x1ABCDEFF", 7, 0x1ABCDEFF},
        {"FORMAT 36: 0x00000055", 36, 0x55},
        {"", 0, 0},
        {"STD", 4, 0},
        {"EXT R", 7, 0},
        {"STD DATA: 0x", 4, 0},
        {"SxABxCD", 4, 0xAB},
    };
    for (const auto& row : lines) {
        uint8_t format = 0xEE;
        uint32_t id = 0xEEEE;
        EXPECT_EQ(CFilterDlg::ParseIdEntry(row.line, &format, &id), 0);
        EXPECT_EQ(format, row.format) << row.line.toStdString();
        EXPECT_EQ(id, row.id) << row.line.toStdString();
    }
    for (const uint8_t format : {4, 5, 6, 7, 0, 36}) {
        for (const uint32_t id : {0u, 0x7FFu, 0x1FFFFFFFu}) {
            uint8_t readFormat = 0;
            uint32_t readId = 0;
            CFilterDlg::ParseIdEntry(CFilterDlg::LineText(format, id), &readFormat, &readId);
            EXPECT_EQ(readFormat, format);
            EXPECT_EQ(readId, id);
        }
    }

    const struct {
        QString text;
        uint32_t value;
    } ranges[] = {
        {"", 0},
        {"7FF", 0x7FF},
        {"000", 0},
        {"1FFFFFFF", 0x1FFFFFFF},
        {"FFFFFFFF", 0xFFFFFFFF},
        {"12G", 0x120},
        {"123456789", 0x23456789},
    };
    for (const auto& row : ranges) {
        EXPECT_EQ(CFilterDlg::RangeTextToUInt(row.text), row.value) << row.text.toStdString();
    }
}

} // namespace
