/*
 * Builds a message box's layout afresh for each call and runs it as a modal dialog. Both entry
 * points first move to the user-interface thread, then construct the box. Its constructor chooses
 * the buttons, measures the text and passes the finished layout to InitModalIndirect before
 * DoModal is called. The text is no control: the layout leaves a rectangle free for it, and
 * OnPaint draws it there with the flags used for measuring. A click ends the dialog with the
 * button's id, which becomes the answer.
 */
#include "DialogMessageBox.h"

#include <algorithm>
#include <vector>

#include "CDC.h"
#include "CDialog.h"
#include "CWinApp.h"
#include "ControlMessages.h"
#include "SystemColours.h"
#include "UiThread.h"
#include "WindowApi.h"

namespace {

// The box's layout in dialog units of its font.
constexpr const char16_t* kFaceName = u"宋体";
constexpr int kPointSize = 9;
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kMinimumTextWidth = 100;
// A width in pixels, unlike the sizes above; the text wraps here before it is turned into dialog
// units.
constexpr int kMaximumTextPixels = 560;
// Measuring and drawing must share these flags, or lines would break at other places than the
// height was computed for. DT_NOPREFIX shows an ampersand as it is written.
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

struct BoxButton {
    int id;
    const char16_t* label;
};

std::vector<BoxButton> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"确定"}, {IDCANCEL, u"取消"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"中止"}, {IDRETRY, u"重试"}, {IDIGNORE, u"忽略"}};
    case MB_YESNOCANCEL: return {{IDYES, u"是"}, {IDNO, u"否"}, {IDCANCEL, u"取消"}};
    case MB_YESNO: return {{IDYES, u"是"}, {IDNO, u"否"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"重试"}, {IDCANCEL, u"取消"}};
    // Unknown types fall back to one button, so the list is never empty; the constructor and
    // BuildLayout index it without a check.
    default: return {{IDOK, u"确定"}};
    }
}

int UnitsForPixels(int pixels, int baseUnit, int unitsPerBase)
{
    // Rounds up so that the space is not smaller than the text: 100 pixels at base 6 give (400 +
    // 5) / 6 = 67 units, which is 100.5 pixels.
    return (pixels * unitsPerBase + baseUnit - 1) / baseUnit;
}

class MessageBoxDialog : public CDialog {
public:
    MessageBoxDialog(HWND owner, const CString& text, const CString& caption, UINT type)
        : m_owner(owner), m_text(text), m_buttons(ButtonsOf(type))
    {
        // The default-button bits hold an index once shifted: MB_DEFBUTTON2 is 0x100 and gives 1.
        // An index beyond the buttons present falls back to the first.
        size_t defaultIndex = (type & MB_DEFMASK) >> 8;
        if (defaultIndex >= m_buttons.size())
            defaultIndex = 0;
        // Must be set before BuildLayout runs, which compares each button's id with it to choose
        // the default style.
        m_defaultButton = m_buttons[defaultIndex].id;
        InitModalIndirect(BuildLayout(caption, type), nullptr);
    }

protected:
    CWnd* ModalOwner() const override
    {
        CWnd* owner = CWnd::FromHandlePermanent(m_owner);
        return owner ? owner->GetTopLevelParent() : nullptr;
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetDefID(UINT(m_defaultButton));
        GotoDlgCtrl(GetDlgItem(m_defaultButton));
        // FALSE keeps the focus just given to the default button; TRUE would let the dialog set
        // its own initial focus.
        return FALSE;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        int id = LOWORD(DWORD(wParam));
        bool ours = std::any_of(m_buttons.begin(), m_buttons.end(), [&](const BoxButton& b) { return b.id == id; });
        if (ours && HIWORD(DWORD(wParam)) == BN_CLICKED) {
            EndDialog(id);
            return TRUE;
        }
        // Escape in a Yes/No box arrives here as IDCANCEL, which is none of its buttons, and is
        // left to the base class.
        return CDialog::OnCommand(wParam, lParam);
    }

    void OnCancel() override
    {
        // Reached by Escape and the close box when there is no cancel button.
        if (m_buttons.size() == 1)
            EndDialog(m_buttons.front().id);
    }

    void OnPaint() override
    {
        CPaintDC dc(this);
        CFont* oldFont = dc.SelectObject(GetFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        // DrawText takes a rectangle it may write to, so it gets a copy and the stored one stays
        // fit for the next repaint.
        RECT textRect = m_textRect;
        dc.DrawText(m_text, &textRect, kTextFormat);
        dc.SelectObject(oldFont);
    }

private:
    DialogTemplate BuildLayout(const CString& caption, UINT type)
    {
        DialogBaseUnits units = BaseUnitsForFont(kFaceName, kPointSize);

        // The text's size in pixels with the box's font, wrapped at a fixed width.
        CDC measure;
        measure.CreateCompatibleDC(nullptr);
        CFont font;
        // A negative height asks for the character height without the leading; 9 points give -12.
        font.CreateFont(-FontPixelHeight(kPointSize), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                        kFaceName);
        CFont* oldFont = measure.SelectObject(&font);
        RECT extent{0, 0, kMaximumTextPixels, 0};
        measure.DrawText(m_text, &extent, kTextFormat | DT_CALCRECT);
        // `font` is declared after `measure` and so is destroyed first; it must no longer be
        // selected by then.
        measure.SelectObject(oldFont);

        int textWidth = std::max(UnitsForPixels(extent.right - extent.left, units.x, 4), kMinimumTextWidth);
        // Empty text is counted as one pixel high, so the row still has a height of one unit.
        int textHeight = UnitsForPixels(std::max<int>(extent.bottom - extent.top, 1), units.y, 8);
        int count = int(m_buttons.size());
        // Three buttons take 3 * 50 + 2 * 4 = 158 units, which outweighs the minimum text width
        // and makes the box 158 + 14 = 172 units wide.
        int buttonsWidth = count * kButtonWidth + (count - 1) * kButtonGap;
        int width = std::max(textWidth, buttonsWidth) + 2 * kMargin;
        int buttonsTop = kMargin + textHeight + kMargin;

        DialogTemplate layout;
        layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
        if (type & (MB_TOPMOST | MB_SYSTEMMODAL))
            layout.exStyle |= WS_EX_TOPMOST;
        layout.width = width;
        layout.height = buttonsTop + kButtonHeight + kMargin;
        layout.caption = caption.str();
        layout.faceName = kFaceName;
        layout.pointSize = kPointSize;
        int left = (width - buttonsWidth) / 2;
        for (const BoxButton& button : m_buttons) {
            DWORD style = WS_VISIBLE | WS_TABSTOP | (button.id == m_defaultButton ? BS_DEFPUSHBUTTON
                                                                                   : BS_PUSHBUTTON);
            // Only the first button starts a group, so the arrow keys go round all the buttons.
            if (&button == &m_buttons.front())
                style |= WS_GROUP;
            layout.items.push_back({u"Button", UINT(button.id), button.label, style, 0,
                                    {left, buttonsTop, left + kButtonWidth, buttonsTop + kButtonHeight}});
            left += kButtonWidth + kButtonGap;
        }

        // Filled in dialog units, then converted at once to the pixels OnPaint works in. The
        // margin of 7 becomes 7 * 6 / 4 = 10.5, rounded to 11.
        m_textRect = {kMargin, kMargin, kMargin + textWidth, kMargin + textHeight};
        ::MapDialogRect(m_textRect, units);
        return layout;
    }

    HWND m_owner;
    CString m_text;
    std::vector<BoxButton> m_buttons;
    int m_defaultButton = IDOK;
    RECT m_textRect{};
};

}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    if (!IsUserInterfaceThread()) {
        int answer = 0;
        // The lambda may capture locals by reference because this call waits until it has run.
        RunOnUserInterfaceThread([&] { answer = MessageBox(owner, text, caption, type); });
        return answer;
    }
    MessageBoxDialog box(owner, CString(text ? text : u""), CString(caption ? caption : u"错误"), type);
    INT_PTR answer = box.DoModal();
    // A DoModal result of zero or below is a failure, not a button, and is reported as 0.
    return answer > 0 ? int(answer) : 0;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    if (!IsUserInterfaceThread()) {
        int answer = 0;
        // The hand-over comes before the application and main window are looked up, so both are
        // read on the user-interface thread.
        RunOnUserInterfaceThread([&] { answer = AfxMessageBox(text, type); });
        return answer;
    }
    CWinApp* application = AfxGetApp();
    // The box belongs to the window the user works in: the main window's
    // most recently active pop-up, so that a dialog over the main window is
    // held while the box is up.
    CWnd* main = AfxGetMainWnd();
    HWND owner = main && main->m_hWnd ? ::GetLastActivePopup(main->m_hWnd) : nullptr;
    CString caption = application ? application->m_strAppName : CString();
    return MessageBox(owner, text, caption, type);
}
