// A dialog's controls: made from the template at their pixel places with
// the dialog's font, and read and written by id, also through data exchange.
#include <memory>

#include "DataExchange.h"
#include "DialogTestSupport.h"
#include "WindowApi.h"

namespace {

constexpr UINT kEditCount = 1102;
constexpr UINT kCheckSave = 1006;
constexpr UINT kTrackBar = 2050;
constexpr UINT kLabel = 8062;

// Rectangles and the dialog's size are in dialog units; the face and point size given here decide
// how many pixels a unit has, so changing either shifts the expected pixels in the tests.
DialogTemplate ItemsLayout()
{
    DialogTemplate layout;
    layout.style = WS_POPUP | DS_SETFONT;
    layout.width = 186;
    layout.height = 95;
    layout.faceName = u"宋体";
    layout.pointSize = 9;
    layout.caption = u"items";
    layout.items = {
        Item(u"Edit", kEditCount, WS_TABSTOP, {10, 10, 100, 24}, u"12"),
        Item(u"Button", kCheckSave, WS_TABSTOP | kTestAutoCheckBox, {10, 30, 100, 40}, u"save"),
        Item(u"msctls_trackbar32", kTrackBar, WS_TABSTOP, {10, 50, 170, 64}),
        Item(u"Static", kLabel, 0, {110, 10, 180, 20}, u"数量"),
        Item(u"Button", IDOK, WS_TABSTOP | kTestDefaultPushButton, {10, 75, 60, 89}, u"确定"),
    };
    return layout;
}

// Its initial values differ from the template, "7" against "12" and ticked against unticked, so
// the controls show whether the members were written into them.
class ExchangeDialog : public CDialog {
public:
    CString count = u"7";
    int save = 1;
    TestControl okButton;

protected:
    // One list serves both directions: the exchange object says whether the members go into the
    // controls or come back. DDX_Control attaches the member to the existing window instead of
    // moving a value.
    void DoDataExchange(CDataExchange* exchange) override
    {
        CDialog::DoDataExchange(exchange);
        DDX_Control(exchange, IDOK, okButton);
        DDX_Text(exchange, int(kEditCount), count);
        DDX_Check(exchange, int(kCheckSave), save);
    }
};

TEST(DialogItems, ControlsArePlacedInPixelsWithTheDialogFont)
{
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(ItemsLayout()));
    // 9-point 宋体: 6 x 12 base units, 1.5 pixels per unit both ways.
    struct Row {
        UINT id;
        RECT pixels;
    };
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height: x = 10 gives 10 * 6 / 4 = 15 and y = 24 gives 24 * 12 / 8 = 36. The OK button's 75
    // and 89 give 112.5 and 133.5, which round up to 113 and 134.
    const Row rows[] = {
        {kEditCount, {15, 15, 150, 36}},
        {kCheckSave, {15, 45, 150, 60}},
        {kTrackBar, {15, 75, 255, 96}},
        {kLabel, {165, 15, 270, 30}},
        {UINT(IDOK), {15, 113, 90, 134}},
    };
    HFONT font = reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT));
    ASSERT_NE(font, nullptr);
    for (const Row& row : rows) {
        CWnd* control = dialog.GetDlgItem(int(row.id));
        ASSERT_NE(control, nullptr) << row.id;
        RECT rect;
        control->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates, while the expected values are relative to
        // the dialog's client area.
        dialog.ScreenToClient(&rect);
        EXPECT_EQ(rect.left, row.pixels.left) << row.id;
        EXPECT_EQ(rect.top, row.pixels.top) << row.id;
        EXPECT_EQ(rect.right, row.pixels.right) << row.id;
        EXPECT_EQ(rect.bottom, row.pixels.bottom) << row.id;
        // The same handle, not merely an equal font.
        EXPECT_EQ(reinterpret_cast<HFONT>(control->SendMessage(WM_GETFONT)), font) << row.id;
    }
    RECT client;
    dialog.GetClientRect(&client);
    // The template's size is that of the client area: 186 * 1.5 = 279, and 95 * 1.5 = 142.5,
    // rounded up to 143.
    EXPECT_EQ(client.right, 279);
    EXPECT_EQ(client.bottom, 143);
    // Four units by eight are exactly one base unit each way, 6 by 12 pixels.
    RECT mapped{0, 0, 4, 8};
    dialog.MapDialogRect(&mapped);
    EXPECT_EQ(mapped.right, 6);
    EXPECT_EQ(mapped.bottom, 12);
    // A class without a factory is a plain window of that class, with its text.
    CString label;
    // The result is the number of characters copied, without the terminator.
    EXPECT_EQ(dialog.GetDlgItemText(int(kLabel), label), 2);
    EXPECT_EQ(label, u"数量");
    EXPECT_EQ(dynamic_cast<TestControl*>(dialog.GetDlgItem(int(kTrackBar))), nullptr);
    EXPECT_NE(dynamic_cast<TestControl*>(dialog.GetDlgItem(int(kEditCount))), nullptr);
}

TEST(DialogItems, NumbersTextsAndChecksByIdentifier)
{
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(ItemsLayout()));
    BOOL translated = FALSE;
    EXPECT_EQ(dialog.GetDlgItemInt(int(kEditCount), &translated), 12u);
    EXPECT_TRUE(translated);

    // The value travels as unsigned; TRUE makes it be written as signed, so the text is "-40" and
    // not a large positive number.
    dialog.SetDlgItemInt(int(kEditCount), UINT(-40), TRUE);
    CString text;
    dialog.GetDlgItemText(int(kEditCount), text);
    EXPECT_EQ(text, u"-40");
    EXPECT_EQ(int(dialog.GetDlgItemInt(int(kEditCount), &translated, TRUE)), -40);
    EXPECT_TRUE(translated);
    // Read as unsigned, the minus sign makes the text invalid. The result 0 alone could be a real
    // zero; only the flag tells a failure apart.
    EXPECT_EQ(dialog.GetDlgItemInt(int(kEditCount), &translated, FALSE), 0u);
    EXPECT_FALSE(translated);

    dialog.SetDlgItemText(int(kEditCount), u"abc");
    EXPECT_EQ(dialog.GetDlgItemInt(int(kEditCount), &translated), 0u);
    EXPECT_FALSE(translated);
    EXPECT_EQ(dialog.GetDlgItemInt(4242, &translated), 0u) << "no such control";
    EXPECT_FALSE(translated);

    // Filled with x so that a missing terminator would show. Of "abc" only two characters fit
    // beside it, and the result counts those two.
    WCHAR small[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(dialog.GetDlgItemText(int(kEditCount), small, 3), 2);
    EXPECT_EQ(std::u16string(small), u"ab");

    EXPECT_EQ(dialog.IsDlgButtonChecked(int(kCheckSave)), 0u);
    dialog.CheckDlgButton(int(kCheckSave), 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(int(kCheckSave)), 1u);
    // The message sent to the control must report the same state as the call by id.
    EXPECT_EQ(dialog.SendDlgItemMessage(int(kCheckSave), kTestGetCheck), 1);
    EXPECT_EQ(dialog.SendDlgItemMessage(4242, kTestGetCheck), 0) << "no such control";
}

TEST(DialogItems, DataExchangeMovesValuesBothWays)
{
    ExchangeDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(ItemsLayout()));
    // Initialisation writes the members into the controls and binds the
    // member button to the template's OK button.
    CString text;
    // Nothing has called UpdateData yet, so this text can only come from the exchange during
    // creation.
    dialog.GetDlgItemText(int(kEditCount), text);
    EXPECT_EQ(text, u"7");
    EXPECT_EQ(dialog.IsDlgButtonChecked(int(kCheckSave)), 1u);
    ASSERT_NE(dialog.okButton.m_hWnd, nullptr);
    // The lookup by id returns the member itself, not another wrapper for the same window.
    EXPECT_EQ(dialog.GetDlgItem(IDOK), &dialog.okButton);

    dialog.SetDlgItemText(int(kEditCount), u"25");
    dialog.CheckDlgButton(int(kCheckSave), 0);
    // The edits so far changed only the controls; this call carries them into the members.
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.count, u"25");
    EXPECT_EQ(dialog.save, 0);
    dialog.DestroyWindow();
    // Destroying the dialog also detaches the member button, which outlives its window.
    EXPECT_EQ(dialog.okButton.m_hWnd, nullptr);
}

}
