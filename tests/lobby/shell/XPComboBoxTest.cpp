// The skinned combo box: its frame and picture over the box's own look, its
// owner-drawn entries, and that the box keeps working as a combo box.
#include <functional>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "CDC.h"
#include "ControlMessages.h"
#include "DrawingConstants.h"
#include "FilePaths.h"
#include "GdiObjects.h"
#include "LogonWidgetParent.h"
#include "SystemColours.h"
#include "SystemMetrics.h"
#include "VirtualKeys.h"
#include "XPComboBox.h"

namespace {

// The same number makes the box, finds it again in SubclassDlgItem and addresses it in the
// WM_COMMAND and WM_DRAWITEM messages, so they all have to agree.
constexpr UINT kServerBox = 1003;
// A COLORREF holds blue in the high byte and red in the low one: this is red 0x56, green 0xB8,
// blue 0xFF.
constexpr COLORREF kFrame = 0xFFB856;
constexpr COLORREF kTeal = 0x887C00;

CString ButtonPicturePath()
{
    return GetProgramFolder() + u"Skin/Hall/sin.png";
}

class XPComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateFrame(Rect(0, 0, 320, 200)));
        WindowTesting::ProcessPendingMessages();
    }
    // Destroying the parent takes its child box along, so both windows are gone before the members
    // are destructed.
    void TearDown() override { parent.DestroyWindow(); }

    // A box made the way a dialog template makes it, then taken over.
    void MakeBox(DWORD style, const RECT& rect)
    {
        CComboBox made;
        ASSERT_TRUE(made.Create(style | WS_VISIBLE | WS_VSCROLL, rect, &parent, kServerBox));
        made.AddString(u"电信一区");
        made.AddString(u"网通二区");
        // Set on the plain box before the takeover, so that reading it back through the skinned
        // box shows that subclassing keeps item data.
        made.SetItemData(1, 0x7F000001);
        ASSERT_TRUE(box.SubclassDlgItem(kServerBox, &parent));
        WindowTesting::ProcessPendingMessages();
    }

    NotificationRecorder parent;
    CXPComboBox box;
};

// The flag decides both whether a picture is set and what the test then expects.
struct FrameCase {
    const char* name;
    bool withPicture;
};

class XPComboBoxFrameTest : public XPComboBoxTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(XPComboBoxFrameTest, DrawsTheDoubleFrameAndThePictureAtTheRight)
{
    // The picture is given before the window exists and must still be there once the box is taken
    // over.
    if (GetParam().withPicture)
        box.SetImage(ButtonPicturePath(), 0xFFFFFF);
    MakeBox(CBS_DROPDOWNLIST, Rect(20, 20, 220, 46));
    ASSERT_EQ(box.HasImage(), GetParam().withPicture);
    const QImage shown = WindowTesting::CaptureWindow(box);
    // The box spans 20 to 220 by 20 to 46, hence 200 by 26 pixels.
    ASSERT_EQ(shown.size(), QSize(200, 26));

    // (0, 0) and (199, 25) lie on the outer ring, the other three points on the ring one pixel
    // further in, so a frame only one pixel thick fails.
    for (const QPoint point : {QPoint(0, 0), QPoint(1, 1), QPoint(199, 25), QPoint(198, 13), QPoint(100, 1)})
        EXPECT_EQ(ColourOf(shown.pixel(point)), kFrame) << point.x() << "," << point.y();

    // The picture's left edge is the menu-bar height in from the right.
    QImage picture(QString::fromStdU16String(ButtonPicturePath().GetString()));
    ASSERT_FALSE(picture.isNull());
    // Two pixels down is the first row inside the double frame.
    const QPoint origin(200 - GetSystemMetrics(SM_CYMENU), 2);
    const QPoint middle(picture.width() / 2, picture.height() / 2);
    // Only an opaque pixel reaches the screen unblended; with any other alpha the comparison below
    // would say nothing.
    ASSERT_EQ(qAlpha(picture.pixel(middle)), 255);
    // Both cases compare the same pixel: without a picture it has to differ, which shows that the
    // match is not the box's own look.
    const bool pictureShown = shown.pixel(origin + middle) == picture.pixel(middle);
    EXPECT_EQ(pictureShown, GetParam().withPicture);
    EXPECT_EQ(box.GetImageValue(), GetParam().withPicture ? 0xFFFFFF : 0);
}

INSTANTIATE_TEST_SUITE_P(Pictures, XPComboBoxFrameTest,
                         ::testing::Values(FrameCase{"WithPicture", true}, FrameCase{"WithoutPicture", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XPComboBoxTest, KeepsItemsAndReportsTheUsersSelectionToTheParent)
{
    MakeBox(CBS_DROPDOWNLIST, Rect(20, 20, 220, 46));
    EXPECT_EQ(box.GetCount(), 2);
    EXPECT_EQ(box.GetItemData(1), 0x7F000001u);
    box.SetCurSel(0);
    // The recorder is not cleared first, so this also demands that making and filling the box left
    // no entry in it.
    EXPECT_TRUE(parent.notifications.empty()) << "a selection by code is not reported";

    // Keys go to the focused window, and Down moves the selection from entry 0 to entry 1.
    box.SetFocus();
    WindowTesting::InjectKey(VK_DOWN);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(box.GetCurSel(), 1);
    CString text;
    box.GetLBText(box.GetCurSel(), text);
    EXPECT_EQ(text, CString(u"网通二区"));
    // Other notifications, such as those for focus, may be recorded too, so the wanted one is
    // searched for instead of expected at a fixed place.
    bool reported = false;
    for (const ReceivedNotification& entry : parent.notifications)
        reported = reported || (entry.message == WM_COMMAND && entry.id == kServerBox && entry.code == CBN_SELCHANGE);
    EXPECT_TRUE(reported);
}

TEST_F(XPComboBoxTest, PressedBetweenButtonDownAndUp)
{
    MakeBox(CBS_DROPDOWNLIST, Rect(20, 20, 220, 46));
    EXPECT_FALSE(box.IsPressed());
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 10));
    EXPECT_TRUE(box.IsPressed());
    box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
    EXPECT_FALSE(box.IsPressed());
    // A press on a drop-down list can open its list; it is closed here so that none is left open
    // at tear-down.
    box.ShowDropDown(FALSE);
}

// Owner-drawn entries, drawn on one shared surface the way a list shows
// them: entry 0 at the top, entry 1 below it.
class XPComboBoxEntryTest : public XPComboBoxTest {
protected:
    void SetUp() override
    {
        XPComboBoxTest::SetUp();
        // CBS_HASSTRINGS makes the box keep the entry texts although it is owner-drawn. MakeBox
        // needs the parent, so the base set-up comes first.
        MakeBox(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, Rect(20, 20, 220, 46));
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // Room for two rows of 20 pixels, matching Row().
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 200, 40));
        old = dc.SelectObject(&bitmap);
        CRect all(0, 0, 200, 40);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
    }
    void TearDown() override
    {
        // The bitmap is destructed before the device context and must not be selected in it at
        // that point, so the old one goes back first.
        dc.SelectObject(old);
        XPComboBoxTest::TearDown();
    }

    // Fills in by hand what a list sends for one entry, so no list has to be open. The device
    // context in the structure is the test's own surface, which lets Background() read the result.
    void Draw(int entry, UINT state)
    {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_COMBOBOX;
        item.CtlID = kServerBox;
        item.itemID = UINT(entry);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = box.m_hWnd;
        item.hDC = dc.m_hDC;
        item.rcItem = Row(entry);
        // Through the parent, as the list asks for it.
        parent.SendMessage(WM_DRAWITEM, kServerBox, reinterpret_cast<LPARAM>(&item));
    }
    // Entry 1, for example, covers y from 20 up to 40.
    static RECT Row(int entry) { return RECT{0, entry * 20, 200, entry * 20 + 20}; }
    // A point of an entry away from its text.
    COLORREF Background(int entry) const { return dc.GetPixel(196, entry * 20 + 10); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST_F(XPComboBoxEntryTest, MovingTheHighlightLeavesNoTraceOfTheFirst)
{
    Draw(0, ODS_SELECTED);
    EXPECT_EQ(Background(0), kTeal);
    Draw(1, ODS_SELECTED);
    // No unselected drawing of entry 0 was asked for: drawing entry 1 as selected has to repaint
    // the rectangle remembered from the first highlight.
    EXPECT_EQ(Background(0), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Background(1), kTeal);
    const CRect second(Row(1));
    EXPECT_TRUE(box.LastSelectionRect().EqualRect(&second));
    // An entry drawn unselected keeps what is under it.
    Draw(0, 0);
    EXPECT_EQ(Background(0), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(XPComboBoxEntryTest, ClosingTheDropDownForgetsTheHighlight)
{
    // Each way pairs a label for the failure trace with the action that closes the list.
    struct Closing {
        const char* how;
        std::function<void(CXPComboBox&, CWnd&)> close;
    };
    const Closing ways[] = {
        {"the list closes", [](CXPComboBox& box, CWnd&) {
             // Opens and closes the real list, so the box meets the closing as it happens in use.
             box.ShowDropDown(TRUE);
             box.ShowDropDown(FALSE);
         }},
        {"close-up notification", [](CXPComboBox& box, CWnd& parent) {
             // Sends only the notification, with the id in the low word and the code in the high
             // word, while the list stays closed throughout.
             parent.SendMessage(WM_COMMAND, MAKEWPARAM(kServerBox, CBN_CLOSEUP), LPARAM(HandleValue(box.m_hWnd)));
         }},
    };
    for (const Closing& way : ways) {
        SCOPED_TRACE(way.how);
        CRect all(0, 0, 200, 40);
        // The previous way left both rows teal, so the surface is wiped before the next one.
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        Draw(1, ODS_SELECTED);
        ASSERT_TRUE(box.HasLastSelection());
        way.close(box, parent);
        WindowTesting::ProcessPendingMessages();
        EXPECT_FALSE(box.HasLastSelection());
        Draw(0, ODS_SELECTED);
        // The opposite of the moving highlight: with the rectangle forgotten, drawing entry 0 must
        // leave row 1 as it was.
        EXPECT_EQ(Background(1), kTeal) << "the old entry is not painted again";
        EXPECT_EQ(Background(0), kTeal);
        // Drawing entry 0 set a new remembered highlight; closing again drops it, so the next way
        // starts without one.
        way.close(box, parent);
    }
}

}
