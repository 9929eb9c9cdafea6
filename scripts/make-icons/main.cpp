/*
 * Draws a set of 32 by 32 icons with QPainter and saves them as numbered PNG files in the folder
 * given as the first argument. square() makes a rounded background that arrow() can paint over,
 * while plug() and appIcon() draw complete pictures. main() combines these pieces and picks the
 * colours and file names. The folder has to exist beforehand, since QImage::save creates none.
 */
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

static QImage square(QColor fill, QColor edge) {
    QImage img(32, 32, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is cleared first; the corners outside the
    // rounded square stay transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, fill.lighter(130));
    g.setColorAt(1, fill.darker(115));
    p.setBrush(g);
    p.setPen(QPen(edge, 1.5));
    // The 1.5 wide outline is centred on the rectangle's edge and so covers 0.75 to 31.25, which
    // keeps it inside the image.
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 7, 7);
    return img;
}

// Paints over the caller's image. The painter ends when the function returns, so a second arrow
// can open its own on the same image.
static void arrow(QImage& img, bool left, bool upper, QColor c) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.darker(160), 1));
    p.setBrush(c);
    // The head reaches 6 to either side of y, so the upper arrow spans 4 to 16 and the lower one
    // 16 to 28, and both fit on one square.
    double y = upper ? 10 : 22;
    QPolygonF poly;
    if (left) {
        poly << QPointF(5, y) << QPointF(14, y - 6) << QPointF(14, y - 2.5) << QPointF(27, y - 2.5)
             << QPointF(27, y + 2.5) << QPointF(14, y + 2.5) << QPointF(14, y + 6);
    } else {
        // The left arrow mirrored about x = 16: its tip at 5 becomes 27, its head's base at 14
        // becomes 18.
        poly << QPointF(27, y) << QPointF(18, y - 6) << QPointF(18, y - 2.5) << QPointF(5, y - 2.5)
             << QPointF(5, y + 2.5) << QPointF(18, y + 2.5) << QPointF(18, y + 6);
    }
    p.drawPolygon(poly);
}

static QImage plug(bool struck) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor body(70, 80, 95);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 175));
    p.drawRect(QRectF(10, 3, 3, 8));
    p.drawRect(QRectF(19, 3, 3, 8));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(7, 10, 18, 10), 2, 2);
    // The neck narrows from 12 wide at the body to 4 wide at y = 25, where the cord takes over.
    QPainterPath neck;
    neck.moveTo(10, 20);
    neck.lineTo(22, 20);
    neck.lineTo(18, 25);
    neck.lineTo(14, 25);
    neck.closeSubpath();
    p.drawPath(neck);
    p.setPen(QPen(body, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 25), QPointF(16, 30));
    // Drawn last so that the red stroke lies over the plug.
    if (struck) {
        p.setPen(QPen(QColor(220, 20, 20), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(28, 28));
    }
    return img;
}

static QImage appIcon() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, QColor(40, 110, 200));
    g.setColorAt(1, QColor(20, 50, 120));
    p.setBrush(g);
    p.setPen(QPen(QColor(15, 35, 80), 1.5));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    p.setPen(QPen(Qt::white, 2.2));
    QPainterPath wave;
    wave.moveTo(4, 21);
    wave.lineTo(9, 21);
    wave.lineTo(9, 15);
    wave.lineTo(14, 15);
    wave.lineTo(14, 21);
    wave.lineTo(18, 21);
    wave.lineTo(18, 15);
    wave.lineTo(23, 15);
    wave.lineTo(23, 21);
    wave.lineTo(28, 21);
    // The gradient brush is still set, and drawPath would fill the open wave with it.
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    p.setPen(QPen(QColor(255, 210, 60), 2.2));
    p.drawLine(QPointF(9, 6), QPointF(16, 12));
    p.drawLine(QPointF(16, 12), QPointF(23, 6));
    return img;
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argv[1];
    QColor green(60, 190, 70), greenEdge(30, 110, 35), grey(160, 160, 160), greyEdge(100, 100, 100),
        red(215, 45, 40), redEdge(130, 20, 20), blue(40, 90, 230), yellow(255, 225, 40);
    square(green, greenEdge).save(out + "/337.png");
    square(grey, greyEdge).save(out + "/338.png");
    square(red, redEdge).save(out + "/339.png");
    // Builds one square with up to two arrows: rx adds the upper one pointing left, tx the lower
    // one pointing right. The arrows go on before the save, so 342.png, with both flags set, holds
    // both.
    auto make = [&](QColor f, QColor e, QColor a, bool rx, bool tx, const char* n) {
        QImage img = square(f, e);
        if (rx)
            arrow(img, true, true, a);
        if (tx)
            arrow(img, false, false, a);
        img.save(out + "/" + n);
    };
    make(red, redEdge, yellow, true, false, "340.png");
    make(red, redEdge, yellow, false, true, "341.png");
    make(red, redEdge, yellow, true, true, "342.png");
    make(green, greenEdge, blue, true, false, "343.png");
    make(green, greenEdge, blue, false, true, "344.png");
    make(green, greenEdge, blue, true, true, "345.png");
    plug(false).save(out + "/324.png");
    plug(true).save(out + "/325.png");
    appIcon().save(out + "/128.png");
    return 0;
}
