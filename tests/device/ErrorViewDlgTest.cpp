// The error status dialog on its own: its list, and the texts it shows for each status record.
#include "analyser/device/CErrorViewDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ErrorViewDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = std::make_unique<CErrorViewDlg>();
        dialog->Create();
    }

    QString Count(int row) const { return dialog->m_list->topLevelItem(row)->text(1); }

    std::unique_ptr<CErrorViewDlg> dialog;
};

TEST_F(ErrorViewDlgTest, ListsTheFiveErrorTypesInTwoCentredColumns) {
    EXPECT_EQ(dialog->windowTitle(), "Error Status");
    QTreeWidget* list = dialog->m_list;
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->headerItem()->text(0), "Error Type");
    EXPECT_EQ(list->headerItem()->text(1), "Count");
    EXPECT_EQ(list->columnWidth(0), 109);
    EXPECT_EQ(list->columnWidth(1), 80);
    const QStringList types{"Stuff Error", "Form Error", "ACK Error", "Bit Error", "CRC Error"};
    ASSERT_EQ(list->topLevelItemCount(), types.size());
    for (int row = 0; row < types.size(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        EXPECT_EQ(item->text(0), types[row]);
        EXPECT_EQ(item->text(1), "") << "no count before the first update";
        EXPECT_EQ(item->textAlignment(0), Qt::AlignCenter);
        EXPECT_EQ(item->textAlignment(1), Qt::AlignCenter);
    }
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(dialog->m_stTec->text(), "00000");
    EXPECT_EQ(dialog->m_stMode->text(), "Not yet");
}

TEST_F(ErrorViewDlgTest, ShowsTheCountersAndTheFiveCounts) {
    dialog->UpdateErrorStatus(BusStatusRecord{127, 0, 3, 1, 1, 2, 300, 65535, 0});
    EXPECT_EQ(dialog->m_stTec->text(), "127");
    EXPECT_EQ(dialog->m_stRec->text(), "0");
    EXPECT_EQ(dialog->m_stLec->text(), "ACK Error");
    EXPECT_EQ(dialog->m_stMode->text(), "Passive");
    EXPECT_EQ(Count(0), "1");
    EXPECT_EQ(Count(1), "2");
    EXPECT_EQ(Count(2), "300");
    EXPECT_EQ(Count(3), "65535") << "unsigned, never negative";
    EXPECT_EQ(Count(4), "0");

    dialog->UpdateErrorStatus(BusStatusRecord{255, 255, 0, 0, 0, 0, 0, 0, 65535});
    EXPECT_EQ(dialog->m_stTec->text(), "255");
    EXPECT_EQ(dialog->m_stRec->text(), "255");
    EXPECT_EQ(Count(4), "65535");
}

struct CodeText {
    uint8_t code;
    const char* text;
};

TEST_F(ErrorViewDlgTest, NamesEachLastErrorCode) {
    const CodeText cases[] = {{0, "No Error"},  {1, "Stuff Error"},    {2, "Form Error"},
                              {3, "ACK Error"}, {4, "Bit Error"},      {5, "Bit Error"},
                              {6, "CRC Error"}, {7, "Error Code : 7"}, {255, "Error Code : 255"}};
    for (const CodeText& c : cases) {
        BusStatusRecord status{};
        status.lec = c.code;
        dialog->UpdateErrorStatus(status);
        EXPECT_EQ(dialog->m_stLec->text(), c.text) << int{c.code};
    }
}

TEST_F(ErrorViewDlgTest, NamesEachErrorMode) {
    const CodeText cases[] = {
        {0, "Active"},         {1, "Passive"},        {2, "Passive"},           {3, "Passive"},
        {4, "Bus Off"},        {5, "Bus Off"},        {6, "Bus Off"},           {7, "Bus Off"},
        {8, "Error Mode : 8"}, {9, "Error Mode : 9"}, {255, "Error Mode : 255"}};
    for (const CodeText& c : cases) {
        BusStatusRecord status{};
        status.errorMode = c.code;
        dialog->UpdateErrorStatus(status);
        EXPECT_EQ(dialog->m_stMode->text(), c.text) << int{c.code};
    }
}

} // namespace
