#pragma once
// The controls DialogBuilder made for a template, looked up by their ids.
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <utility>
#include <vector>

namespace platform {

class DialogControls {
public:
    /// Appends a control in template order; the builder calls it. For an id used twice the
    /// first control wins lookups.
    void add(int id, QWidget* control);

    /// The control with this id; nullptr when there is none or it has been destroyed.
    QWidget* widget(int id) const;

    /// The control with this id as T (DDX_Control); nullptr when missing or of another type.
    template <class T> T* control(int id) const { return dynamic_cast<T*>(widget(id)); }

    /// The id the control was made for; IDC_STATIC (-1) for a widget that is not one.
    int idOf(const QWidget* control) const;

    /// Every control in template order (destroyed ones as nullptr).
    std::vector<QWidget*> all() const;

    /// The template's size in pixels, from the template font's dialog units.
    QSize pixelSize() const { return m_pixelSize; }
    void setPixelSize(QSize size) { m_pixelSize = size; }

private:
    std::vector<std::pair<int, QPointer<QWidget>>> m_controls;
    QSize m_pixelSize;
};

} // namespace platform
