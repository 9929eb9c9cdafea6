#pragma once
// Font families that the system's templates and drawing code ask for, mapped to this desktop.
#include <QFont>
#include <QString>

namespace platform {

class DialogFont {
public:
    /// The font for a family name and point size. "MS Shell Dlg" and "MS Shell Dlg 2" give the
    /// desktop's general (sans) font family; every other family goes to Qt's font matching after
    /// installSubstitutions(), so "Arial" gives the metric-compatible Liberation Sans.
    static QFont resolve(const QString& family, int pointSize);

    /// Adds the family substitutions ("Arial" -> "Liberation Sans") to Qt's table; resolve()
    /// calls it, a program may call it at start for its painters. Idempotent; UI thread only.
    static void installSubstitutions();
};

} // namespace platform
