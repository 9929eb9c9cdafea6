#pragma once
// Decimal text of the dialogs' edits turned into a number as the C library's conversion does it.

#include <QString>

// Leading blanks, an optional sign, digits; 0 when there are none. Out-of-range values are held
// at the ends of int.
int DecimalTextToInt(const QString& text);
