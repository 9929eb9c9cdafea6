#include "updater/Crc32.h"
#include "platform/hid/emulator/HidEmulator.h"
#include "updater/CDfuDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

const std::uint8_t* Ascii(const char* text) {
    return reinterpret_cast<const std::uint8_t*>(text);
}

TEST(Crc32, CheckValues) {
    EXPECT_EQ(CalcCrc32(0, Ascii("123456789"), 9), 0x89A1897Fu);
    const std::vector<std::uint8_t> zeros(128, 0);
    EXPECT_EQ(CalcCrc32(0, zeros.data(), 128), 0u);
    // Not reflected, polynomial 0x04C11DB7.
    EXPECT_EQ(g_crcTable[1], 0x04C11DB7u);
    EXPECT_EQ(g_crcTable[255], 0xB1F740B4u);
    // The initial value carries a running CRC on.
    EXPECT_EQ(CalcCrc32(CalcCrc32(0, Ascii("1234"), 4), Ascii("56789"), 5), 0x89A1897Fu);
    EXPECT_EQ(CalcCrc32(0x1234u, Ascii("x"), 0), 0x1234u);
    EXPECT_EQ(CalcCrc32(0x1234u, Ascii("x"), -1), 0x1234u);
}

// The image tables need no device: the object is built on an emulator with none attached.
class ImageTablesTest : public ::testing::Test {
protected:
    platform::HidEmulator emulator;
    CDfuDevice dfu{emulator};
};

TEST_F(ImageTablesTest, BlockCrcsCoverWholeBlocksWithTheirZeroTail) {
    dfu.ClearImage();
    // A 300-byte image: blocks of 128, 128 and 44 bytes plus zeros.
    std::vector<std::uint8_t> file(300);
    for (std::size_t i = 0; i < file.size(); ++i) {
        file[i] = static_cast<std::uint8_t>(i * 31 + 5);
    }
    for (std::uint32_t n = 0; n < 3; ++n) {
        const std::size_t size = std::min<std::size_t>(128, file.size() - n * 128);
        std::memcpy(dfu.Block(n).data(), file.data() + n * 128, size);
    }
    ASSERT_TRUE(dfu.SetBlockCount(3));
    dfu.ComputeBlockCrcs();

    for (std::uint32_t n = 0; n < 3; ++n) {
        std::vector<std::uint8_t> block(128, 0);
        const std::size_t size = std::min<std::size_t>(128, file.size() - n * 128);
        std::memcpy(block.data(), file.data() + n * 128, size);
        EXPECT_EQ(dfu.BlockCrc(n), CalcCrc32(0, block.data(), 128)) << n;
    }
    EXPECT_EQ(dfu.BlockCrc(3), 0u); // beyond the block count nothing is computed
}

TEST_F(ImageTablesTest, TablesHold1024Blocks) {
    EXPECT_TRUE(dfu.SetBlockCount(1024));
    EXPECT_FALSE(dfu.SetBlockCount(1025));
    EXPECT_EQ(dfu.BlockCount(), 1024u);
    EXPECT_NO_THROW(dfu.Block(1023));
    EXPECT_THROW(dfu.Block(1024), std::out_of_range);
    EXPECT_THROW(dfu.SendBlock(1024), std::out_of_range);
}

} // namespace
