// Reading an image file into the boot-loader object's blocks: the block count rule, the zeroed
// tail, the CRCs and the refusal of an image that does not fit.
#include "updater/DfuImage.h"
#include "UpdaterDeviceTest.h"
#include "updater/Crc32.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace vesk::test;

namespace {

struct ImageCase {
    qsizetype bytes;
    DfuImageLoad result;
    // Expected count after the load: bytes / 128 + 1 for an image that fits, so 127 gives 1, 128
    // gives 2 and 300 gives 3. A refused image leaves 0.
    std::uint32_t blocks;
};

void PrintTo(const ImageCase& row, std::ostream* out) {
    *out << row.bytes << " bytes";
}

class DfuImageTest : public UpdaterDeviceTest, public ::testing::WithParamInterface<ImageCase> {};

// The values run from 1 to 251 and repeat out of step with the 128-byte blocks. Blocks 0, 1 and 2
// start with 1, 129 and 6, so a swapped or repeated block is noticed.
QByteArray Pattern(qsizetype bytes) {
    QByteArray data(bytes, '\0');
    for (qsizetype i = 0; i < bytes; ++i) {
        data[i] = static_cast<char>(i % 251 + 1); // never 0, so the zero tail shows
    }
    return data;
}

TEST_P(DfuImageTest, BlocksAsTheTransferSendsThem) {
    // Whatever an earlier image left must not show through.
    dfu.Block(1023)[127] = 0xAA;
    // A stale count that each case must replace, the refused sizes included.
    dfu.SetBlockCount(7);
    QByteArray data = Pattern(GetParam().bytes);
    QBuffer file(&data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(LoadDfuImage(file, dfu), GetParam().result);
    EXPECT_EQ(dfu.BlockCount(), GetParam().blocks);
    // Holds for each size: the largest image that fits, 131071 bytes, ends one byte before this
    // one, and a refused image must leave it zeroed too.
    EXPECT_EQ(dfu.Block(1023)[127], 0);
    // Runs zero times for a refused image, whose block count is 0.
    for (std::uint32_t n = 0; n < dfu.BlockCount(); ++n) {
        const auto block = dfu.Block(n);
        for (std::size_t i = 0; i < block.size(); ++i) {
            // Position in the file of byte i of block n. With 300 bytes, block 2 byte 44 is
            // position 300, the first one expected to be zero; with 256 bytes all of block 2 is
            // zeros.
            const qsizetype at = static_cast<qsizetype>(n * 128 + i);
            const std::uint8_t expected =
                at < data.size() ? static_cast<std::uint8_t>(data[at]) : 0;
            ASSERT_EQ(block[i], expected) << "block " << n << " byte " << i;
        }
        EXPECT_EQ(dfu.BlockCrc(n), CalcCrc32(0, block.data(), 128));
    }
}

// The sizes lie on both sides of a block boundary and of the 1024-block limit: 131072 bytes would
// need 1025 blocks.
INSTANTIATE_TEST_SUITE_P(Sizes, DfuImageTest,
                         ::testing::Values(ImageCase{0, DfuImageLoad::Loaded, 1},
                                           ImageCase{127, DfuImageLoad::Loaded, 1},
                                           ImageCase{128, DfuImageLoad::Loaded, 2},
                                           ImageCase{256, DfuImageLoad::Loaded, 3},
                                           ImageCase{300, DfuImageLoad::Loaded, 3},
                                           ImageCase{131071, DfuImageLoad::Loaded, 1024},
                                           ImageCase{131072, DfuImageLoad::TooLarge, 0},
                                           ImageCase{200000, DfuImageLoad::TooLarge, 0}),
                         [](const auto& row) { return std::to_string(row.param.bytes) + "bytes"; });

TEST_F(UpdaterDeviceTest, UnreadableImageLeavesNoBlocks) {
    QBuffer file; // not open: every read fails
    // Starts from a count other than 0, so that the 0 below proves the failed load reset it.
    dfu.SetBlockCount(3);
    EXPECT_EQ(LoadDfuImage(file, dfu), DfuImageLoad::ReadFailed);
    EXPECT_EQ(dfu.BlockCount(), 0u);
    // 1024 * 128 - 1: a full 131072 bytes would already call for one more block.
    EXPECT_EQ(MaxDfuImageFileSize(), 131071u);
}

// The check before the checksum tool runs: by the size alone, and it never makes a file.
TEST(DfuImageFileCheckTest, RefusesWhatCannotBeSentWithoutChangingAnything) {
    QTemporaryDir dir;
    // The file is closed when the lambda returns, so its whole content is on disk before the check
    // looks at the size.
    const auto write = [&](const QString& name, qsizetype size) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        return file.fileName();
    };
    QString reason;
    EXPECT_EQ(CheckDfuImageFile(write("fits.bin", 131071), reason), DfuImageFileCheck::Usable);
    EXPECT_EQ(CheckDfuImageFile(write("big.bin", 131072), reason), DfuImageFileCheck::TooLarge);
    EXPECT_EQ(QFile(dir.filePath("big.bin")).size(), 131072);
    // Must come before the missing file is checked, which fills the same string: a size refusal
    // gives no reason text.
    EXPECT_TRUE(reason.isEmpty());

    const QString missing = dir.filePath("missing.bin");
    EXPECT_EQ(CheckDfuImageFile(missing, reason), DfuImageFileCheck::CannotOpen);
    EXPECT_FALSE(reason.isEmpty());
    // Opening a missing QFile for reading and writing would create it, so the check has to leave
    // no file behind.
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
