#include "analyser/tools/FrameControls.h"

#include "analyser/device/HexText.h"
#include "analyser/tools/CExerciserDlg.h"
#include "platform/dialog/TextLimitValidator.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr std::array<const char*, MAX_DATA_LENGTH> kDefaultData{"12", "34", "56", "78",
                                                                "9A", "BC", "DE", "FF"};

// The data edits that a record of this type and length reads.
int UsedDataEdits(const FrameType& type, int length, bool remoteData) {
    return type.remote && !remoteData ? 0 : length;
}

} // namespace

const FrameType* FrameControls::Type() const {
    return FrameTypeAt(type->currentIndex());
}

int FrameControls::Length() const {
    const int index = dlc->currentIndex();
    return index >= 0 && index <= MAX_DATA_LENGTH ? index : -1;
}

void FrameControls::LimitIdentifier() const {
    if (const FrameType* frameType = Type()) {
        platform::TextLimitValidator::Limit(*id, frameType->idChars);
    }
}

void FrameControls::ClampIdentifier() const {
    const FrameType* frameType = Type();
    if (frameType != nullptr && HexStrToUInt(id->text()) > frameType->largestId) {
        id->setText(frameType->LargestIdText());
    }
}

void FrameControls::EnableDataByTypeAndLength() const {
    const FrameType* frameType = Type();
    const int enabled = frameType == nullptr || frameType->remote ? 0 : Length();
    for (int k = 0; k < MAX_DATA_LENGTH; ++k) {
        data[static_cast<size_t>(k)]->setEnabled(k < enabled);
    }
}

void FrameControls::EnableTypeIdLength(bool enable) const {
    type->setEnabled(enable);
    id->setEnabled(enable);
    dlc->setEnabled(enable);
}

void FrameControls::EnableData(bool enable) const {
    for (QLineEdit* edit : data) {
        edit->setEnabled(enable);
    }
}

void FrameControls::ShowDefaultData() const {
    for (size_t k = 0; k < data.size(); ++k) {
        data[k]->setText(QString::fromLatin1(kDefaultData[k]));
    }
}

std::optional<CanFrameRecord> FrameControls::Record(uint8_t direction, bool remoteData) const {
    const FrameType* frameType = Type();
    const int length = Length();
    if (frameType == nullptr || length < 0) {
        return std::nullopt;
    }
    CanFrameRecord record{};
    record.kind = static_cast<uint8_t>(frameType->format | direction);
    record.id = HexStrToUInt(id->text());
    record.dlc = static_cast<uint8_t>(length);
    const int used = UsedDataEdits(*frameType, length, remoteData);
    for (int k = 0; k < used; ++k) {
        const size_t i = static_cast<size_t>(k);
        record.data[i] = CExerciserDlg::HexToByte(data[i]->text(), 0);
    }
    return record;
}

FrameControls::Problem FrameControls::Check(bool remoteData) const {
    const FrameType* frameType = Type();
    const int length = Length();
    if (frameType == nullptr || length < 0) {
        return Problem::None;
    }
    if (FirstNonHexDigit(id->text()) >= 0) {
        return Problem::NotHex;
    }
    const int used = UsedDataEdits(*frameType, length, remoteData);
    for (int k = 0; k < used; ++k) {
        if (FirstNonHexDigit(data[static_cast<size_t>(k)]->text()) >= 0) {
            return Problem::NotHex;
        }
    }
    return HexStrToUInt(id->text()) > frameType->largestId ? Problem::IdTooLarge : Problem::None;
}
