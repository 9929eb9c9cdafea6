#pragma once
// What a widget that paints its own texts tells assistive technology, as Qt's own widgets tell
// theirs: its role, its name (the text it shows) and, for parts painted inside it that read as
// children of their own (the panes of a status bar), their names and places. The texts are asked
// for when a reader wants them, so keeping them current costs nothing while nobody listens.

#include <QAccessible>
#include <QRect>
#include <QString>

class QWidget;

namespace platform {

class PaintedText {
public:
    // Makes the accessible interfaces of every widget that implements this known to Qt.
    PaintedText();
    virtual ~PaintedText();
    PaintedText(const PaintedText&) = delete;
    PaintedText& operator=(const PaintedText&) = delete;

    virtual QAccessible::Role AccessibleRole() const = 0;
    virtual QString AccessibleName() const = 0;
    // Empty: the widget's tool tip, as for Qt's widgets.
    virtual QString AccessibleDescription() const { return {}; }

    // Painted parts, in reading order.
    virtual int AccessiblePartCount() const { return 0; }
    virtual QString AccessiblePartName(int /*part*/) const { return {}; }
    virtual QString AccessiblePartDescription(int /*part*/) const { return {}; }
    // In the widget's own coordinates.
    virtual QRect AccessiblePartRect(int /*part*/) const { return {}; }

    // Tells a listening reader that the name of `widget` (or of its part `part`) changed; does
    // nothing while no reader listens.
    static void NotifyNameChanged(QWidget* widget, int part = -1);

protected:
    // Whether a reader listens for the events of `widget`: asking for an event's interface
    // creates it, which is not worth it while nobody listens.
    static bool ReaderListens(const QWidget* widget);
};

} // namespace platform
