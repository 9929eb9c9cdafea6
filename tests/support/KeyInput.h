#pragma once
// Key presses sent straight to a widget, as the keyboard would deliver them.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace vesk::test {

inline void pressKey(QWidget* target, int key, const QString& text = {},
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Printable ASCII only: its key code is the upper-case character.
inline void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        pressKey(target, ch.toUpper().unicode(), QString(ch));
    }
}

} // namespace vesk::test
