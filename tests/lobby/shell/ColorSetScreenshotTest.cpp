// The popup as the player sees it: translucent over the frame. With
// JV_SCREENSHOT_DIR set, the composed picture is also saved there as
// colour-scheme-popup.png (for the project's documentation).
#include <cstdlib>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "ColorSet.h"
#include "WindowTestSupport.h"

namespace {

TEST(ColorSetScreenshotTest, PopupShowsTheFrameThroughItsPanel)
{
    FrameStandIn frame;
    ASSERT_TRUE(frame.CreateFrame(Rect(0, 0, 1024, 720)));
    WindowTesting::ProcessPendingMessages();
    CColorSet popup(&frame);
    ASSERT_TRUE(popup.Create(kColorSetTemplate, &frame));
    popup.MoveWindow(1024 - 180, 40, 140, 100);
    popup.ShowWindow(SW_SHOW);
    popup.SetActiveWindow();
    popup.ColourSlider().SetPos(30);
    popup.SaturationSlider().SetPos(60);
    popup.BrightnessSlider().SetPos(90);
    WindowTesting::ProcessPendingMessages();

    const RECT area{1024 - 200, 20, 1024 - 20, 160};
    const QImage screen = WindowTesting::CaptureScreen(area);
    ASSERT_EQ(screen.size(), QSize(180, 140));

    // Inside the panel, the frame shows through by 55 of 255.
    const QImage panel = WindowTesting::CaptureWindow(popup);
    const QPoint inside(70, 6);
    const QRgb own = panel.pixel(inside);
    const QRgb shown = screen.pixel(inside + QPoint(20, 20));
    const auto blend = [](int top, int under) { return (top * 200 + under * 55) / 255; };
    EXPECT_NEAR(qRed(shown), blend(qRed(own), GetRValue(frame.fill)), 2);
    EXPECT_NEAR(qBlue(shown), blend(qBlue(own), GetBValue(frame.fill)), 2);
    // Outside it, the frame alone.
    EXPECT_EQ(ColourOf(screen.pixel(5, 5)), frame.fill);

    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR")) {
        const std::string file = std::string(folder) + "/colour-scheme-popup.png";
        EXPECT_TRUE(screen.scaled(screen.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .save(QString::fromStdString(file)));
    }
    popup.DestroyWindow();
    frame.DestroyWindow();
}

}
