#pragma once
// Hexadecimal text of the dialogs' edits turned into numbers, and text turned into the narrow
// form the device library takes. Free functions without state; user-interface thread only.

#include <QByteArray>
#include <QString>

#include <cstdint>

// Up to 8 hexadecimal digits, right-aligned: "7FF" is 0x7FF. Of a longer text the last 8
// characters count. Only the low byte of each character is examined; a character that is not a
// hexadecimal digit counts as the low four bits of its code. An empty text is 0.
uint32_t HexStrToUInt(const QString& text);

// '0' to '9', 'a' to 'f' and 'A' to 'F' to 0 to 15; every other character to 0.
uint8_t HexCharToNibble(char c);

// Index of the first character that is not one of "0" to "9" and "A" to "F" (the text the
// dialogs' hexadecimal fields accept; lower-case letters do not pass); -1 when there is none.
qsizetype FirstNonHexDigit(const QString& text);

// The text in the narrow (Latin-1) form, one byte per character; a character beyond Latin-1
// becomes '?'. The array's size is the converted length; it is followed by a terminating NUL.
QByteArray CStringToAnsi(const QString& text);
