#pragma once
// The accessible interface of a widget that implements PaintedText: its texts come from the
// widget when asked; its painted parts come first among its children, its child widgets after.

#include "platform/accessible/PaintedText.h"

#include <QAccessibleWidget>

#include <vector>

namespace platform {

class PaintedTextAccessible : public QAccessibleWidget {
public:
    PaintedTextAccessible(QWidget* widget, QAccessible::Role role);

    // The factory Qt asks for an object's interface: one of these for a PaintedText widget, with
    // the value interface for a PaintedValue widget.
    static QAccessibleInterface* Create(const QString& key, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;

protected:
    // The part interfaces go with this one.
    ~PaintedTextAccessible() override;

private:
    // The widget as PaintedText; null once its destruction has begun.
    const PaintedText* Painted() const;
    int PartCount() const;
    QAccessibleInterface* Part(int part) const;

    mutable std::vector<QAccessible::Id> m_parts; // registered with Qt's cache, which owns them
};

} // namespace platform
