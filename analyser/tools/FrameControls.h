#pragma once
// The controls of one frame in a dialog: type, identifier, length and eight data edits. Each
// row of the exerciser and each of the response panel's two frames is one of these. Holds no
// state of its own; the dialog owns the controls.

#include "analyser/device/DeviceRecords.h"
#include "analyser/tools/FrameTypes.h"

#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;

struct FrameControls {
    QComboBox* type = nullptr;
    QLineEdit* id = nullptr;
    QComboBox* dlc = nullptr;
    std::array<QLineEdit*, MAX_DATA_LENGTH> data{};

    // The selected type; nullptr while the type combo box is not filled.
    const FrameType* Type() const;
    // The selected length 0 to 8; -1 while the length combo box is not filled.
    int Length() const;

    // Limits what may be typed into the identifier edit to the type's characters; a longer
    // text stays.
    void LimitIdentifier() const;
    // Replaces an identifier above the type's largest with the largest ("7FF", "1FFFFFFF").
    void ClampIdentifier() const;
    // Enables data edit k for k below the length of a data type; a remote type has none.
    void EnableDataByTypeAndLength() const;
    // Enables or disables the type, identifier and length controls.
    void EnableTypeIdLength(bool enable) const;
    // Enables or disables the eight data edits.
    void EnableData(bool enable) const;
    // Data texts "12", "34", "56", "78", "9A", "BC", "DE", "FF".
    void ShowDefaultData() const;

    // The record the controls describe, zero-filled first: kind the type's format with
    // `direction` (0 or FRAME_KIND_TX), the identifier, the length and the first length data
    // bytes, of a remote type too when `remoteData`. None while a combo box is not filled.
    std::optional<CanFrameRecord> Record(uint8_t direction, bool remoteData) const;

    // What the device would refuse of the record: the first identifier or used data text with
    // a character other than "0" to "9" and "A" to "F", or an identifier above the type's
    // largest. None when it would take it.
    enum class Problem { None, NotHex, IdTooLarge };
    Problem Check(bool remoteData) const;
};
