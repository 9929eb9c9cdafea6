#include "platform/dialog/DigitsOnlyFilter.h"

#include <QKeyEvent>

#include <algorithm>

namespace platform {

DigitsOnlyFilter::DigitsOnlyFilter(QObject* edit) : QObject(edit) {
    edit->installEventFilter(this);
}

bool DigitsOnlyFilter::typesNonDigit(const QKeyEvent& key) {
    const QString text = key.text();
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar ch) { return ch.isPrint() && (ch < u'0' || ch > u'9'); });
}

bool DigitsOnlyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && typesNonDigit(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
