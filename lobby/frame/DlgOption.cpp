/*
 * Edits the lobby's options on pages that work on copies of the stored values.
 * CDlgOption::OnInitDialog fills those copies and hands the pages to the button bar, which makes a
 * page's window when it is first activated and lets the user leave a page only after its
 * SaveOptions accepts the input. OK runs SaveOptions on both pages again and then writes the
 * copies to the global options, the room's game and server records and the boss hot key.
 * Cancelling writes nothing back. Values must therefore be in a page before it is added, and the
 * bar needs its page rectangle and owner before that.
 */
#include "DlgOption.h"

#include <mutex>

#include "CDC.h"
#include "CPngImage.h"
#include "CSkinAttribute.h"
#include "CWinApp.h"
#include "ClientText.h"
#include "ControlMessages.h"
#include "DialogTemplate.h"
#include "Global.h"
#include "GameOption.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"
#include "HotKeys.h"
#include "LobbyGlobals.h"
#include "MemDC.h"
#include "Messagedlg.h"
#include "OptionRules.h"
#include "ServerOption.h"
#include "StandardControls.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

namespace {

// CDlgOption::OnOK releases and registers the boss key under this same id, so both calls have to
// use it.
constexpr int kBossHotKeyId = 256;
constexpr COLORREF kBandColour = RGB(132, 196, 252);
constexpr COLORREF kTitleColour = RGB(10, 10, 10);
constexpr int kBarWidth = 119;
constexpr int kBarHeight = 290;
// Two less than kBarWidth: items are drawn from x = 1 and cover columns 1 to 117, which leaves
// columns 0 and 118 for the frame.
constexpr int kBarItemWidth = 117;

// Table page controls.
constexpr UINT IDC_LIMIT_WIN = 1067;
constexpr UINT IDC_WIN_RATE = 1068;
constexpr UINT IDC_LIMIT_FLEE = 1059;
constexpr UINT IDC_FLEE_RATE = 1060;
constexpr UINT IDC_LIMIT_DELAY = 1063;
constexpr UINT IDC_DELAY = 1064;
constexpr UINT IDC_LIMIT_SCORE = 1061;
constexpr UINT IDC_LOWER_SCORE = 1069;
constexpr UINT IDC_SCORE_TO = 1137;
constexpr UINT IDC_UPPER_SCORE = 1093;
constexpr UINT IDC_REFUSE_UNWELCOME = 1066;
constexpr UINT IDC_REFUSE_SAME_ADDRESS = 1058;
constexpr UINT IDC_TABLE_PASSWORD_ON = 1038;
constexpr UINT IDC_TABLE_PASSWORD_TEXT = 1002;
// System page controls.
constexpr UINT IDC_SAVE_NOTHING = 1070;
constexpr UINT IDC_SAVE_ACCOUNT = 1071;
constexpr UINT IDC_SAVE_BOTH = 1072;
constexpr UINT IDC_BOSS_KEY = 1102;

constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Takes a position and a size, but the template wants edges. The OK button at 176, 225 with size
// 50 by 14 becomes {176, 225, 226, 239}.
DialogItemTemplate Item(const char16_t* kind, UINT id, const char16_t* text, DWORD style, int x, int y, int cx, int cy)
{
    return {kind, id, text, style, 0, {x, y, x + cx, y + cy}};
}

// The style has no WS_VISIBLE, so a page has to be shown explicitly, which
// CButtonBar::ActivatePage does.
DialogTemplate Page(std::vector<DialogItemTemplate> items)
{
    return DialogTemplate {.style = WS_CHILD | DS_SETFONT, .width = 210, .height = 180, .caption = u"", .faceName = u"宋体",
                           .pointSize = 9, .items = std::move(items)};
}

// Called from the constructors of the dialog and of its pages, whichever comes first; call_once
// lets the later calls pass without registering again.
void RegisterLayouts()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStandardControls();
        RegisterDialogTemplate(
            IDD_OPTION,
            // Centred on the window it is opened over.
            DialogTemplate {.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME | DS_CENTER,
                            .width = 292,
                            .height = 245,
                            .caption = u"配置选项",
                            .faceName = u"宋体",
                            .pointSize = 9,
                            .items = {Item(u"Button", IDOK, u"确定", WS_VISIBLE | WS_TABSTOP | 1, 176, 225, 50, 14),
                                      Item(u"Button", IDCANCEL, u"取消", WS_VISIBLE | WS_TABSTOP, 235, 225, 50, 14)}});
        RegisterDialogTemplate(
            IDD_OPTION_TABLE_RULE,
            Page({Item(u"Button", IDC_LIMIT_WIN, u"限制最低胜率：", kCheck, 8, 26, 90, 12),
                  Item(u"Edit", IDC_WIN_RATE, u"", kEdit, 100, 25, 44, 12),
                  Item(u"Button", IDC_LIMIT_FLEE, u"限制最低逃跑：", kCheck, 8, 42, 90, 12),
                  Item(u"Edit", IDC_FLEE_RATE, u"", kEdit, 100, 41, 44, 12),
                  Item(u"Button", IDC_LIMIT_DELAY, u"限制最大网络延时：", kCheck, 8, 58, 90, 12),
                  Item(u"Edit", IDC_DELAY, u"", kEdit | ES_NUMBER, 100, 57, 44, 12),
                  Item(u"Button", IDC_LIMIT_SCORE, u"限制积分范围：", kCheck, 8, 74, 90, 12),
                  Item(u"Edit", IDC_LOWER_SCORE, u"", kEdit, 100, 73, 44, 12),
                  Item(u"Static", IDC_SCORE_TO, u"到", WS_VISIBLE, 148, 75, 10, 10),
                  Item(u"Edit", IDC_UPPER_SCORE, u"", kEdit, 160, 73, 44, 12),
                  Item(u"Button", IDC_REFUSE_UNWELCOME, u"不跟不受欢迎的玩家游戏", kCheck, 8, 92, 180, 12),
                  Item(u"Button", IDC_REFUSE_SAME_ADDRESS, u"不跟相同IP地址的玩家游戏", kCheck, 8, 108, 180, 12),
                  Item(u"Button", IDC_TABLE_PASSWORD_ON, u"桌子携带密码：", kCheck, 8, 126, 90, 12),
                  Item(u"Edit", IDC_TABLE_PASSWORD_TEXT, u"", kEdit | ES_PASSWORD, 100, 125, 80, 12)}));
        // Uses the same two control ids as the password row of the full page, so
        // CDlgOptionTableRule can fill and read either template with the same code.
        RegisterDialogTemplate(
            IDD_OPTION_TABLE_PASSWORD,
            Page({Item(u"Button", IDC_TABLE_PASSWORD_ON, u"桌子携带密码：", kCheck, 8, 26, 90, 12),
                  Item(u"Edit", IDC_TABLE_PASSWORD_TEXT, u"", kEdit | ES_PASSWORD, 100, 25, 80, 12)}));
        // WS_GROUP on the first radio button opens the group and WS_GROUP on the boss key edit
        // ends it. Checking one of the three buttons by a click therefore clears the other two.
        RegisterDialogTemplate(
            IDD_OPTION_SYSTEM,
            Page({Item(u"Button", IDC_SAVE_NOTHING, u"不保存账号和密码（建议在网吧环境中使用）",
                       WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 8, 26, 200, 12),
                  Item(u"Button", IDC_SAVE_ACCOUNT, u"只保存账号信息（建议在一般环境中使用）",
                       WS_VISIBLE | BS_AUTORADIOBUTTON, 8, 42, 200, 12),
                  Item(u"Button", IDC_SAVE_BOTH, u"保存帐户和密码（建议在安全环境中使用）",
                       WS_VISIBLE | BS_AUTORADIOBUTTON, 8, 58, 200, 12),
                  Item(u"Static", 0xFFFF, u"老板键：", WS_VISIBLE, 8, 80, 34, 10),
                  Item(u"Static", 0xFFFF, u"Alt +", WS_VISIBLE, 44, 80, 22, 10),
                  Item(u"Edit", IDC_BOSS_KEY, u"", kEdit | WS_GROUP, 68, 78, 20, 12),
                  Item(u"Static", 0xFFFF, u"默认：Alt + Q", WS_VISIBLE, 94, 80, 70, 10)}));
    });
}

CString HallPicture(const char16_t* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

} // namespace

// ---------------------------------------------------------------- pages

CDlgOptionItem::CDlgOptionItem(UINT templateId) : CDialog((RegisterLayouts(), templateId)), m_templateId(templateId)
{
}

// Enter on a page has to confirm the whole dialog, while the base OnOK would end just the page.
// The command is posted, not sent, so this handler returns before the parent starts to close.
void CDlgOptionItem::OnOK()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, IDOK, 0);
}

// Escape on a page cancels the whole dialog in the same way.
void CDlgOptionItem::OnCancel()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

// A control that the page's template lacks counts as unchecked.
bool CDlgOptionItem::checked(UINT id) const
{
    CWnd* control = GetDlgItem(int(id));
    return control && control->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CDlgOptionItem::check(UINT id, bool on)
{
    if (CWnd* control = GetDlgItem(int(id)))
        control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Gives an empty text when the page has no such control.
CString CDlgOptionItem::text(UINT id) const
{
    CString value;
    if (CWnd* control = GetDlgItem(int(id)))
        control->GetWindowText(value);
    return value;
}

void CDlgOptionItem::setText(UINT id, const CString& value)
{
    if (CWnd* control = GetDlgItem(int(id)))
        control->SetWindowText(value);
}

// Shows the message over the parent dialog and waits for it to be closed. The focus is set
// afterwards, because the modal box takes it while open; the user then lands in the field to
// correct.
void CDlgOptionItem::refuse(const CString& message, UINT focus)
{
    CMessagedlg box(GetParent());
    box.SetMessageText(CGlobal::instance().GetMessageCaption(), message);
    box.DoModal();
    if (CWnd* control = GetDlgItem(int(focus)))
        control->SetFocus();
}

// OnEraseBkgnd leaves the background alone, so this has to cover the whole client area itself.
void CDlgOptionItem::OnPaint()
{
    CPaintDC target(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(&target, &client);
    const SkinLook& look = CSkinAttribute::Look();
    dc.FillSolidRect(0, 0, client.Width(), client.Height(), look.background);
    CPen frame(PS_SOLID, 1, look.frame);
    CBrush band(kBandColour);
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = dc.SelectObject(&band);
    dc.RoundRect(0, 0, client.Width(), 40, 10, 10);
    // Cuts the 40 pixel high band down to its top 30 rows, which hides its rounded lower corners.
    // The fill keeps one pixel free at the left, right and bottom for the frame.
    dc.FillSolidRect(1, 30, client.Width() - 2, client.Height() - 31, look.background);
    // With the empty brush the second rounded rectangle draws just the outline, closing the frame
    // around the band and the body without painting over them.
    dc.SelectStockObject(NULL_BRUSH);
    dc.RoundRect(0, 0, client.Width(), client.Height(), 10, 10);
    // The old objects go back before frame and band are destroyed at the end of the method, since
    // a GDI object must not be deleted while it is selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTitleColour);
    CFont* oldFont = dc.SelectObject(CSkinAttribute::GetDefaultFont());
    CRect title(10, 0, client.Width() - 20, 30);
    dc.DrawText(GetPageTitle(), &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc.SelectObject(oldFont);
}

CDlgOptionSystem::CDlgOptionSystem() : CDlgOptionItem(IDD_OPTION_SYSTEM)
{
}

CString CDlgOptionSystem::GetPageTitle() const
{
    return GetClientText(u"STR30", u"系统配置选项");
}

CString CDlgOptionSystem::GetButtonTitle() const
{
    return GetClientText(u"STR31", u"系统配置");
}

BOOL CDlgOptionSystem::OnInitDialog()
{
    CDlgOptionItem::OnInitDialog();
    setText(IDC_SAVE_NOTHING, GetClientText(u"STR227", u"不保存账号和密码（建议在网吧环境中使用）"));
    setText(IDC_SAVE_ACCOUNT, GetClientText(u"STR228", u"只保存账号信息（建议在一般环境中使用）"));
    setText(IDC_SAVE_BOTH, GetClientText(u"STR229", u"保存帐户和密码（建议在安全环境中使用）"));
    // Rule 3 selects saving both and rule 2 the account alone; any other value, 0 included, falls
    // to saving nothing.
    check(m_accountRule == 3 ? IDC_SAVE_BOTH : m_accountRule == 2 ? IDC_SAVE_ACCOUNT : IDC_SAVE_NOTHING, true);
    // The key code is shown as the character of the same number, so 81 appears as Q.
    setText(IDC_BOSS_KEY, CString(std::u16string(1, char16_t(m_bossKey))));
    return TRUE;
}

// Has no refusal of its own: whatever the controls hold is turned into values by the two Read
// functions. Without a window the values stay as the dialog set them, which still counts as
// success.
bool CDlgOptionSystem::SaveOptions()
{
    if (!m_hWnd)
        return true;
    m_accountRule = ReadAccountRule(checked(IDC_SAVE_BOTH), checked(IDC_SAVE_ACCOUNT));
    m_bossKey = ReadBossKey(text(IDC_BOSS_KEY).view());
    return true;
}

CDlgOptionTableRule::CDlgOptionTableRule(bool passwordOnly)
    : CDlgOptionItem(passwordOnly ? IDD_OPTION_TABLE_PASSWORD : IDD_OPTION_TABLE_RULE), m_passwordOnly(passwordOnly)
{
}

CString CDlgOptionTableRule::GetPageTitle() const
{
    return GetClientText(u"STR34", u"桌子规则选项");
}

CString CDlgOptionTableRule::GetButtonTitle() const
{
    return GetClientText(u"STR35", u"桌子规则");
}

// Fills the controls from m_values, so these must be set before the window is made. The password
// row comes first because both templates have it; the short page stops there, as the remaining
// controls exist only in the full template.
BOOL CDlgOptionTableRule::OnInitDialog()
{
    CDlgOptionItem::OnInitDialog();
    setText(IDC_TABLE_PASSWORD_ON, GetClientText(u"STR240", u"桌子携带密码："));
    // SaveOptions cuts the text at 32 again, so the value keeps to this length whatever the edit
    // holds.
    if (CWnd* password = GetDlgItem(int(IDC_TABLE_PASSWORD_TEXT)))
        password->SendMessage(EM_LIMITTEXT, 32, 0);
    check(IDC_TABLE_PASSWORD_ON, m_values.passwordOn);
    setText(IDC_TABLE_PASSWORD_TEXT, CString(m_values.password));
    if (m_passwordOnly)
        return TRUE;
    struct Labelled {
        UINT id;
        const char16_t* key;
        const char16_t* builtIn;
    };
    for (const Labelled& label : {Labelled {IDC_LIMIT_WIN, u"STR234", u"限制最低胜率："},
                                  Labelled {IDC_LIMIT_FLEE, u"STR235", u"限制最低逃跑："},
                                  Labelled {IDC_LIMIT_DELAY, u"STR236", u"限制最大网络延时："},
                                  Labelled {IDC_LIMIT_SCORE, u"STR237", u"限制积分范围："},
                                  Labelled {IDC_REFUSE_UNWELCOME, u"STR238", u"不跟不受欢迎的玩家游戏"},
                                  Labelled {IDC_REFUSE_SAME_ADDRESS, u"STR239", u"不跟相同IP地址的玩家游戏"},
                                  Labelled {IDC_SCORE_TO, u"STR241", u"到"}})
        setText(label.id, GetClientText(label.key, label.builtIn));
    // The lower score may have 11 characters, one more than the upper, which is room for a minus
    // sign and ten digits.
    for (const auto& [id, limit] : {std::pair {IDC_WIN_RATE, 5}, std::pair {IDC_FLEE_RATE, 5},
                                    std::pair {IDC_LOWER_SCORE, 11}, std::pair {IDC_UPPER_SCORE, 10}})
        if (CWnd* edit = GetDlgItem(int(id)))
            edit->SendMessage(EM_LIMITTEXT, WPARAM(limit), 0);
    check(IDC_LIMIT_WIN, m_values.limitWin);
    check(IDC_LIMIT_FLEE, m_values.limitFlee);
    check(IDC_LIMIT_DELAY, m_values.limitDelay);
    check(IDC_LIMIT_SCORE, m_values.limitScore);
    check(IDC_REFUSE_UNWELCOME, m_values.refuseUnwelcome);
    check(IDC_REFUSE_SAME_ADDRESS, m_values.refuseSameAddress);
    // Rates are stored as numbers but edited as text. ShowOptionRate here and ReadOptionRate in
    // SaveOptions have to agree on the form, or a page that was merely opened and confirmed would
    // change the rate.
    setText(IDC_WIN_RATE, CString(ShowOptionRate(m_values.winRate)));
    setText(IDC_FLEE_RATE, CString(ShowOptionRate(m_values.fleeRate)));
    CString number;
    number.Format(u"%u", unsigned(m_values.delay));
    setText(IDC_DELAY, number);
    number.Format(u"%ld", LONG(m_values.upperScore));
    setText(IDC_UPPER_SCORE, number);
    number.Format(u"%ld", LONG(m_values.lowerScore));
    setText(IDC_LOWER_SCORE, number);
    return TRUE;
}

bool CDlgOptionTableRule::SaveOptions()
{
    if (!m_hWnd)
        return true;
    // Works on a copy, so refused input leaves m_values untouched. Starting from the current
    // values also matters for the short page: it reads just the password row, yet CDlgOption::OnOK
    // writes every field back, so the others must keep what they had.
    TableRuleOptions values = m_values;
    values.passwordOn = checked(IDC_TABLE_PASSWORD_ON);
    if (!m_passwordOnly) {
        values.limitWin = checked(IDC_LIMIT_WIN);
        values.limitFlee = checked(IDC_LIMIT_FLEE);
        values.limitDelay = checked(IDC_LIMIT_DELAY);
        values.limitScore = checked(IDC_LIMIT_SCORE);
        values.refuseUnwelcome = checked(IDC_REFUSE_UNWELCOME);
        values.refuseSameAddress = checked(IDC_REFUSE_SAME_ADDRESS);
        values.winRate = ReadOptionRate(text(IDC_WIN_RATE).Left(127).view());
        values.fleeRate = ReadOptionRate(text(IDC_FLEE_RATE).Left(127).view());
        values.delay = ReadDelay(text(IDC_DELAY).view());
        values.upperScore = ReadScoreLimit(text(IDC_UPPER_SCORE).view());
        values.lowerScore = ReadScoreLimit(text(IDC_LOWER_SCORE).view());
    }
    values.password = std::u16string(text(IDC_TABLE_PASSWORD_TEXT).Left(32).view());
    // The short page passes false for the score limit, so a range it has no controls for cannot
    // block its OK. Each refusal puts the focus on the field concerned and returns false, which
    // keeps the page active and the dialog open.
    switch (CheckTableRule(!m_passwordOnly && values.limitScore, values.lowerScore, values.upperScore,
                           values.passwordOn, values.password)) {
    case TableRuleRefusal::ScoreRange:
        refuse(GetClientText(u"STR32", u"游戏条件参数不正确，请正确设置游戏条件范围！"), IDC_UPPER_SCORE);
        return false;
    case TableRuleRefusal::NoPassword:
        refuse(GetClientText(u"STR33", u"桌子携带密码没有设置，请输入设置桌子携带密码！"), IDC_TABLE_PASSWORD_TEXT);
        return false;
    case TableRuleRefusal::None:
        break;
    }
    m_values = values;
    return true;
}

// ---------------------------------------------------------------- the bar

bool CButtonBar::AddPage(CDlgOptionItem* page)
{
    // Stored before the activation below, because ActivatePage looks the page up in m_pages. The
    // bar keeps plain pointers and does not delete the pages.
    m_pages.push_back(page);
    if (m_activeItem < 0)
        ActivatePage(page);
    if (m_hWnd)
        Invalidate(FALSE);
    return true;
}

// Pages that already have a window move at once; the others get the rectangle when ActivatePage
// makes them. The owner becomes their parent window, so it has to be set before the first AddPage.
void CButtonBar::SetPageRect(const CRect& rect, CWnd* owner)
{
    m_pageRect = rect;
    m_owner = owner;
    for (CDlgOptionItem* page : m_pages)
        if (page->m_hWnd)
            page->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
}

// Null until a first page has been activated.
CDlgOptionItem* CButtonBar::ActivePage() const
{
    return m_activeItem >= 0 ? m_pages[size_t(m_activeItem)] : nullptr;
}

// Switches to a page and returns false, with the current page still active, when the current input
// is refused, the page was not added or its window cannot be made. Asking for the active page
// succeeds at once, without saving it.
bool CButtonBar::ActivatePage(CDlgOptionItem* page)
{
    CDlgOptionItem* current = ActivePage();
    if (current == page)
        return true;
    if (current && !current->SaveOptions())
        return false;
    int index = -1;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            index = int(i);
    if (index < 0)
        return false;
    // Windows are made on first use and then kept, so a page holds its controls' contents while
    // another one is shown.
    if (!page->m_hWnd) {
        if (!page->Create(page->TemplateId(), m_owner))
            return false;
        page->MoveWindow(m_pageRect.left, m_pageRect.top, m_pageRect.Width(), m_pageRect.Height());
    }
    // Set only now that the window exists, so a failed Create leaves the index on the old page.
    m_activeItem = index;
    page->ShowWindow(SW_SHOW);
    page->SetFocus();
    // The old page is hidden last, after the focus has moved to the new one; otherwise the focus
    // would sit in a window that is being hidden.
    if (current && current->m_hWnd)
        current->ShowWindow(SW_HIDE);
    if (m_hWnd)
        Invalidate(FALSE);
    return true;
}

// Callers treat a negative result as no item.
int CButtonBar::HitTestItem(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return OptionBarHitTest(point, client.Width(), int(m_pages.size()));
}

void CButtonBar::OnMouseMove(UINT flags, CPoint point)
{
    CWnd::OnMouseMove(flags, point);
    const int hot = HitTestItem(point);
    // Mouse moves come in quick succession, so the bar repaints only when the item under the
    // pointer changes.
    if (hot != m_hotItem) {
        m_hotItem = hot;
        Invalidate(FALSE);
    }
}

void CButtonBar::OnLButtonDown(UINT flags, CPoint point)
{
    CWnd::OnLButtonDown(flags, point);
    const int item = HitTestItem(point);
    // The sign is tested first because the index is then cast to size_t; -1 would become a huge
    // position. If the current page refuses its input, the click has no further effect.
    if (item >= 0 && item != m_activeItem)
        ActivatePage(m_pages[size_t(item)]);
}

// Escape closes the whole dialog when the bar has the focus. TRUE marks the key as handled, so it
// is not dispatched as well.
BOOL CButtonBar::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CLOSE);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CButtonBar::OnPaint()
{
    CPaintDC target(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(&target, &client);
    const SkinLook& look = CSkinAttribute::Look();
    dc.FillSolidRect(0, 0, client.Width(), client.Height(), look.background);
    CPen frame(PS_SOLID, 1, look.frame);
    CBrush band(kBandColour);
    CPen* oldPen = dc.SelectObject(&frame);
    CBrush* oldBrush = dc.SelectObject(&band);
    dc.RoundRect(0, 0, client.Width(), client.Height(), 10, 10);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    CPngImage background;
    // Sits at the bottom of the bar with three rows left below it: in a bar 290 high, a picture of
    // 100 rows starts at 290 - 100 - 3 = 187.
    if (background.LoadImage(HallPicture(u"OPTION_BG.bmp")))
        background.DrawImage(&dc, 1, client.Height() - background.GetHeight() - 3);
    CPngImage active, hot, normal;
    active.LoadImage(HallPicture(u"OPTION_ACTIVE.bmp"));
    hot.LoadImage(HallPicture(u"OPTION_HOT.bmp"));
    normal.LoadImage(HallPicture(u"OPTION_NORMAL.bmp"));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CFont* oldFont = dc.SelectObject(CSkinAttribute::GetDefaultFont());
    for (size_t i = 0; i < m_pages.size(); ++i) {
        // Clicks are resolved by OptionBarHitTest, so the places drawn here have to match the ones
        // it tests.
        const int top = kOptionBarItemTop + kOptionBarItemPitch * int(i);
        // The active item keeps its active picture even under the pointer.
        const CPngImage& picture = int(i) == m_activeItem ? active : int(i) == m_hotItem ? hot : normal;
        // Each state falls back on its own: a missing picture gives a plain fill, white for
        // active, light blue for hot and a stronger blue for normal.
        if (!picture.IsNull())
            picture.DrawImage(&dc, 1, top);
        else
            dc.FillSolidRect(1, top, kBarItemWidth, kOptionBarItemHeight,
                             int(i) == m_activeItem ? RGB(255, 255, 255) : int(i) == m_hotItem ? RGB(214, 236, 255)
                                                                                               : RGB(176, 216, 252));
        CRect item(1, top, 1 + kBarItemWidth, top + kOptionBarItemHeight);
        dc.DrawText(m_pages[i]->GetButtonTitle(), &item, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);
}

// ---------------------------------------------------------------- the dialog

CDlgOption::CDlgOption(CGameOption* gameOption, CServerOption* serverOption)
    : CSkinDialogEx((RegisterLayouts(), IDD_OPTION)), m_gameOption(gameOption), m_serverOption(serverOption)
{
}

BOOL CDlgOption::OnInitDialog()
{
    CSkinDialogEx::OnInitDialog();
    const int top = GetVerticalOffset();
    // The bar spans x = 8 to 127 and the pages begin at 132, which leaves a gap of five pixels.
    // The vertical offset moves both down together.
    CRect place(8, top + 8, 8 + kBarWidth, top + 8 + kBarHeight);
    m_bar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, IDC_OPTION_BAR);
    CRect client;
    GetClientRect(&client);
    m_bar.SetPageRect(CRect(132, top + 8, client.Width() - 10, client.Height() - 35), this);
    SetWindowText(GetClientText(u"STR36", u"配置选项"));

    // Copied before AddPage, because adding the first page makes its window at once and its
    // OnInitDialog reads these values.
    m_systemPage.m_accountRule = g_GlobalOption.m_nAcountsRule;
    m_systemPage.m_bossKey = g_GlobalOption.m_wBossHotKey;
    m_bar.AddPage(&m_systemPage);
    // Without both records no table page is added. Its window then does not exist, so its
    // SaveOptions in OnOK succeeds without reading anything.
    if (m_gameOption && m_serverOption) {
        // TablePage picks the full or the short page by m_bPasswordOnly, so that flag must be set
        // before the dialog opens and stay the same until it closes.
        TableRuleOptions& values = TablePage().m_values;
        values.passwordOn = m_serverOption->m_bPassword;
        // Takes the characters up to the first null, so the record's array must be terminated;
        // OnOK keeps it so.
        values.password = std::u16string(std::u16string_view(m_serverOption->m_szPassword,
                                                              std::char_traits<char16_t>::length(m_serverOption->m_szPassword)));
        values.limitWin = m_gameOption->m_bLimitWin;
        values.limitFlee = m_gameOption->m_bLimitFlee;
        values.limitDelay = m_gameOption->m_bLimitDelay;
        values.limitScore = m_gameOption->m_bLimitScore;
        values.winRate = m_gameOption->m_wWinRate;
        values.fleeRate = m_gameOption->m_wFleeRate;
        values.delay = m_gameOption->m_wNetDelay;
        values.upperScore = m_gameOption->m_lMaxScore;
        values.lowerScore = m_gameOption->m_lLessScore;
        // These two refusals live in the global options, not in the room's records, though they
        // are edited on the table page.
        values.refuseUnwelcome = g_GlobalOption.m_bLimitDetest;
        values.refuseSameAddress = g_GlobalOption.m_bLimitSameIP;
        m_bar.AddPage(&TablePage());
        // The system page is already active, so AddPage did not switch. This call makes the dialog
        // open on the table page.
        m_bar.ActivatePage(&TablePage());
    }
    return TRUE;
}

void CDlgOption::OnOK()
{
    // Both pages are checked before anything is stored, so a refusal leaves all options as they
    // were and the dialog open.
    if (!m_systemPage.SaveOptions() || !TablePage().SaveOptions())
        return;
    g_GlobalOption.m_nAcountsRule = m_systemPage.m_accountRule;
    g_GlobalOption.m_wBossHotKey = m_systemPage.m_bossKey;
    if (CWnd* main = AfxGetMainWnd()) {
        // The old combination is released first, so that it stops working and its id is free for
        // the new key.
        UnregisterHotKey(main->m_hWnd, kBossHotKeyId);
        g_GlobalUnits.RegisterAltHotKey(main->m_hWnd, kBossHotKeyId, m_systemPage.m_bossKey);
    }
    if (m_gameOption && m_serverOption) {
        const TableRuleOptions& values = TablePage().m_values;
        m_serverOption->m_bPassword = values.passwordOn;
        // Clearing the whole array removes the tail of a longer old password: after "abcdef",
        // storing "xyz" leaves no "def" behind. The copy stops at kTablePasswordSize - 1
        // characters, so a final null always remains for OnInitDialog to find.
        std::fill(std::begin(m_serverOption->m_szPassword), std::end(m_serverOption->m_szPassword), u'\0');
        std::copy_n(values.password.begin(), std::min<size_t>(values.password.size(), kTablePasswordSize - 1),
                    m_serverOption->m_szPassword);
        m_gameOption->m_bLimitWin = values.limitWin;
        m_gameOption->m_bLimitFlee = values.limitFlee;
        m_gameOption->m_bLimitDelay = values.limitDelay;
        m_gameOption->m_bLimitScore = values.limitScore;
        m_gameOption->m_wWinRate = values.winRate;
        m_gameOption->m_wFleeRate = values.fleeRate;
        m_gameOption->m_wNetDelay = values.delay;
        m_gameOption->m_lMaxScore = values.upperScore;
        m_gameOption->m_lLessScore = values.lowerScore;
        g_GlobalOption.m_bLimitDetest = values.refuseUnwelcome;
        g_GlobalOption.m_bLimitSameIP = values.refuseSameAddress;
    }
    // Closes the dialog last, when everything has been stored.
    CSkinDialogEx::OnOK();
}
