// The capture logs through the document's operations: round trips, the exact bytes, the state a
// load leaves, and files that are no log or only part of one.
#include "LogFixture.h"

#include "analyser/capture/BinaryLogWriter.h"
#include "analyser/capture/TextLogWriter.h"
#include "platform/recorders/FileDialogRecorder.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using LogFileTest = LogTest;

// A text log line as the program ends it: NUL, CR, LF.
QByteArray Line(const char* text) {
    // The length 3 is given because QByteArray built from a plain C string stops at the first NUL,
    // which here is the first byte, and the ending would come out empty.
    return QByteArray(text) + QByteArray("\0\r\n", 3);
}

// The fixture stores 8 kinds with 9 lengths each, 72 frames. The fields are copied out before the
// save, so the comparison does not depend on frames that ClearAll discards.
TEST_F(LogFileTest, BinaryLogRestoresEveryField) {
    StoreEveryKind();
    // 300 characters do not fit a one-byte string length, and U+263A does not fit one byte a
    // character, so this record needs both the longer length form and 16-bit text.
    probe.Frames()[3]->m_dataText = QString(300, QChar(0x263A)); // long, and beyond Latin-1
    const std::vector<FrameFields> saved = StoredFields();

    doc.WriteBinaryLog(Path("capture.vsk"));
    doc.ClearAll();
    // These three frames belong to the capture the load has to replace. If any of them stayed, the
    // whole-store comparison below would differ.
    Receive(3);
    doc.ReadBinaryLog(Path("capture.vsk"));

    EXPECT_EQ(StoredFields(), saved);
    EXPECT_TRUE(boxes.boxes().empty());
}

// A text log is narrower than the store, so the expectation goes through TextLogFields: the first
// frame's time stamp 3725 << 32 | 123456 becomes 123456, and with length 0 its eight data bytes
// become zero. The seconds survive only inside the time text.
TEST_F(LogFileTest, TextLogRestoresWhatItCarriesDataBytesIncluded) {
    StoreEveryKind();
    std::vector<FrameFields> expected;
    for (const FrameFields& f : StoredFields()) {
        expected.push_back(TextLogFields(f));
    }

    doc.WriteTextLog(Path("capture.txt"));
    doc.ClearAll();
    Receive(3);
    doc.ReadTextLog(Path("capture.txt"));

    EXPECT_EQ(StoredFields(), expected);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LogFileTest, AnEmptyStoreGivesTheFiveBytesAndAnEmptyTextLog) {
    doc.WriteBinaryLog(Path("empty.vsk"));
    doc.WriteTextLog(Path("empty.txt"));
    // The marker byte 0xCC, then a 32-bit record count of 0 and no records. The text format has no
    // header, so its empty log has no bytes at all.
    EXPECT_EQ(ReadFile("empty.vsk"), QByteArray::fromHex("CC00000000"));
    EXPECT_EQ(ReadFile("empty.txt"), QByteArray());

    // The store must hold something first, or a load that did nothing would pass as well.
    Receive(2);
    doc.ReadTextLog(Path("empty.txt"));
    EXPECT_TRUE(probe.Frames().empty()) << "an empty text log is an empty capture";
}

TEST_F(LogFileTest, TextLineOfTheExampleFrame) {
    const std::array<uint8_t, 8> data{0x11, 0x22};
    // The time stamp holds 1 second in its upper half and 234567 microseconds in its lower half.
    // The line carries only 234567 as a number; the second shows up again only in the time text.
    probe.AddStoredFrame(std::make_unique<CAN_Packet>(
        5, 4, 0x123, 2, data, uint64_t{1} << 32 | 234567, "11 22", "00:01  234.567"));
    // An extended data frame keeps 4 digits, an extended remote frame has 8; at most 8 data
    // bytes whatever the length byte says; an empty data text gives two commas in a row.
    const std::array<uint8_t, 8> full{1, 2, 3, 4, 5, 6, 7, 8};
    // The length column keeps 12 as stored while the data column stops at eight pairs of digits,
    // so the two columns need not agree.
    probe.AddStoredFrame(std::make_unique<CAN_Packet>(6, 6, 0x123, 12, full, 7, "", "t"));
    probe.AddStoredFrame(std::make_unique<CAN_Packet>(7, 7, 0x1FFFFFFF, 0, data, 0, "", ""));
    // Narrow text is Latin-1, one byte a character; what Latin-1 lacks becomes "?".
    probe.AddStoredFrame(std::make_unique<CAN_Packet>(8, 5, 0x1, 0, data, 0,
                                                      QString::fromUtf8("\u00E9\u263A"), "t"));

    doc.WriteTextLog(Path("line.txt"));

    // Columns in order: number, kind, identifier, length, data digits, microseconds, data text,
    // time text. The whole file is compared, so an extra byte before, between or after the lines
    // fails too.
    EXPECT_EQ(ReadFile("line.txt"), Line("5,4,0x0123,2,1122,234567,11 22,00:01  234.567") +
                                        Line("6,6,0x0123,12,0102030405060708,7,,t") +
                                        Line("7,7,0x1FFFFFFF,0,,0,,") +
                                        Line("8,5,0x0001,0,,0,\xE9?,t"));
}

TEST_F(LogFileTest, BinaryLogWrittenByHandIsReadFieldByField) {
    // Two records: one with 16-bit strings, one with one-byte (Latin-1) strings, the second of
    // them with the escaped 16-bit length form.
    LogBytes log;
    // The marker, then the number of records that follow. The count has to match the two records
    // appended below, or the load would end in a box about the end of the file.
    log.Byte(0xCC).U32(2);
    // Microseconds come before seconds in the file, and together they make the 64-bit time stamp
    // 62 << 32 | 250000. 62 seconds is the 01:02 of the time text. The bytes after the second one
    // are 9 to show that all eight are read, whatever the length says.
    log.Fields(7, 0x16, 0x1ABCDEF, 2, {0xA0, 0x0B, 9, 9, 9, 9, 9, 9}, 250000, 62)
        .Wide("A0 0B")
        .Wide("01:02  250.000");
    // A one-byte string has no marker: its length 3 comes first, then one byte for each character.
    log.Fields(8, 5, 0x7FF, 8, {}, 1, 0).Byte(3).Byte('a').Byte(0xE9).Byte('c');
    const QString longText(300, QChar('x'));
    // 0xFF with 0xFFFE announces 16-bit characters; the next 0xFF says the length does not fit a
    // byte and follows as 16 bits. Wide cannot write this, as it casts the length to one byte and
    // 300 would turn into 44.
    log.Byte(0xFF).U16(0xFFFE).Byte(0xFF).U16(300);
    for (const QChar c : longText) {
        log.U16(c.unicode());
    }
    const QString path = WriteFile("hand.vsk", log.bytes());

    doc.ReadBinaryLog(path);

    ASSERT_EQ(probe.Frames().size(), 2u);
    // The seventh value is the visible flag. The record has no place for it, so the 1 is what the
    // load itself sets.
    EXPECT_EQ(FrameFields::Of(*probe.Frames()[0]), (FrameFields{7,
                                                                0x16,
                                                                0x1ABCDEF,
                                                                2,
                                                                {0xA0, 0x0B, 9, 9, 9, 9, 9, 9},
                                                                uint64_t{62} << 32 | 250000,
                                                                1,
                                                                "A0 0B",
                                                                "01:02  250.000"}));
    // The literal is split after \xE9 because a hexadecimal escape takes every hexadecimal digit
    // that follows, and the c would become part of it.
    EXPECT_EQ(FrameFields::Of(*probe.Frames()[1]), (FrameFields{8,
                                                                5,
                                                                0x7FF,
                                                                8,
                                                                {},
                                                                1,
                                                                1,
                                                                QString::fromLatin1("a\xE9"
                                                                                    "c"),
                                                                longText}));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LogFileTest, LoadLeavesTheStateACaptureOfTheFramesWouldLeave) {
    // 30 frames of three identifiers, the newest of 0x300 being a transmitted extended one.
    for (uint32_t n = 0; n < 30; ++n) {
        // The identifiers cycle through 0x100, 0x200 and 0x300, so frames 27, 28 and 29 are the
        // newest of each. Frame 29 differs in kind from the earlier 0x300 frames, yet the list is
        // expected to hold three entries and not four.
        const uint8_t kind = n == 29 ? (6 | FRAME_KIND_TX) : 4;
        doc.AddFrame(QRect(), nullptr, MakeRecord(kind, 0x100 * (1 + n % 3), {0x11}),
                     DISPLAY_HINT_STORE);
    }
    doc.WriteBinaryLog(Path("thirty.vsk"));
    // Taken before ClearAll: the later check expects this count plus the two frames received
    // below, so neither clearing nor loading may reset it or count the loaded frames.
    const uint32_t rx = doc.GetRxCount();
    doc.ClearAll();
    // 0x555 does not occur in the log. Finding no entry for it after the load shows that the
    // identifier list was rebuilt and not added to.
    Receive(2, DISPLAY_HINT_SHOW, 0x555);

    doc.ReadBinaryLog(Path("thirty.vsk"));

    EXPECT_EQ(doc.GetFrameCount(), 30u);
    EXPECT_EQ(doc.GetRxCount(), rx + 2) << "the counters stay";
    ASSERT_EQ(doc.GetIDListCount(), 3);
    EXPECT_EQ(doc.GetIDListFrame(0).m_number, 27u) << "the newest frame per identifier";
    EXPECT_EQ(doc.GetIDListFrame(1).m_number, 28u);
    EXPECT_EQ(doc.GetIDListFrame(2).m_number, 29u);
    EXPECT_EQ(doc.FindIDListEntry(0x555), -1);
    EXPECT_EQ(doc.GetDisplayCount(), 30);
    // The end is exclusive, so a page is 25 rows. The last page is filled backwards from the
    // newest frame, giving rows 5 to 29 and not just the five left over after the first 25.
    EXPECT_EQ(std::make_pair(doc.GetPageFirst(), doc.GetPageEnd()), std::make_pair(5, 30));
    EXPECT_EQ(RowNumbers(), Range(5, 30)) << "the last page";
    EXPECT_EQ(bar.pageCount, "/2");
    // Both progress values expected in these tests fit the stored frames divided by 20 and rounded
    // down: 30 gives 1 here, and 50,000 gives 2500 in the test of the full store.
    EXPECT_EQ(frame.progress, 1);
    EXPECT_TRUE(view.m_btnPrevPage->isEnabled());
    EXPECT_FALSE(view.m_btnNextPage->isEnabled());

    // Frames received afterwards are numbered on from the loaded ones.
    Receive(1, DISPLAY_HINT_SHOW, 0x100);
    EXPECT_EQ(probe.Frames().back()->m_number, 30u);
    // The entry of 0x100 keeps its place in the list and moves on from frame 27 to the new frame
    // 30.
    EXPECT_EQ(doc.GetIDListFrame(0).m_number, 30u);

    // In the ID list a load shows one entry per identifier.
    doc.SetListMode(LIST_MODE_ID);
    // This load also drops frame 30 received above, so the entry of 0x100 is back at frame 27.
    doc.ReadBinaryLog(Path("thirty.vsk"));
    EXPECT_EQ(RowNumbers(), (std::vector<uint32_t>{27, 28, 29}));
}

TEST_F(LogFileTest, TenFramesShowAllTen) {
    Receive(10);
    doc.WriteTextLog(Path("ten.txt"));
    // There is no ClearAll in between, so the load itself has to replace the ten frames; adding to
    // them would give twenty rows. Ten rows fit on one page, which leaves both page buttons
    // disabled.
    doc.ReadTextLog(Path("ten.txt"));
    EXPECT_EQ(RowNumbers(), Range(0, 10));
    EXPECT_FALSE(view.m_btnPrevPage->isEnabled());
    EXPECT_FALSE(view.m_btnNextPage->isEnabled());
}

TEST_F(LogFileTest, TextLogLinesAsOtherWritersEndThem) {
    // DLC 0 is a frame; a line may end in LF or CR LF without the NUL; an empty last line is
    // no frame; lower-case digits read as well.
    const QString path = WriteFile("ends.txt", QByteArray("1,4,0x0100,0,,5,,00:00  000.005\r\n"
                                                          "2,4,0x0101,1,ab,6,AB,t\n") +
                                                   Line("3,4,0x0102,1,CD,7,CD,t") + "\r\n");
    doc.ReadTextLog(path);
    ASSERT_EQ(probe.Frames().size(), 3u);
    EXPECT_EQ(probe.Frames()[0]->m_dlc, 0);
    // The time text is the last column, so this comparison also proves that the CR was taken off.
    // The same goes for the NUL of the third line below.
    EXPECT_EQ(probe.Frames()[0]->m_timeText, "00:00  000.005");
    EXPECT_EQ(probe.Frames()[1]->m_data[0], 0xAB);
    EXPECT_EQ(probe.Frames()[2]->m_timeText, "t");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(LogFileTest, TheExtensionChoosesTheFormatCaseSensitively) {
    Receive(2);
    doc.WriteBinaryLog(Path("a.vsk"));
    doc.WriteTextLog(Path("b.VSK"));
    // A text log has no marker: its first byte is the first digit of the frame number, here frame
    // 0.
    EXPECT_EQ(ReadFile("a.vsk").front(), '\xCC');
    EXPECT_EQ(ReadFile("b.VSK").front(), '0');

    platform::FileDialogRecorder files;
    // Each answer serves the next dialog and has to be set before the operation that opens it. The
    // two calls further down that have no answer left count as cancelled.
    files.answer(Path("c.VSK"));
    doc.OnFileSaveAs();
    EXPECT_EQ(ReadFile("c.VSK"), ReadFile("b.VSK")) << "capture.VSK is a text log";
    files.answer(Path("d.vsk"));
    doc.OnFileSaveAs();
    EXPECT_EQ(ReadFile("d.vsk"), ReadFile("a.vsk"));

    doc.ClearAll();
    files.answer(Path("c.VSK"));
    doc.OnOpenLog();
    EXPECT_EQ(probe.Frames().size(), 2u);
    EXPECT_TRUE(boxes.boxes().empty());

    // Both dialogs: the filter, the default extension and the initial name, no owner.
    ASSERT_EQ(files.dialogs().size(), 3u);
    for (const platform::FileDialogRequest& request : files.dialogs()) {
        EXPECT_EQ(request.filter, "vsk File (*.vsk) (*.vsk);;txt File (*.txt) (*.txt)");
        EXPECT_EQ(request.defaultSuffix, "vsk");
        EXPECT_EQ(request.fileName, "List");
        EXPECT_EQ(request.owner.data(), nullptr);
    }
    // The dialogs are kept in the order they were opened: two saves, then the open.
    EXPECT_EQ(files.dialogs()[0].mode, platform::FileDialogMode::Save);
    EXPECT_EQ(files.dialogs()[2].mode, platform::FileDialogMode::Open);

    // Cancel changes nothing.
    doc.OnOpenLog();
    doc.OnFileSaveAs();
    EXPECT_EQ(probe.Frames().size(), 2u);
    // The files are a.vsk, b.VSK, c.VSK and d.vsk. A cancelled save that still wrote something
    // would make a fifth.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

TEST_F(LogFileTest, BadFilesAreReportedAndNeverHang) {
    // One complete record: 26 bytes of fields, then two 16-bit strings.
    LogBytes record;
    // The first string takes 8 bytes, a four-byte prefix and two characters, and the second takes
    // 32, which makes the record 66 bytes. The cut positions below depend on these sizes, so a
    // change to either text moves them.
    record.Fields(0, 4, 0x100, 1, {0x11}, 5, 0).Wide("11").Wide("00:00  000.005");
    const QByteArray one = record.bytes();
    const QByteArray header = LogBytes().Byte(0xCC).U32(1).bytes();
    // The placeholder stays open here because the path is known only when the row's file is
    // written; arg fills it in the loop.
    const QString pastEnd = QStringLiteral("Attempted to access %1 past its end.");

    struct Row {
        const char* what;
        QString name;
        QByteArray bytes;
        QString box;   // %1 is the path
        bool keeps;    // the earlier capture stays
        size_t frames; // frames after the load where it does not
    };
    // A text log is refused as a whole: one bad line keeps the earlier capture even if good lines
    // precede it. A binary log with a valid first byte replaces the capture, and a file that ends
    // early leaves the complete records before the break. A count of 0xFFFFFFFF is taken as -1 and
    // gives an empty capture without a box. The two huge lengths are claims the file cannot meet,
    // so they must end in the box too.
    std::vector<Row> rows = {
        {"empty binary log", "empty.vsk", "", "Can not open file", true, 0},
        {"wrong first byte", "wrong.vsk", QByteArray::fromHex("CD00000000"), "Can not open file",
         true, 0},
        {"N negative", "negative.vsk", LogBytes().Byte(0xCC).U32(0xFFFFFFFF).bytes(), "", false, 0},
        {"N far above the records", "many.vsk",
         LogBytes().Byte(0xCC).U32(100000000).bytes() + one + one, pastEnd, false, 2},
        {"a string length beyond the file", "huge16.vsk",
         header + one.left(26) +
             LogBytes().Byte(0xFF).U16(0xFFFE).Byte(0xFF).U16(0xFFFF).U32(0x7FFFFFF0).bytes(),
         pastEnd, false, 0},
        {"a 64-bit string length", "huge64.vsk",
         header + one.left(26) +
             LogBytes().Byte(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).U64(0xFFFFFFFFFFFF).bytes(),
         pastEnd, false, 0},
        {"text line of kind 0", "kind.txt",
         Line("1,4,0x1,1,11,0,11,t") + Line("2,0,0x1,1,11,0,11,t"), "File open error", true, 0},
        {"text line with no number as kind", "nokind.txt", "1,S,0x1,1,11,0,11,t\r\n",
         "File open error", true, 0},
        {"letter in the DLC", "dlc.txt", "1,4,0x1,X,11,0,11,t\r\n", "File open error", true, 0},
        {"missing DLC field", "short.txt", "1,4,0x1\r\n", "File open error", true, 0},
        {"data digits not hexadecimal", "data.txt", "1,4,0x1,2,11G2,0,11,t\r\n", "File open error",
         true, 0},
        {"overlong line", "long.txt", "1,4,0x1,1,11,0,11," + QByteArray(70000, 't') + "\r\n",
         "File open error", true, 0},
    };
    // Truncated at every field boundary of the first record, and inside its strings.
    const QByteArray first = header + one;
    // With the 5-byte header in front, the fixed fields end at 31. A cut at 34 leaves the first
    // string's marker without its length, 35 leaves the length without characters, and 39 leaves
    // out the second string entirely. The last cut takes one byte off the end.
    for (const int end :
         {1, 3, 5, 9, 10, 14, 15, 23, 27, 31, 34, 35, 39, static_cast<int>(first.size()) - 1}) {
        rows.push_back({"truncated", QStringLiteral("cut%1.vsk").arg(end), first.left(end), pastEnd,
                        false, 0});
    }
    // 20 bytes reach into the microseconds of the second record. The first record is whole, so one
    // frame remains.
    rows.push_back({"truncated in the second record", "cut2.vsk",
                    LogBytes().Byte(0xCC).U32(2).bytes() + one + one.left(20), pastEnd, false, 1});

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what + std::string(" ") + row.name.toStdString());
        // Every row starts from the same three frames, whatever the row before it left. The boxes
        // are cleared last, so only those of the load under test are counted.
        doc.ClearAll();
        Receive(3);
        boxes.clear();
        const QString path = WriteFile(row.name, row.bytes);

        doc.OpenLog(path);

        // A row without a box expects an empty list, not a list with one empty text. Texts without
        // a placeholder pass through arg unchanged.
        const QStringList expectedBoxes =
            row.box.isEmpty() ? QStringList() : QStringList{row.box.arg(path)};
        EXPECT_EQ(boxes.texts(), expectedBoxes);
        if (!boxes.boxes().empty()) {
            EXPECT_EQ(boxes.boxes()[0].caption, "Vesk View");
            EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Stop);
        }
        if (row.keeps) {
            EXPECT_EQ(probe.Frames().size(), 3u);
            EXPECT_EQ(RowNumbers(), Range(0, 3)) << "the display stays";
        } else {
            EXPECT_EQ(probe.Frames().size(), row.frames);
            // Store, display count, page bounds and visible rows are checked separately, because a
            // load that breaks off must still leave them agreeing with each other.
            EXPECT_EQ(doc.GetDisplayCount(), static_cast<int>(row.frames));
            EXPECT_EQ(doc.GetPageEnd(), static_cast<int>(row.frames));
            EXPECT_EQ(doc.GetPageFirst(), 0);
            EXPECT_EQ(probe.Rows().size(), row.frames);
        }
    }
}

TEST_F(LogFileTest, FramesStoredWhileTheReadersBoxIsUpStay) {
    Receive(30);
    doc.WriteBinaryLog(Path("cut.vsk"));
    // The last 5 bytes belong to the time text of the last frame, so 29 records stay complete and
    // the reader reports the 30th.
    QFile::resize(Path("cut.vsk"), QFileInfo(Path("cut.vsk")).size() - 5);
    // The box's event loop hands a frame to intake, as the receive window would.
    platform::MessageBoxHandler previous =
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest&) {
            // This runs while ReadBinaryLog is still waiting for the box to close. The frame
            // enters the store in the middle of the load, and what the load does after the box
            // must not discard it.
            view.OnFrameReceived(RxFrame(0x7AA), DISPLAY_HINT_SHOW);
            return platform::IDOK;
        });
    doc.ReadBinaryLog(Path("cut.vsk"));
    // The handler captures this test object, so it has to be taken out before the test ends.
    platform::SetMessageBoxHandler(previous);

    ASSERT_EQ(probe.Frames().size(), 30u) << "29 complete frames of the log, then the new one";
    EXPECT_EQ(probe.Frames().back()->m_id, 0x7AAu);
    // The loaded frames are numbered 0 to 28, so the new one continues with 29.
    EXPECT_EQ(probe.Frames().back()->m_number, 29u);
    EXPECT_EQ(RowNumbers().back(), 29u);
}

TEST_F(LogFileTest, ADirectoryOrAFifoIsNoLog) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.vsk"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.txt"));
    // A FIFO has a name and can be opened like a file, but nobody writes to this one. A load that
    // waited for a writer would hang here instead of failing.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.vsk")).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("pipe.txt")).constData(), 0600), 0);
    Receive(3);
    for (const char* name : {"folder.vsk", "folder.txt", "pipe.vsk", "pipe.txt", "absent.txt"}) {
        SCOPED_TRACE(name);
        boxes.clear();
        doc.OpenLog(Path(name)); // a FIFO without a writer would block a plain open
        EXPECT_EQ(boxes.texts(), QStringList{"Can not open file"});
        EXPECT_EQ(probe.Frames().size(), 3u);
        EXPECT_EQ(RowNumbers(), Range(0, 3));
    }
}

TEST_F(LogFileTest, MoreFramesThanTheStoreTakesLoadsTheFirst50000) {
    std::vector<std::unique_ptr<CAN_Packet>> frames;
    // The loop includes the limit itself, which makes 50,001 frames, one more than the store
    // takes. They are kept in a vector and given straight to the writers because the document
    // could not hold them for a save.
    for (uint32_t n = 0; n <= MAX_STORED_FRAMES; ++n) {
        frames.push_back(
            std::make_unique<CAN_Packet>(n, 4, n % 100, 0, std::array<uint8_t, 8>{}, 0, "", "t"));
    }
    for (const QString& name : {QStringLiteral("over.vsk"), QStringLiteral("over.txt")}) {
        SCOPED_TRACE(name.toStdString());
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (name.endsWith("vsk")) {
            ASSERT_TRUE(BinaryLogWriter(file).Write(frames));
        } else {
            ASSERT_EQ(TextLogWriter(file).Write(frames), TextLogWriter::Result::Written);
        }
        // Closing flushes what is still buffered; otherwise the load could find a shorter file.
        file.close();
        boxes.clear();

        doc.OpenLog(file.fileName());

        EXPECT_EQ(probe.Frames().size(), MAX_STORED_FRAMES);
        // The numbers start at 0, so the last frame kept is 49,999 and the one dropped is the
        // newest.
        EXPECT_EQ(probe.Frames().back()->m_number, MAX_STORED_FRAMES - 1);
        ASSERT_EQ(boxes.texts(), QStringList{"Exceeded 50,000 CAN data/remote frames"});
        EXPECT_EQ(boxes.boxes()[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(frame.progress, 2500);
        EXPECT_EQ(view.OnFrameReceived(RxFrame(), DISPLAY_HINT_SHOW), 1) << "the store is full";
    }
}

TEST_F(LogFileTest, PacketErrorEndsTheTextLogAfterTheLastCompleteLine) {
    Receive(2);
    // 0x08 lacks the bit 0x04 that the valid kinds 4 to 7 share. The frame is spoiled after
    // intake, in the store, so the writer is the one to find it.
    probe.Frames()[1]->m_kind = 0x08;
    Receive(1);
    doc.WriteTextLog(Path("packet.txt"));
    EXPECT_EQ(boxes.texts(), QStringList{"Packet Error"});
    const QByteArray text = ReadFile("packet.txt");
    EXPECT_TRUE(text.startsWith("0,4,0x0100,1,11,0,11,00:00  000.000"));
    EXPECT_TRUE(text.endsWith(QByteArray("\0\r\n", 3)));
    // The third frame is valid but comes after the bad one, so it is not written either: one line
    // in the file, not two.
    EXPECT_EQ(text.count('\n'), 1);
}

TEST_F(LogFileTest, AFailedSaveSaysWhyAndLeavesTheEarlierFileAsItWas) {
    const QByteArray earlier("earlier contents");
    WriteFile("kept.vsk", earlier);
    WriteFile("kept.txt", earlier);
    // 200 records of at least 26 bytes each are far beyond the 100 bytes allowed below, so neither
    // format can fit.
    for (int n = 0; n < 200; ++n) {
        doc.AddFrame(QRect(), nullptr, RxFrame(), DISPLAY_HINT_STORE);
    }
    // Files may grow to 100 bytes only: the writes of the new log fail.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write goes past the limit. Ignored, it lets the
    // write fail with EFBIG, which is the reason the box has to show.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. A process without privileges may raise it again up to the
    // hard limit, but could not raise a lowered hard limit.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    doc.WriteBinaryLog(Path("kept.vsk"));
    doc.WriteTextLog(Path("kept.txt"));
    // The limit is lifted before any check, since a failed ASSERT leaves the test at once and
    // would leave later tests with it. The signal handler goes back after the limit, so no write
    // meets both the limit and the default action.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(boxes.boxes().size(), 2u);
    for (const auto& [box, name] :
         {std::pair{boxes.boxes()[0], "kept.vsk"}, std::pair{boxes.boxes()[1], "kept.txt"}}) {
        EXPECT_TRUE(box.text.startsWith("Can not save file " + Path(name) + "\r\n"))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << "the system's reason";
        EXPECT_EQ(box.caption, "Vesk View");
        EXPECT_EQ(box.icon, platform::MsgIcon::Stop);
        // The old contents survive only if the new log does not touch the file until it is
        // complete.
        EXPECT_EQ(ReadFile(name), earlier);
    }
    // Hidden files are listed as well, so a leftover with a leading dot would be counted. The two
    // expected are kept.vsk and kept.txt.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2)
        << "no temporary file is left";

    // A folder that does not exist: the open fails, and says so.
    boxes.clear();
    doc.WriteBinaryLog(Path("absent/x.vsk"));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_TRUE(boxes.boxes()[0].text.startsWith("Can not save file " + Path("absent/x.vsk")));
}

TEST(HexToUInt, ReadsLikeStrtoulWithBase16At32Bits) {
    // On 64-bit Linux strtoul works with 64 bits, so the 32-bit results are spelled out: nine
    // digits do not fit and give the largest value, while a minus sign wraps, -2 becoming
    // 0xFFFFFFFE. Reading stops at the first character that is no digit, as at the comma after
    // 0x1f, and text without digits gives 0.
    const struct {
        const char* text;
        uint32_t value;
    } rows[] = {
        {"0x0123", 0x123},
        {"0x1FFFFFFF", 0x1FFFFFFF},
        {"  \t0X1f,", 0x1F},
        {"+7ff", 0x7FF},
        {"", 0},
        {"zz", 0},
        {"0x", 0},
        {"0xG", 0},
        {"123456789", 0xFFFFFFFF},
        {"FFFFFFFF", 0xFFFFFFFF},
        {"-1", 0xFFFFFFFF},
        {"-2", 0xFFFFFFFE},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CVeskDoc::HexToUInt(QString::fromLatin1(row.text)), row.value) << row.text;
    }
}

} // namespace
