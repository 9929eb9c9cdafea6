#include "platform/progress/ProgressControl.h"
#include "support/PaintRecorder.h"
#include "support/ProcessUntil.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <memory>

using platform::ProgressControl;
using vesk::test::PaintRecorder;
using vesk::test::ProcessUntil;

namespace {

class ProgressControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(300, 60);
        progress = new ProgressControl(window.get());
        progress->setGeometry(20, 20, 202, 18); // a well 200 wide
        progress->setRange(0, 2500);
    }

    // The control as it paints itself over a background of a colour it never uses.
    QImage Painted() const {
        QImage image(progress->size(), QImage::Format_RGB32);
        image.fill(kUnpainted);
        progress->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    static constexpr QRgb kUnpainted = 0xFF00FF;
    std::unique_ptr<QWidget> window;
    ProgressControl* progress = nullptr;
};

TEST_F(ProgressControlTest, PositionStaysWithinTheRange) {
    const struct {
        int minimum, maximum, position, value, maximumRead;
    } cases[] = {
        {0, 2500, 1250, 1250, 2500}, {0, 2500, -5, 0, 2500}, {0, 2500, 3000, 2500, 2500},
        {10, 20, 5, 10, 20},         {10, 5, 7, 10, 10}, // an upside-down range is empty
    };
    for (const auto& c : cases) {
        progress->setRange(c.minimum, c.maximum);
        progress->setValue(c.position);
        EXPECT_EQ(progress->value(), c.value) << c.position;
        EXPECT_EQ(progress->minimum(), c.minimum);
        EXPECT_EQ(progress->maximum(), c.maximumRead);
    }
    progress->setRange(0, 100);
    progress->setValue(100);
    progress->setRange(0, 50);
    EXPECT_EQ(progress->value(), 50) << "a narrower range takes the position in";
}

TEST_F(ProgressControlTest, PaintsEveryPixelAsEdgeFillOrWell) {
    EXPECT_TRUE(progress->testAttribute(Qt::WA_OpaquePaintEvent));
    progress->setValue(625); // a quarter: 50 of the 200 pixels
    const QImage image = Painted();
    const QPalette& pal = progress->palette();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_NE(image.pixel(x, y) & 0xFFFFFF, kUnpainted) << x << "," << y;
        }
    }
    EXPECT_EQ(image.pixel(0, 0), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(0, 17), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(201, 17), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(1, 8), pal.color(QPalette::Highlight).rgb());
    EXPECT_EQ(image.pixel(50, 8), pal.color(QPalette::Highlight).rgb());
    EXPECT_EQ(image.pixel(51, 8), pal.color(QPalette::Window).rgb());
    EXPECT_EQ(image.pixel(200, 8), pal.color(QPalette::Window).rgb());
}

TEST_F(ProgressControlTest, ANewPositionRepaintsTheChangedStripeAloneAndNothingBeneath) {
    window->show();
    PaintRecorder paints{progress, window.get()};
    ASSERT_TRUE(ProcessUntil([&] { return paints.Paints(progress) > 0; }));
    QCoreApplication::processEvents();
    const struct {
        int position;
        QRect painted;                         // empty: no paint
    } steps[] = {{12, {}},                     // below one pixel (12.5 positions)
                 {13, QRect(1, 1, 1, 16)},     // the first pixel
                 {1250, QRect(2, 1, 99, 16)},  // up to half
                 {1000, QRect(81, 1, 20, 16)}, // back by 20 pixels
                 {1005, {}}};                  // within the same pixel
    for (const auto& step : steps) {
        paints.Clear();
        progress->setValue(step.position);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.Paints(progress), step.painted.isEmpty() ? 0 : 1) << step.position;
        EXPECT_EQ(paints.LastRegion(progress).boundingRect(), step.painted) << step.position;
        EXPECT_EQ(paints.Paints(window.get()), 0) << step.position;
    }
}

// What a screen reader reads, as it reads Qt's own progress bar.
TEST_F(ProgressControlTest, ReadsAsAProgressBarWithItsValue) {
    progress->setValue(625);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(progress);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
    EXPECT_EQ(iface->text(QAccessible::Name), "25%");
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 625);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 2500);
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 25.0);
    progress->setValue(2500);
    EXPECT_EQ(value->currentValue().toInt(), 2500) << "kept current";
    EXPECT_EQ(iface->text(QAccessible::Name), "100%");
}

} // namespace
