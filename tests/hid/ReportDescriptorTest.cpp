#include "platform/hid/hidraw/ReportDescriptor.h"

#include <gtest/gtest.h>

#include <vector>

using platform::parseReportDescriptor;

namespace {

struct DescriptorCase {
    const char* name;
    std::vector<std::uint8_t> descriptor;
    std::uint16_t input;
    std::uint16_t output;
    bool numbered;
};

// Vendor-defined collection with 16 bytes in and 20 bytes out, no report ids: the normal mode.
const std::vector<std::uint8_t> kUnnumbered = {
    0x06, 0x00, 0xFF,       // usage page (vendor)
    0x09, 0x01,             // usage
    0xA1, 0x01,             // collection (application)
    0x15, 0x00,             //   logical minimum 0
    0x26, 0xFF, 0x00,       //   logical maximum 255
    0x75, 0x08,             //   report size 8
    0x95, 0x10,             //   report count 16
    0x09, 0x01, 0x81, 0x02, //   usage, input
    0x95, 0x14,             //   report count 20
    0x09, 0x01, 0x91, 0x02, //   usage, output
    0xC0,                   // end collection
};

// Two input reports (ids 1 and 2) of 8 and 40 bytes, one output report of 4 bytes plus 3 bits.
const std::vector<std::uint8_t> kNumbered = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85,
    0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02, // id 1: 8 bytes in
    0x85, 0x02, 0x95, 0x28, 0x81, 0x02,       // id 2: 40 bytes in
    0x95, 0x04, 0x91, 0x02,                   // id 2: 4 bytes out
    0x75, 0x01, 0x95, 0x03, 0x91, 0x02,       // id 2: 3 bits out
    0xC0,
};

// Push keeps the 8-bit size across a 1-bit padding field; a long item in between is skipped.
const std::vector<std::uint8_t> kPushPopLong = {
    0x75, 0x08, 0x95, 0x02, 0x81, 0x02, // 2 bytes in
    0xA4,                               // push
    0x75, 0x01, 0x95, 0x08, 0x81, 0x03, // 8 bits of padding in
    0xB4,                               // pop: size 8, count 2 again
    0xFE, 0x02, 0x10, 0x91, 0x02,       // long item whose data looks like an output item
    0x91, 0x02,                         // 2 bytes out
    0x27, 0xFF, 0xFF, 0x00, 0x00,       // logical maximum with 4 data bytes
};

// Cut in the middle of an item: the whole items before it count.
const std::vector<std::uint8_t> kTruncated = {0x75, 0x08, 0x95, 0x05, 0x81, 0x02, 0x96, 0x01};

void PrintTo(const DescriptorCase& row, std::ostream* out) {
    *out << row.name;
}

class ReportDescriptorTest : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(ReportDescriptorTest, ReportLengthsCountTheReportIdByte) {
    const DescriptorCase& c = GetParam();
    const auto lengths = parseReportDescriptor(c.descriptor);
    EXPECT_EQ(lengths.input, c.input);
    EXPECT_EQ(lengths.output, c.output);
    EXPECT_EQ(lengths.numbered, c.numbered);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ReportDescriptorTest,
                         ::testing::Values(DescriptorCase{"unnumbered", kUnnumbered, 17, 21, false},
                                           DescriptorCase{"numbered", kNumbered, 41, 6, true},
                                           DescriptorCase{"push_pop_long", kPushPopLong, 4, 3,
                                                          false},
                                           DescriptorCase{"truncated", kTruncated, 6, 0, false},
                                           DescriptorCase{"empty", {}, 0, 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
