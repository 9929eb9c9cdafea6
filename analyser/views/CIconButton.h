#pragma once
// A push button that paints its own face: the desktop's button face and frame, an icon of the
// program's resources at the left and the caption beside it, with its own pressed, disabled
// (embossed) and focused looks and the underline of the caption's mnemonic. A press ends as soon
// as the pointer is dragged out of the button.

#include <QColor>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>

class QIcon;
class QMouseEvent;
class QPainter;

class CIconButton : public QPushButton {
    Q_OBJECT
public:
    // What DrawItem is asked to draw (the draw record's item state).
    enum ItemState : unsigned {
        ODS_SELECTED = 0x0001, // pressed
        ODS_DISABLED = 0x0004,
        ODS_FOCUS = 0x0010,
    };

    // Icon size of the desktop's large icons (32 x 32), no icon, the desktop's button text
    // colour as it is now.
    explicit CIconButton(QWidget* parent = nullptr);
    ~CIconButton() override;

    // Stores the icon's resource id (its low 16 bits are used; 0 = no icon). No repaint.
    void SetIcon(unsigned iconId) { m_iconId = iconId; }
    // Stores the size the icon is drawn at. No repaint.
    void SetIconSize(int cx, int cy) { m_iconSize = QSize(cx, cy); }

    // Paints the whole face into `dc` over `rect` (which starts at 0,0) for `state`
    // (ItemState bits). The caption is the button's text.
    void DrawItem(QPainter& dc, const QRect& rect, unsigned state);

    // Removes the first "&" of `text` and returns the index it stood at; -1 (text unchanged)
    // when there is none.
    static int RemoveMnemonic(QString& text);

    QSize m_iconSize;
    unsigned m_iconId = 0;
    QColor m_textColor;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Leaving the button while pressed ends the press: a later move back in does not press it
    // again, and the release sends no click.
    void OnMouseMove(QMouseEvent* event);

private:
    unsigned CurrentState() const;
    void DrawFace(QPainter& dc, const QRect& rect, bool pushed) const;
    void DrawDisabledText(QPainter& dc, QPoint at, const QString& text) const;
    void DrawDisabledIcon(QPainter& dc, QPoint at, const QIcon& icon) const;
    void DrawFocus(QPainter& dc, const QRect& rect) const;
    void DrawSunkenOutline(QPainter& dc, const QRect& rect) const;

    bool m_pressEnded = false; // the pointer left the pressed button: ignore it until released
};
