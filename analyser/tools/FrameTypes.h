#pragma once
// The four frame types that the exerciser's rows and the response panel offer, in the order of
// their type combo boxes, and what each one means for the frame's fields.

#include <QString>

#include <cstdint>

class QComboBox;

struct FrameType {
    const char* text;   // item text of the type combo boxes
    uint8_t format;     // the kind byte without FRAME_KIND_TX: 4 to 7
    int idChars;        // identifier edit limit
    uint32_t largestId; // 0x7FF or 0x1FFFFFFF
    bool remote;        // no data edits
    // The identifier text that replaces one above largestId.
    QString LargestIdText() const;
};

inline constexpr int FRAME_TYPE_COUNT = 4;
inline constexpr int FRAME_TYPE_STD_DATA = 0;
inline constexpr int FRAME_TYPE_EXT_DATA = 2;
inline constexpr int MAX_DATA_LENGTH = 8;

// The type at a combo box index; nullptr for an index outside the table, such as the -1 of a
// combo box that is not filled yet.
const FrameType* FrameTypeAt(int index);

// Fills a type combo box with the four types, and a length combo box with "0" to "8".
void FillTypeCombo(QComboBox& combo);
void FillLengthCombo(QComboBox& combo);
