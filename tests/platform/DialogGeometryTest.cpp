// Dialog units become pixels through the template font's own metrics.
#include "platform/dialog/DialogBuilder.h"
#include "platform/dialog/DialogFont.h"
#include "platform/dialog/DialogUnits.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Base units worked out here from the font, apart from DialogUnits.
struct ExpectedUnits {
    double x;
    double y;
};

ExpectedUnits unitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const double average = metrics.horizontalAdvance(QStringLiteral(
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                           52.0;
    return {std::round(average), double(metrics.height())};
}

int px(int units, double base, int divisor) {
    return int(std::lround(units * base / divisor));
}

QFont desktopSans(int pointSize) {
    return QFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), pointSize);
}

DialogTemplate aboutLike(int pointSize) {
    return {100,
            "About",
            "MS Shell Dlg",
            pointSize,
            {239, 65},
            DialogStyle::Caption,
            {{1158,
              ControlKind::Static,
              "Vesk View, Ver 1.0.0.4",
              {42, 14, 114, 8},
              ControlStyle::NoPrefix},
             {1031, ControlKind::ComboBox, "", {39, 11, 181, 98}, ControlStyle::DropDownList}}};
}

} // namespace

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero) {
    EXPECT_EQ(DialogUnits::mulDiv(1, 6, 4), 2);   // 1.5
    EXPECT_EQ(DialogUnits::mulDiv(-1, 6, 4), -2); // -1.5
    EXPECT_EQ(DialogUnits::mulDiv(3, 13, 8), 5);  // 4.875
    EXPECT_EQ(DialogUnits::mulDiv(5, 13, 8), 8);  // 8.125
    EXPECT_EQ(DialogUnits::mulDiv(5, 1, 0), -1);
}

TEST(DialogUnits, ControlsLandOnThePixelsOfTheTemplateFont) {
    for (const int pointSize : {9, 14}) {
        SCOPED_TRACE(pointSize);
        QWidget surface;
        const DialogControls controls = DialogBuilder(aboutLike(pointSize)).build(surface);
        const ExpectedUnits units = unitsOf(desktopSans(pointSize));

        const QRect label = controls.widget(1158)->geometry();
        EXPECT_EQ(label, QRect(px(42, units.x, 4), px(14, units.y, 8), px(114, units.x, 4),
                               px(8, units.y, 8)));
        EXPECT_EQ(controls.pixelSize(), QSize(px(239, units.x, 4), px(65, units.y, 8)));
        EXPECT_EQ(QFontInfo(controls.widget(1158)->font()).family(),
                  QFontInfo(desktopSans(pointSize)).family());
    }
}

TEST(DialogUnits, ClosedComboBoxTakesItsNaturalHeight) {
    QWidget surface;
    const DialogControls controls = DialogBuilder(aboutLike(9)).build(surface);
    auto* combo = controls.control<QComboBox>(1031);
    ASSERT_NE(combo, nullptr);
    const ExpectedUnits units = unitsOf(desktopSans(9));
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(px(39, units.x, 4), px(11, units.y, 8)));
    EXPECT_EQ(combo->width(), px(181, units.x, 4));
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    EXPECT_LT(combo->height(), px(98, units.y, 8));
}

TEST(DialogFont, ArialResolvesToMetricCompatibleFont) {
    EXPECT_EQ(QFontInfo(DialogFont::resolve("Arial", 10)).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(QFont("Arial", 10)).family(), "Liberation Sans"); // painters too
    EXPECT_EQ(DialogFont::resolve("MS Shell Dlg", 9).pointSize(), 9);
}
