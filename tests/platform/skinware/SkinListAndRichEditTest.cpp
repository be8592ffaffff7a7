// The skinned report list and rich edit take the skin's colours: checked by
// pixels away from any text.
#include "CSkinAttribute.h"
#include "CSkinListCtrl.h"
#include "CSkinRichEdit.h"
#include "SkinTestSupport.h"

namespace {

class SkinListAndRichEditTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(parent.Make()); }
    void TearDown() override
    {
        parent.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }
    ParentWindow parent;
};

TEST_F(SkinListAndRichEditTest, ListsShowTheSkinsHeadingAndRowColours)
{
    const SkinLook& look = CSkinAttribute::Look();
    CSkinListCtrl created;
    ASSERT_TRUE(created.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 150}, &parent, 1056));
    // A list made by someone else and bound afterwards, as a dialog does.
    CListCtrl made;
    ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{200, 0, 400, 150}, &parent, 1057));
    HWND window = made.m_hWnd;
    CSkinListCtrl bound;
    ASSERT_TRUE(bound.SubclassWindow(window));
    for (CSkinListCtrl* list : {&created, &bound}) {
        list->InsertColumn(0, u"W", LVCFMT_LEFT, 150);
        list->InsertItem(0, u"W");
    }
    WindowTesting::ProcessPendingMessages();
    for (CSkinListCtrl* list : {&created, &bound}) {
        QImage shot = WindowTesting::CaptureWindow(list->m_hWnd);
        // The heading's right part holds no text.
        EXPECT_EQ(shot.pixel(120, 4), QtPixel(look.titleBackground)) << (list == &created ? "created" : "bound");
    }
    // Rows below the last one show the list's background.
    EXPECT_EQ(WindowTesting::CaptureWindow(created.m_hWnd).pixel(100, 140), QtPixel(look.editBackground));
}

TEST_F(SkinListAndRichEditTest, RichEditsShowTheSkinsEditBackground)
{
    CSkinRichEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{0, 0, 200, 100}, &parent, 1076));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::CaptureWindow(edit.m_hWnd).pixel(150, 80),
              QtPixel(CSkinAttribute::Look().editBackground));
    // The owner's colour still wins, as the short-message view asks white.
    edit.SetBackgroundColor(FALSE, RGB(255, 255, 255));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::CaptureWindow(edit.m_hWnd).pixel(150, 80), qRgb(255, 255, 255));
}

}
