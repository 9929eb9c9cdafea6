#pragma once
// Records the paints of the widgets it is installed on: how many each received and the area of
// each one's last paint, so that a test can tell what a change repainted.

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

#include <initializer_list>
#include <map>

namespace vesk::test {

class PaintRecorder : public QObject {
public:
    PaintRecorder() = default;
    // Watches each of `widgets` (null ones skipped) from now on.
    explicit PaintRecorder(std::initializer_list<QObject*> widgets) {
        for (QObject* widget : widgets) {
            Watch(widget);
        }
    }
    void Watch(QObject* widget) {
        if (widget != nullptr) {
            widget->installEventFilter(this);
        }
    }

    int Paints(const QObject* widget) const {
        const auto it = m_paints.find(widget);
        return it == m_paints.end() ? 0 : it->second;
    }
    QRegion LastRegion(const QObject* widget) const {
        const auto it = m_last.find(widget);
        return it == m_last.end() ? QRegion() : it->second;
    }
    void Clear() {
        m_paints.clear();
        m_last.clear();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++m_paints[watched];
            m_last[watched] = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    std::map<const QObject*, int> m_paints;
    std::map<const QObject*, QRegion> m_last;
};

} // namespace vesk::test
