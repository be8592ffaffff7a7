// The web pop-up: the keys a page keeps for itself never close it, and it
// does nothing before it has a window.
#include <gtest/gtest.h>

#include "VirtualKeys.h"

#include "Global.h"
#include "HtmlBrower.h"
#include "PageTestSupport.h"

namespace {

// Checks CHtml, the web pop-up, first as a bare object and then inside a PageRig page. Without a
// window, Navigate must create neither a browser nor a handle. With one, the page shows the
// pop-up, keys go to its browser, and WM_CLOSE at the end proves that it can still be hidden.
TEST(HtmlTest, NavigateBeforeTheWindowExistsDoesNothing)
{
    CHtml popUp;
    popUp.Navigate(u"http://www.jolvo.example/flash/60001.aspx");
    EXPECT_EQ(popUp.GetBrowser(), nullptr);
    EXPECT_EQ(popUp.GetSafeHwnd(), nullptr);
}

TEST(HtmlTest, ThePageKeysNeitherCloseThePopUpNorPressItsButtons)
{
    PageRig rig;
    CHtml& popUp = rig.page->GetWebPopUp();
    rig.page->ShowWebPopUp(u"http://www.jolvo.example/flash/60003.aspx");
    WindowTesting::ProcessPendingMessages();
    ASSERT_TRUE(popUp.IsWindowVisible());
    ASSERT_NE(popUp.GetBrowser(), nullptr);
    EXPECT_EQ(popUp.GetBrowser()->GetAddress(), CString(u"http://www.jolvo.example/flash/60003.aspx"));
    EXPECT_EQ(popUp.GetDlgItem(int(kHtmlBrowserId)), popUp.GetBrowser());
    EXPECT_EQ(popUp.GetBrowser()->GetErrURL(), CGlobal::instance().GetWebBaseAddress());

    const struct {
        const char* name;
        UINT key;
    } keys[] = {{"escape", VK_ESCAPE}, {"space", VK_SPACE}, {"F4", VK_F4}, {"F5", 0x74}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        // The focus returns to the browser before each key, so a key that moved it cannot change
        // where the next one lands.
        popUp.GetBrowser()->SetFocus();
        WindowTesting::InjectKey(k.key);
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(popUp.IsWindowVisible());
    }

    // Its close box still hides it.
    popUp.SendMessage(WM_CLOSE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(popUp.IsWindowVisible());
}

} // namespace
