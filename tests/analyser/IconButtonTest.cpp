// The icon button's faces, drawn into images and read pixel by pixel, and its drag-out rule.
#include "analyser/views/CIconButton.h"
#include "resources/ResourceIcons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// On this 100 by 40 face a 32-pixel icon has its top at (40 - 32 + 1) / 2 = 4, and the expected
// positions below are worked out from these numbers.
constexpr int kW = 100;
constexpr int kH = 40;
constexpr int kPlug = 324;

class IconButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button.resize(kW, kH);
        button.setText("Connect");
        button.SetIcon(kPlug);
        button.SetIconSize(32, 32);
        // Converted to ARGB32, the format Face draws into, so that pixels compare as exact QRgb
        // values.
        plug = resources::LoadIcon(kPlug).pixmap(32, 32).toImage().convertToFormat(
            QImage::Format_ARGB32);
        // PlugAt walks the whole of this image at a fixed offset in the face, so a size other than
        // 32 by 32 would upset the positions. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_EQ(plug.size(), QSize(32, 32));
    }

    QImage Face(unsigned state) {
        QImage image(button.size(), QImage::Format_ARGB32);
        // Magenta shows where DrawItem painted nothing. Its qGray is 127, so the searches for
        // pixels darker than 100 do not take an unpainted pixel for caption.
        image.fill(Qt::magenta);
        QPainter dc(&image);
        button.DrawItem(dc, button.rect(), state);
        return image;
    }
    QColor Colour(QPalette::ColorRole role) const { return button.palette().color(role); }
    int TextWidth(const QString& text) const {
        return QFontMetrics(button.font()).horizontalAdvance(text);
    }
    int TextHeight() const { return QFontMetrics(button.font()).height(); }

    // Whether every opaque pixel of the plug stands at `at` in `face` (as `colour`, when given,
    // for the dark pixels a monochrome copy keeps).
    bool PlugAt(const QImage& face, QPoint at, std::optional<QColor> colour = {}) const {
        int checked = 0;
        for (int y = 0; y < plug.height(); ++y) {
            for (int x = 0; x < plug.width(); ++x) {
                const QRgb px = plug.pixel(x, y);
                // Partly transparent pixels blend with the background and have no exact expected
                // value. With a colour given, the light pixels (grey 128 and up) are left out too.
                if (qAlpha(px) != 255 || (colour && qGray(px) >= 128)) {
                    continue;
                }
                const QRgb want = colour ? colour->rgb() : px;
                if (face.pixel(at.x() + x, at.y() + y) != want) {
                    return false;
                }
                ++checked;
            }
        }
        // An icon that is empty or almost wholly transparent would otherwise match anywhere, as no
        // pixel could contradict it.
        return checked > 50;
    }

    // Columns of the pixels darker than `gray` inside `area`: first and last; (-1, -1) if none.
    static std::pair<int, int> DarkColumns(const QImage& face, QRect area, int gray) {
        // -1 marks a span without a hit, which is why the first hit replaces it instead of going
        // through std::min.
        std::pair<int, int> span{-1, -1};
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(face.pixel(x, y)) < gray) {
                    span.first = span.first < 0 ? x : std::min(span.first, x);
                    span.second = std::max(span.second, x);
                }
            }
        }
        return span;
    }

    // Counts exact matches, opaque alpha included, so the softened edge pixels of antialiased text
    // do not count.
    static int CountOnRow(const QImage& face, int y, QColor colour) {
        int count = 0;
        for (int x = 0; x < face.width(); ++x) {
            count += face.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
        return count;
    }

    // googletest builds a new fixture for each test, so a test may change caption, icon and size
    // without affecting the next.
    CIconButton button;
    QImage plug;
};

TEST_F(IconButtonTest, EnabledFaceHasTheIconAtTheLeftAndTheCaptionBesideIt) {
    const QImage face = Face(0);
    EXPECT_TRUE(PlugAt(face, QPoint(6, (kH - 32 + 1) / 2)));
    const int tw = TextWidth("Connect");
    // The caption is centred in the 68 pixels right of the icon, around column 66. For a caption
    // 50 wide, px is 34 - 25 + 32 = 41.
    const int px = (kW - 32) / 2 - tw / 2 + 32;
    // The search covers columns 39 to 93 and rows 6 to 33. It starts right of the icon, whose last
    // column is 37, and stays clear of the edges of the face.
    const auto [first, last] = DarkColumns(face, QRect(39, 6, kW - 45, kH - 12), 100);
    // One pixel of play on both sides allows for glyphs that do not fill their advance width
    // exactly or spill over it.
    EXPECT_GE(first, px - 1);
    EXPECT_LE(last, px + tw + 1);
    EXPECT_GT(last - first, tw / 2) << "the caption is drawn";
}

TEST_F(IconButtonTest, LayoutWithoutIconOrWithoutCaption) {
    // Icon 0 means no icon: the caption is then centred around column 50 rather than 66.
    button.SetIcon(0);
    const int tw = TextWidth("Connect");
    const auto [first, last] = DarkColumns(Face(0), QRect(3, 6, kW - 6, kH - 12), 100);
    EXPECT_GE(first, kW / 2 - tw / 2 - 1) << "centred in the whole face";
    EXPECT_LE(last, kW / 2 - tw / 2 + tw + 1);

    button.SetIcon(kPlug);
    button.setText("");
    EXPECT_TRUE(PlugAt(Face(0), QPoint((kW - 32) / 2, (kH - 32) / 2))) << "centred icon";

    // With size 0 the layout puts the icon's corner at the centre of the face, (50, 40), yet draws
    // 32 pixels from there. On the 40-pixel face it would fall below the bottom, so the height is
    // doubled first.
    button.resize(kW, 2 * kH);
    button.SetIconSize(0, 0);
    EXPECT_TRUE(PlugAt(Face(0), QPoint(kW / 2, kH))) << "a size of 0 draws the icon at 32 pixels";
}

TEST_F(IconButtonTest, DisabledFaceIsEmbossedWithAMonochromeIcon) {
    const QImage face = Face(CIconButton::ODS_DISABLED);
    EXPECT_TRUE(PlugAt(face, QPoint(6, 4), Colour(QPalette::Dark)));
    // Row 20 runs through the middle of both icon and caption.
    EXPECT_GT(CountOnRow(face, 20, Colour(QPalette::Light)), 0) << "the highlight of the emboss";
    const int darkest = qGray(Colour(QPalette::Dark).rgb());
    // Dark is the darkest colour an embossed face may use inside the edges; the margin of 2 grey
    // levels absorbs rounding. A first column of -1 means that no darker pixel was found.
    EXPECT_EQ(DarkColumns(face, QRect(4, 4, kW - 8, kH - 8), darkest - 2).first, -1)
        << "nothing in the caption's or the icon's own colours";
}

TEST_F(IconButtonTest, PressedFaceMovesByOnePixelInsideTheSunkenOutline) {
    const QImage face = Face(CIconButton::ODS_SELECTED);
    // The enabled face has the icon at (6, 4); pressing shifts it right and down by one.
    EXPECT_TRUE(PlugAt(face, QPoint(7, 5)));
    const QRgb dark = Colour(QPalette::Shadow).rgb();
    const QRgb light = Colour(QPalette::Light).rgb();
    EXPECT_EQ(face.pixel(0, kH / 2), dark);
    EXPECT_EQ(face.pixel(kW / 2, 0), dark);
    EXPECT_EQ(face.pixel(kW - 1, kH / 2), light);
    EXPECT_EQ(face.pixel(kW / 2, kH - 1), light);
    // The dark left line and the light bottom line meet in this corner, so the pixel shows which
    // of them wins there.
    EXPECT_EQ(face.pixel(0, kH - 1), dark) << "the dark line's first point";
}

TEST_F(IconButtonTest, FocusedFaceIsFramedInTheDarkShadowColour) {
    const QImage face = Face(CIconButton::ODS_FOCUS);
    const QRgb dark = Colour(QPalette::Shadow).rgb();
    for (const QPoint at :
         {QPoint(0, kH / 2), QPoint(kW - 1, kH / 2), QPoint(kW / 2, 0), QPoint(kW / 2, kH - 1)}) {
        EXPECT_EQ(face.pixel(at), dark) << at.x() << "," << at.y();
    }
    // Column 2 must be free of the frame's colour, which limits the frame to two pixels at the
    // sides.
    EXPECT_NE(face.pixel(2, kH / 2), dark);
}

TEST_F(IconButtonTest, MnemonicUnderlineSpansItsCharacterWhileEnabled) {
    struct Case {
        const char* caption;
        unsigned state;
        int underlined; // pixels of the caption's colour on the row below the text
    };
    const int cw = TextWidth("C");
    // The underline is as wide as the character after the ampersand. A trailing ampersand has no
    // such character and gives none, and the disabled face puts nothing on this row in the
    // caption's own colour.
    const Case cases[] = {
        {"&Connect", 0, cw},
        {"&Connect", CIconButton::ODS_DISABLED, 0},
        {"Connect", 0, 0},
        {"Connect&", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        button.setText(c.caption);
        const QImage face = Face(c.state);
        // The first row below the text box: with a text height of 15 the text fills rows 13 to 27
        // and y is 20 - 7 + 15 = 28. That row also crosses the icon, so a count of 0 requires that
        // the icon has no pixel of the caption's colour there.
        const int y = kH / 2 - TextHeight() / 2 + TextHeight();
        EXPECT_EQ(CountOnRow(face, y, button.m_textColor), c.underlined);
    }
}

TEST_F(IconButtonTest, PaintsTheFaceOfItsOwnState) {
    struct Case {
        const char* name;
        std::function<void(CIconButton&)> set;
        unsigned state;
    };
    const Case cases[] = {
        {"enabled", [](CIconButton&) {}, 0},
        {"disabled", [](CIconButton& b) { b.setEnabled(false); }, CIconButton::ODS_DISABLED},
        {"pressed", [](CIconButton& b) { b.setDown(true); }, CIconButton::ODS_SELECTED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button per case keeps the disabled state of one case from reaching the next.
        CIconButton shown;
        shown.resize(kW, kH);
        shown.setText("Connect");
        shown.SetIcon(kPlug);
        c.set(shown);
        QImage expected(kW, kH, QImage::Format_ARGB32);
        // grab() renders the window background beneath the widget, so the expected image starts
        // from the same colour instead of the magenta that Face uses.
        expected.fill(shown.palette().color(QPalette::Window));
        QPainter dc(&expected);
        shown.DrawItem(dc, QRect(0, 0, kW, kH), c.state);
        dc.end();
        // The grabbed image comes from the button's own paint handling, so equality shows that it
        // derived the state flags from isEnabled() and isDown() and passed its whole rectangle.
        EXPECT_EQ(shown.grab().toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
}

TEST(IconButtonStatics, RemoveMnemonicTakesOutTheFirstAmpersand) {
    // One ampersand goes per call: "A&&B" gives index 1 and keeps the second as "A&B". Without an
    // ampersand the index is -1 and the text stays as it was.
    const std::tuple<QString, int, QString> cases[] = {
        {"Connect", -1, "Connect"}, {"&Connect", 0, "Connect"}, {"Con&nect", 3, "Connect"},
        {"Connect&", 7, "Connect"}, {"A&&B", 1, "A&B"},         {"", -1, ""},
    };
    for (const auto& [text, index, rest] : cases) {
        // RemoveMnemonic edits its argument in place, so it gets a copy of the constant case.
        QString t = text;
        EXPECT_EQ(CIconButton::RemoveMnemonic(t), index) << text.toStdString();
        EXPECT_EQ(t, rest);
    }
}

void SendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // Qt's convention for mouse events: a move has no causing button, just the held ones, and a
    // release lists the buttons still held afterwards. sendEvent delivers at once, so callers can
    // check the button right after the call.
    QMouseEvent event(type, at, target.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

TEST_F(IconButtonTest, DraggingOutEndsThePressForGood) {
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    const QPoint inside(10, 10);
    SendMouse(button, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_TRUE(button.isDown());
    // The face covers columns 0 to 99, so x = 100 is the first position outside.
    SendMouse(button, QEvent::MouseMove, QPoint(kW, 10), Qt::LeftButton);
    EXPECT_FALSE(button.isDown()) << "the right edge lies outside";
    // A plain QAbstractButton would go down again here while the mouse button is still held; this
    // one must not, and the release inside then brings no click.
    SendMouse(button, QEvent::MouseMove, inside, Qt::LeftButton);
    EXPECT_FALSE(button.isDown()) << "coming back does not press it again";
    SendMouse(button, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_EQ(clicks, 0);

    // A new press works normally again, and (99, 39), the last pixel inside, does not end it.
    SendMouse(button, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    SendMouse(button, QEvent::MouseMove, QPoint(kW - 1, kH - 1), Qt::LeftButton);
    EXPECT_TRUE(button.isDown());
    SendMouse(button, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_EQ(clicks, 1) << "a press that stays inside clicks";
}

} // namespace
