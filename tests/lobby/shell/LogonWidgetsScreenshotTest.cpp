// Pictures of the logon widgets for the project's documentation, written
// into JV_SCREENSHOT_DIR when run by hand with
// --gtest_also_run_disabled_tests: the skinned combo boxes on the logon
// dialog's pale panel, and the mode tabs with a box on their page.
#include <cstdlib>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "CSkinAttribute.h"
#include "FilePaths.h"
#include "LogonWidgetParent.h"
#include "TabCtrlLogon.h"
#include "XPComboBox.h"

namespace {

void Save(const QImage& image, const char* name)
{
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    ASSERT_NE(folder, nullptr) << "JV_SCREENSHOT_DIR names the folder for the pictures";
    const std::string file = std::string(folder) + "/" + name;
    EXPECT_TRUE(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(QString::fromStdString(file)));
}

void FillBox(CXPComboBox& box, CWnd& parent, UINT id, DWORD style, const RECT& rect,
             std::initializer_list<const char16_t*> entries)
{
    box.SetImage(GetProgramFolder() + u"Skin/Hall/sin.png", 0xFFFFFF);
    ASSERT_TRUE(box.Create(style | WS_VISIBLE | WS_VSCROLL, rect, &parent, id));
    box.SetFont(CSkinAttribute::GetDefaultFont());
    for (const char16_t* entry : entries)
        box.AddString(entry);
    box.SetCurSel(0);
}

TEST(LogonWidgetsScreenshot, DISABLED_ComboBoxes)
{
    FrameStandIn panel;
    panel.fill = 0xFFF0F0;
    ASSERT_TRUE(panel.CreateFrame(Rect(0, 0, 240, 108)));
    CXPComboBox servers, account, id;
    FillBox(servers, panel, 1003, CBS_DROPDOWNLIST, Rect(16, 14, 224, 38), {u"电信一区 · 华东", u"网通二区 · 华北"});
    FillBox(account, panel, 1004, CBS_DROPDOWN, Rect(16, 44, 224, 68), {u"jolvo_player", u"星河漫步"});
    FillBox(id, panel, 1033, CBS_DROPDOWN, Rect(16, 74, 224, 98), {u"10086321"});
    WindowTesting::ProcessPendingMessages();
    Save(WindowTesting::CaptureWindow(panel), "combo-box.png");
    panel.DestroyWindow();
}

TEST(LogonWidgetsScreenshot, DISABLED_LogonModeTab)
{
    FrameStandIn dialog;
    ASSERT_TRUE(dialog.CreateFrame(Rect(0, 0, 300, 128)));
    // Controls made first lie above the ones made after them, as in a
    // dialog template: the box on the page comes before the tabs.
    CXPComboBox account;
    FillBox(account, dialog, 1004, CBS_DROPDOWN, Rect(40, 50, 260, 74), {u"jolvo_player"});
    CTabCtrlLogon tab;
    dialog.fill = tab.BackgroundColour();
    ASSERT_TRUE(tab.Create(WS_VISIBLE, Rect(10, 8, 290, 120), &dialog, 1016));
    tab.SetFont(CSkinAttribute::GetDefaultFont());
    tab.InsertItem(0, u"帐号登录");
    tab.InsertItem(1, u"ＩＤ登录");
    CRect client;
    tab.GetClientRect(&client);
    const int width = client.Height() / 2 + 35;
    tab.SetMinTabWidth(width);
    tab.SetItemSize(CSize(width, 20));
    WindowTesting::ProcessPendingMessages();
    Save(WindowTesting::CaptureWindow(dialog), "logon-mode-tab.png");
    dialog.DestroyWindow();
}

}
