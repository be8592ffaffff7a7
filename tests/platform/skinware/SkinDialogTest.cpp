// The skinned dialog's look and title-bar drag, and the skin's colours for
// its controls and for skinned edits.
#include <QPalette>
#include <QWidget>

#include "CSkinAttribute.h"
#include "CSkinDialogEx.h"
#include "CSkinEdit.h"
#include "CStatic.h"
#include "SkinTestSupport.h"

namespace {

// Opens an empty popup dialog from a template built in memory and compares its painted pixels with
// the current skin look, so the expected colours and heights follow whatever look is loaded.
// Injected mouse messages test dragging, a picture tests the back image, and a control colour
// message tests what the dialog answers for its children. The skinned edit is tested apart, in a
// plain parent, through the palette of its Qt widget.
DialogTemplate SkinLayout()
{
    return DialogTemplate{.style = WS_POPUP | WS_VISIBLE | DS_SETFONT, .x = 0, .y = 0, .width = 160,
                          .height = 100, .caption = u"Skin", .items = {}};
}

class SkinDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.CreateIndirect(SkinLayout()));
        // The flags leave size and z-order alone, so the two zeros are ignored and only the
        // position changes.
        dialog.SetWindowPos(static_cast<const CWnd*>(nullptr), 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        WindowTesting::ProcessPendingMessages();
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }

    // The id 0 names no template; the layout comes from CreateIndirect in SetUp.
    CSkinDialogEx dialog{0};
    // A reference to the shared look, not a copy.
    const SkinLook& look = CSkinAttribute::Look();
};

TEST_F(SkinDialogTest, PaintsTitleBarFrameAndBody)
{
    RECT client;
    dialog.GetClientRect(&client);
    // The body needs some height below the title bar, or the middle row computed next would not
    // lie clearly inside it.
    ASSERT_GT(client.bottom, look.titleHeight + 10);
    const int middle = (look.titleHeight + client.bottom) / 2;
    // The title text is at the left; these points avoid it.
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {client.right - 10, 2}), look.titleBackground);
    // Rows count from 0, so titleHeight - 1 is the last row of the title bar.
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {client.right - 10, look.titleHeight - 1}), look.titleBackground);
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {client.right / 2, middle}), look.background);
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {0, middle}), look.frame);
    // The client rectangle's right and bottom lie one past the last pixel, hence the - 1 to reach
    // the frame.
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {client.right - 1, middle}), look.frame);
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {client.right / 2, client.bottom - 1}), look.frame);
    EXPECT_EQ(dialog.GetVerticalOffset(), look.titleHeight);
}

TEST_F(SkinDialogTest, TheTitleBarDragsTheDialogAndTheBodyDoesNot)
{
    struct Case {
        const char* name;
        POINT press;
        int moved;
    };
    // Both cases move the mouse by 25 in each direction; only the press in the title bar, at y 5,
    // may move the dialog.
    const Case cases[] = {{"title bar", {60, 5}, 25}, {"body", {60, look.titleHeight + 20}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RECT before;
        // Read anew for each case, because the first one leaves the dialog 25 pixels further on.
        dialog.GetWindowRect(&before);
        WindowTesting::InjectMouse(dialog.m_hWnd, WM_LBUTTONDOWN, c.press, MK_LBUTTON);
        WindowTesting::InjectMouse(dialog.m_hWnd, WM_MOUSEMOVE, {c.press.x + 25, c.press.y + 25}, MK_LBUTTON);
        WindowTesting::InjectMouse(dialog.m_hWnd, WM_LBUTTONUP, {c.press.x + 25, c.press.y + 25});
        RECT after;
        dialog.GetWindowRect(&after);
        EXPECT_EQ(after.left - before.left, c.moved);
        EXPECT_EQ(after.top - before.top, c.moved);
    }
}

TEST_F(SkinDialogTest, BackImageIsDrawnKeyedBelowTheTitleBar)
{
    PictureFolder folder;
    // 2 x 2: red, with a magenta top-left quarter that shows the background.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(200, 0, 0));
    // The key colour in one of four pixels becomes a quarter of the area once the picture is
    // stretched over the body.
    picture.setPixel(0, 0, QtPixel(kMagenta));
    dialog.SetBackImage(folder.Save(picture, "back.bmp"));
    WindowTesting::ProcessPendingMessages();
    RECT client;
    dialog.GetClientRect(&client);
    const int top = look.titleHeight;
    const int quarterX = client.right / 4;
    // The picture starts below the title bar, so its height is client.bottom - top. A quarter of
    // the way in on both axes is the centre of the magenta quarter, well away from its edges.
    const int quarterY = top + (client.bottom - top) / 4;
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {quarterX, quarterY}), look.background);
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {3 * quarterX, 3 * quarterY - top}), RGB(200, 0, 0));
    // The title bar keeps its colour, so the picture does not spread over it.
    EXPECT_EQ(WindowTesting::PixelAt(dialog.m_hWnd, {client.right - 10, 2}), look.titleBackground);
}

TEST_F(SkinDialogTest, ControlsGetTheSkinColours)
{
    CStatic label;
    ASSERT_TRUE(label.Create(u"", WS_CHILD | WS_VISIBLE, RECT{10, 40, 60, 50}, &dialog, 2001));
    CClientDC dc(&label);
    // The answer to this message has two parts: the returned brush fills the control's background,
    // and the text colour and background mode are set in the device context passed along. Both are
    // therefore checked.
    auto brush = reinterpret_cast<HBRUSH>(dialog.SendMessage(
        WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), LPARAM(HandleValue(label.m_hWnd))));
    EXPECT_EQ(brush, CSkinAttribute::BackgroundBrush());
    EXPECT_EQ(dc.GetTextColor(), look.text);
    // Transparent mode keeps the text from painting its own box over the brush's background.
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

// A skinned edit answers its own colours whatever its parent answers.
TEST(SkinEditTest, KeepsTheSkinColoursUnderAnyParent)
{
    ParentWindow parent;
    ASSERT_TRUE(parent.Make());
    CSkinEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 10, 110, 30}, &parent, 3001));
    edit.SetWindowText(u"text");
    WindowTesting::ProcessPendingMessages();
    // The colours are read from the Qt widget inside the edit, where Base is the field's
    // background and Text its letters.
    QWidget* inner = edit.Widget();
    ASSERT_NE(inner, nullptr);
    const SkinLook& look = CSkinAttribute::Look();
    EXPECT_EQ(inner->palette().color(QPalette::Base).rgb(), QtPixel(look.editBackground));
    EXPECT_EQ(inner->palette().color(QPalette::Text).rgb(), QtPixel(look.editText));
    EXPECT_TRUE(inner->styleSheet().contains("border: 1px solid")) << inner->styleSheet().toStdString();
    // The child window is destroyed before its parent.
    edit.DestroyWindow();
    parent.DestroyWindow();
}

}
