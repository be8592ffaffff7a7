// The phone dialog as it is laid out and painted: its size, its topmost
// place, the code field's limit and the background under the prompt; and,
// run by hand, its picture for the project's documentation (with
// JV_SCREENSHOT_DIR naming docs/screenshots and the options
// --gtest_also_run_disabled_tests --gtest_filter='PhoneCheckLook.*').
#include <cstdlib>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "CEdit.h"
#include "CSkinImage.h"
#include "DialogConstants.h"
#include "Global.h"
#include "WindowStyles.h"
#include "WindowTesting.h"

#include "PhoneTestSupport.h"

namespace {

PhoneServiceContext NoService()
{
    // The steps below never press OK with a code, so nothing is sent.
    return {std::filesystem::temp_directory_path(), CString(u"http://127.0.0.1:1/none"), CString(u"demo")};
}

COLORREF ColourAt(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

TEST(PhoneCheckLook, TopmostBoxOfTheBackgroundsSizeWithAFourCharacterField)
{
    CrtSrand(SeedForPositions(false));
    RecordingPhoneCheck dialog(NoService());
    CRect window;
    DWORD exStyle = 0;
    UINT limit = 0;
    QImage painted;
    LoopScript script;
    script.Then([&] { return ActivePhoneDialog() == &dialog; },
                [&] {
                    dialog.GetWindowRect(&window);
                    exStyle = dialog.GetExStyle();
                    limit = static_cast<CEdit*>(dialog.GetDlgItem(kPhoneCodeEditId))->GetLimitText();
                    WindowTesting::ProcessPendingMessages();
                    painted = WindowTesting::CaptureWindow(dialog);
                    ClickButton(dialog, IDCANCEL);
                });
    script.giveUp = [&] { dialog.EndDialog(IDABORT); };
    script.Start();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    EXPECT_EQ(window.Width(), kPhoneCheckWidth);
    EXPECT_EQ(window.Height(), kPhoneCheckHeight);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0u);
    EXPECT_EQ(limit, UINT(kPhoneCodeLength));

    // Away from the texts and controls the window shows its background
    // picture unchanged.
    CSkinImage background;
    ASSERT_TRUE(background.SetLoadInfo(CGlobal::instance().GetGameSkinPath(u"Hall") + u"mess_bg.png", true));
    ASSERT_FALSE(background.IsNull());
    ASSERT_EQ(painted.size(), QSize(kPhoneCheckWidth, kPhoneCheckHeight));
    CDC probe;
    probe.CreateCompatibleDC(nullptr);
    CBitmap surface;
    surface.CreateCompatibleBitmap(&probe, kPhoneCheckWidth, kPhoneCheckHeight);
    CBitmap* old = probe.SelectObject(&surface);
    background.AlphaDrawImage(&probe, 0, 0, RGB(255, 0, 255));
    for (const POINT point : {POINT{4, 4}, POINT{150, 16}, POINT{8, 120}, POINT{280, 160}})
        EXPECT_EQ(ColourAt(painted, point.x, point.y), probe.GetPixel(point.x, point.y))
            << point.x << "," << point.y;
    probe.SelectObject(old);
}

TEST(PhoneCheckLook, DISABLED_SaveThePhoneDialog)
{
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    ASSERT_NE(folder, nullptr) << "JV_SCREENSHOT_DIR names the folder to save into";
    CrtSrand(SeedForPositions(false));
    RecordingPhoneCheck dialog(NoService());
    LoopScript script;
    script.Then([&] { return ActivePhoneDialog() == &dialog; },
                [&] {
                    TypeCode(dialog, u"8k3");
                    WindowTesting::ProcessPendingMessages();
                    const QImage picture = WindowTesting::CaptureWindow(dialog);
                    EXPECT_TRUE(picture.save(QString::fromStdString(std::string(folder) + "/phone-check.png")));
                    ClickButton(dialog, IDCANCEL);
                });
    script.giveUp = [&] { dialog.EndDialog(IDABORT); };
    script.Start();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
