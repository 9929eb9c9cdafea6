#pragma once
// A static control whose text holds tab characters: tabs stop every eight average character
// widths of its font, as a static control expands them, not at Qt's default distance.
#include <QLabel>

namespace platform {

class TabbedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TabbedLabel(const QString& text, QWidget* parent = nullptr);

    /// Eight average character widths of the label's font, in pixels.
    qreal tabStopDistance() const;

protected:
    /// Draws the plain text with the label's alignment, word wrap and colours.
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
