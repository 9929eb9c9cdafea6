// A static whose text holds a tab draws what follows the tab at the next stop of eight average
// character widths, as a static control expands tabs.
#include "platform/dialog/TabbedLabel.h"
#include "platform/dialog/DialogBuilder.h"

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace platform;

namespace {

// The leftmost column of the label's picture with a pixel well away from its background.
std::optional<int> FirstInkColumn(QLabel& label) {
    const QImage image = label.grab().toImage();
    const int background = qGray(image.pixel(0, 0));
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (std::abs(qGray(image.pixel(x, y)) - background) > 64) {
                return x;
            }
        }
    }
    return std::nullopt;
}

TEST(TabbedLabel, TextBehindATabStartsAtTheNextStopOfEightAverageCharacters) {
    const DialogTemplate dialog{1,
                                "Tabs",
                                "MS Shell Dlg",
                                9,
                                {200, 40},
                                {},
                                {{IDC_STATIC, ControlKind::Static, "\t=", {0, 0, 150, 8}},
                                 {2, ControlKind::Static, "\t\t=", {0, 10, 150, 8}},
                                 {3, ControlKind::Static, "=", {0, 20, 150, 8}}}};
    QWidget surface;
    const DialogControls controls = DialogBuilder(dialog).build(surface);

    auto* oneTab = qobject_cast<TabbedLabel*>(controls.all()[0]);
    auto* twoTabs = qobject_cast<TabbedLabel*>(controls.all()[1]);
    ASSERT_NE(oneTab, nullptr);
    ASSERT_NE(twoTabs, nullptr);
    EXPECT_EQ(qobject_cast<TabbedLabel*>(controls.all()[2]), nullptr) << "no tab: a plain label";
    EXPECT_EQ(oneTab->text(), "\t=");

    const int stop = static_cast<int>(oneTab->tabStopDistance());
    EXPECT_EQ(stop, 8 * oneTab->fontMetrics().averageCharWidth());
    const int slack = oneTab->fontMetrics().averageCharWidth();
    const auto one = FirstInkColumn(*oneTab);
    const auto two = FirstInkColumn(*twoTabs);
    ASSERT_TRUE(one && two);
    EXPECT_GE(*one, stop);
    EXPECT_LT(*one, stop + slack);
    EXPECT_GE(*two, 2 * stop);
    EXPECT_LT(*two, 2 * stop + slack);
}

} // namespace
