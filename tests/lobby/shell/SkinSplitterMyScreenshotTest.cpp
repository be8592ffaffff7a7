// The splitter bar as the player sees it, between the server tree and the
// plaza page. Disabled in the normal run; run it by hand with
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*' and
// JV_SCREENSHOT_DIR set to save splitter.png there (for the project's
// documentation).
#include <cstdlib>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "Global.h"

#include "SkinSplitterAttributeMy.h"
#include "SkinSplitterMy.h"
#include "WindowTestSupport.h"

namespace {

// A frame stand-in with a server tree on the left and the plaza page's
// background on the right.
class TreeAndPage : public FrameStandIn {
public:
    static constexpr int kTreeWidth = 168;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(0xcf, 0xea, 0xff));
        dc.FillSolidRect(0, 0, kTreeWidth, client.Height(), RGB(0xf7, 0xfa, 0xfd));
        dc.FillSolidRect(0, 0, kTreeWidth, 26, RGB(0x21, 0x4d, 0x86));
        dc.SetBkMode(TRANSPARENT);
        CFont font;
        font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"宋体");
        CFont* old = dc.SelectObject(&font);
        dc.SetTextColor(RGB(0xfb, 0xfd, 0xff));
        dc.TextOut(10, 7, CString(u"游戏列表"));
        const WCHAR* rows[] = {u"▾ 扑克游戏", u"    斗牛", u"    梭哈", u"    二八杠", u"▾ 休闲游戏",
                               u"    麻将", u"    转盘", u"    宝石"};
        int y = 36;
        for (const WCHAR* row : rows) {
            dc.SetTextColor(RGB(0x1f, 0x2a, 0x36));
            dc.TextOut(10, y, CString(row));
            y += 22;
        }
        dc.SelectObject(old);
    }
};

TEST(SplitterScreenshotTest, DISABLED_BarBetweenTreeAndPage)
{
    g_SkinSplitterAttribute.LoadSkinOption();
    TreeAndPage frame;
    ASSERT_TRUE(frame.CreateFrame(Rect(0, 0, 300, 220)));
    CSkinSplitterMy bar(true);
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                           Rect(TreeAndPage::kTreeWidth, 0, TreeAndPage::kTreeWidth + 8, 220), &frame, 1031));
    ASSERT_TRUE(bar.ShowButton(CGlobal::instance().GetGameSkinPath(u"Hall") + u"SplitBtnLeft.bmp"));
    WindowTesting::ProcessPendingMessages();

    const QImage shot = WindowTesting::CaptureWindow(frame.m_hWnd);
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR")) {
        const std::string file = std::string(folder) + "/splitter.png";
        EXPECT_TRUE(shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .save(QString::fromStdString(file)));
    }
    bar.DestroyWindow();
    frame.DestroyWindow();
}

}
