#include "analyser/tools/FrameTypes.h"

#include "analyser/device/DeviceRecords.h"

#include <QComboBox>

#include <array>

namespace {

constexpr uint32_t kLargestStandardId = 0x7FF;
constexpr uint32_t kLargestExtendedId = 0x1FFFFFFF;

constexpr std::array<FrameType, FRAME_TYPE_COUNT> kFrameTypes{{
    {"STD DATA", FRAME_KIND_VALID, 3, kLargestStandardId, false},
    {"STD REMOTE", FRAME_KIND_VALID | FRAME_KIND_REMOTE, 3, kLargestStandardId, true},
    {"EXT DATA", FRAME_KIND_VALID | FRAME_KIND_EXTENDED, 8, kLargestExtendedId, false},
    {"EXT REMOTE", FRAME_KIND_VALID | FRAME_KIND_EXTENDED | FRAME_KIND_REMOTE, 8,
     kLargestExtendedId, true},
}};

} // namespace

QString FrameType::LargestIdText() const {
    return QString::number(largestId, 16).toUpper();
}

const FrameType* FrameTypeAt(int index) {
    if (index < 0 || index >= FRAME_TYPE_COUNT) {
        return nullptr;
    }
    return &kFrameTypes[static_cast<size_t>(index)];
}

void FillTypeCombo(QComboBox& combo) {
    for (int i = 0; i < FRAME_TYPE_COUNT; ++i) {
        combo.insertItem(i, QString::fromLatin1(kFrameTypes[static_cast<size_t>(i)].text));
    }
}

void FillLengthCombo(QComboBox& combo) {
    for (int length = 0; length <= MAX_DATA_LENGTH; ++length) {
        combo.insertItem(length, QString::asprintf("%d", length));
    }
}
