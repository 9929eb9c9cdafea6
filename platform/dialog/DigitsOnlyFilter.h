#pragma once
// Digits-only edits refuse typed keys other than 0-9 but, unlike a validator, let pasted or
// programmatic text through, so that text reaches the dialog's own checks.
#include <QObject>

class QKeyEvent;

namespace platform {

class DigitsOnlyFilter : public QObject {
    Q_OBJECT
public:
    /// Installs itself as event filter of edit, which owns it.
    explicit DigitsOnlyFilter(QObject* edit);

    /// Swallows a key press whose text holds a printable character other than 0-9; editing keys
    /// and shortcuts (paste included) pass.
    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Whether typing the key would enter a character other than 0-9.
    static bool typesNonDigit(const QKeyEvent& key);
};

} // namespace platform
