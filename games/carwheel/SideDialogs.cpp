/*
 * Supplies this client's dialog layouts and runs the bank and applicant dialogs. The layouts must
 * be registered before a dialog is made from them. The bank dialog takes its colours from the
 * skin's settings when it opens, or its control colour from the background picture at the first
 * paint. The applicant dialog keeps its rows in an ApplicantQueue: changes go to the queue first,
 * then MirrorRows refills the list control from it, while DrawList paints straight from the queue
 * and needs no window.
 */
#include "SideDialogs.h"

#include <cstdlib>

#include "ControlMessages.h"
#include "DataExchange.h"
#include "DialogTemplate.h"
#include "DrawingConstants.h"
#include "GameClientText.h"
#include "GameCommonTemplates.h"
#include "Global.h"
#include "IniFile.h"
#include "MoneyText.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

namespace carwheel {

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kListTextColour = 0x03F5E8;
// A COLORREF holds blue, green, red from the high byte down, so 0x00EAFF is red 255, green 234,
// blue 0.
constexpr COLORREF kDrawnRowColour = 0x00EAFF;
// For a list view this value is CLR_NONE: the text is drawn without a filled background.
constexpr COLORREF kNoColour = 0xFFFFFFFF;
constexpr int kRowHeight = 13;
constexpr int kColumnWidth = 95;

CString Text(const char16_t* key, const char16_t* builtIn)
{
    return GetGameText(kTextSection, key, builtIn);
}

DialogTemplate BankTemplate()
{
    DialogTemplate layout;
    layout.style = WS_POPUP | DS_SETFONT;
    layout.width = 220;
    layout.height = 139;
    // RECT holds edges, not sizes, so each is written as position plus extent: the amount field
    // spans 102 to 163 across and 55 to 67 down. The two auto radio buttons stand together with no
    // WS_GROUP between them, so choosing one clears the other.
    layout.items = {
        {u"Edit", IDC_BANK_AMOUNT, u"", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0,
         RECT{102, 55, 102 + 61, 55 + 12}},
        {u"Edit", IDC_BANK_PASSWORD, u"", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, 0,
         RECT{102, 68, 102 + 61, 68 + 12}},
        {u"Button", IDC_BANK_DEPOSIT, u"存", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, RECT{70, 89, 70 + 24, 89 + 10}},
        {u"Button", IDC_BANK_WITHDRAW, u"取", WS_VISIBLE | BS_AUTORADIOBUTTON, 0, RECT{137, 89, 137 + 24, 89 + 10}},
    };
    return layout;
}

DialogTemplate SettingsTemplate()
{
    DialogTemplate layout;
    layout.style = WS_POPUP | DS_SETFONT;
    layout.width = 186;
    layout.height = 95;
    layout.items = {
        {u"Button", IDC_SET_GAME_SOUND, u"启用游戏音效", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
         RECT{35, 32, 35 + 64, 32 + 10}},
        {u"Button", IDC_SET_MUSIC, u"启用背景音效", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
         RECT{35, 51, 35 + 64, 51 + 10}},
    };
    return layout;
}

DialogTemplate ApplicantTemplate()
{
    DialogTemplate layout;
    // A child window without WS_VISIBLE: it lives inside its parent and stays hidden until it is
    // shown.
    layout.style = WS_CHILD | DS_SETFONT;
    layout.width = 298;
    layout.height = 125;
    layout.items = {
        {u"SysListView32", IDC_CARWHEEL_APPLICANT_LIST, u"", WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER, 0,
         RECT{0, 0, 298, 125}},
    };
    return layout;
}

// Accepts a whole-string number only. Base 0 lets the prefix choose the radix: "0x00EAFF" gives
// 60159, "010" gives 8, and "12px" is refused because strtol stops before the end.
std::optional<int> ParseNumber(const CString& text)
{
    if (text.IsEmpty())
        return std::nullopt;
    std::string digits;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        // Refused before narrowing, since char(c) would drop the high byte and turn U+0131 into
        // the digit 1.
        if (c > 0x7F)
            return std::nullopt;
        digits.push_back(char(c));
    }
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 0);
    if (end == digits.c_str() || *end != '\0')
        return std::nullopt;
    return int(value);
}

} // namespace

void RegisterCarwheelTemplates()
{
    // An id that already has a layout is left alone, so repeated calls do nothing and whichever
    // layout was registered first stays in use.
    if (!FindDialogTemplate(IDD_GAME_BANK))
        RegisterDialogTemplate(IDD_GAME_BANK, BankTemplate());
    if (!FindDialogTemplate(IDD_GAME_SET))
        RegisterDialogTemplate(IDD_GAME_SET, SettingsTemplate());
    if (!FindDialogTemplate(IDD_CARWHEEL_APPLICANTS))
        RegisterDialogTemplate(IDD_CARWHEEL_APPLICANTS, ApplicantTemplate());
}

SettingLookup SkinSettings()
{
    CString path;
    path.Format(u"%sGameSet.ini", CGlobal::instance().GetGameSkinPath(kResourceKey).GetString());
    // Copies of the returned lookup share this one reader, and the captured pointer keeps it alive
    // as long as any copy exists.
    auto ini = std::make_shared<CINIFile>(path, 256);
    return [ini](const std::u16string& key) -> std::optional<int> {
        return ParseNumber(ini->GetKeyVal(u"GameSet", key.c_str(), u""));
    };
}

// --- The bank dialog

CCarwheelBankDlg::CCarwheelBankDlg(CWnd* parent) : CGameBankDlg(parent, kTextSection, kResourceKey)
{
    m_orderMessage = WM_CARWHEEL_BANK_ORDER;
}

BOOL CCarwheelBankDlg::OnInitDialog()
{
    const BOOL result = CGameBankDlg::OnInitDialog();
    const SettingLookup settings = SkinSettings();
    // Without a colour in the skin, the 0 passed below is a placeholder until the first paint
    // reads the picture.
    m_controlFromPicture = !settings(u"BankDlgCtrColor");
    m_colours = ReadBankColours(settings, 0);
    // This skin's amount reads in the labels' colour on black.
    m_amountEdit.m_look.fontHeight = 15;
    // Has to follow ReadBankColours, which fills m_colours.
    m_amountEdit.m_look.textColour = m_colours.text;
    m_amountEdit.m_look.opaqueBackground = RGB(0, 0, 0);
    return result;
}

void CCarwheelBankDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!m_ImageBack.IsNull()) {
        m_ImageBack.TransparentBlt(&dc, 0, 0, client.Width(), client.Height(), kMagenta);
        if (m_controlFromPicture) {
            // Happens once, after the picture is drawn and before the labels, so the pixel is the
            // picture's own. The brush is dropped because OnCtlColor makes a new one only when
            // none exists, and the radio buttons are invalidated so that they ask for it.
            m_controlFromPicture = false;
            m_colours.control = dc.GetPixel(100, 100);
            m_controlBrush.DeleteObject();
            if (CWnd* radio = GetDlgItem(IDC_BANK_DEPOSIT))
                radio->Invalidate();
            if (CWnd* radio = GetDlgItem(IDC_BANK_WITHDRAW))
                radio->Invalidate();
        }
    }
    CFont font;
    font.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(m_colours.text);
    CString line;
    line.Format(u"%s：%s", Text(u"银行存款", u"银行存款").GetString(), FormatMoney(m_bankAmount).GetString());
    dc.TextOut(92, 55, line);
    line.Format(u"%s：%s", Text(u"账户余额", u"账户余额").GetString(), FormatMoney(m_cashAmount).GetString());
    dc.TextOut(92, 75, line);
    line.Format(u"%s：", Text(u"存取数量", u"存取数量").GetString());
    dc.TextOut(92, 95, line);
    // Key and built-in text differ here: only the displayed text is padded with spaces, so the two
    // must not be merged.
    line.Format(u"%s：", Text(u"密码", u"密    码").GetString());
    dc.TextOut(92, 115, line);
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    // The font is declared after dc and is destroyed first, so it must be selected out before the
    // function ends.
    dc.SelectObject(oldFont);
}

HBRUSH CCarwheelBankDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    const int id = control ? control->GetDlgCtrlID() : 0;
    // A null control gives id 0 and lands here too. This calls CDialog's handler directly and
    // passes over the immediate base, CGameBankDlg.
    if (id != int(IDC_BANK_DEPOSIT) && id != int(IDC_BANK_WITHDRAW))
        return CDialog::OnCtlColor(dc, control, kind);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(m_colours.text);
    // The brush is a member because Windows paints with the returned handle after this call has
    // ended; a local one would be deleted by then.
    if (!m_controlBrush.GetSafeHandle())
        m_controlBrush.CreateSolidBrush(m_colours.control);
    return static_cast<HBRUSH>(m_controlBrush.GetSafeHandle());
}

// --- The applicant list

CApplicantListDlg::CApplicantListDlg() : CDialog(IDD_CARWHEEL_APPLICANTS, nullptr)
{
    // The base constructor only gets the id. Registering here puts the layout in place before
    // Create needs it.
    RegisterCarwheelTemplates();
}

CApplicantListDlg::~CApplicantListDlg()
{
    // The window is destroyed while m_list and m_queue still exist; both are gone once this body
    // has finished.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CApplicantListDlg::Create(CWnd* parent)
{
    return CDialog::Create(IDD_CARWHEEL_APPLICANTS, parent);
}

void CApplicantListDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_CARWHEEL_APPLICANT_LIST, m_list);
}

BOOL CApplicantListDlg::OnInitDialog()
{
    // The base call runs the data exchange that attaches m_list, so it must come before the list
    // is used.
    CDialog::OnInitDialog();
    m_list.SetTextBkColor(kNoColour);
    m_list.SetTextColor(kListTextColour);
    // The layout has LVS_NOCOLUMNHEADER, so these titles are not displayed; the columns are still
    // needed to hold the name and amount.
    m_list.InsertColumn(0, Text(u"申请玩家", u"申请玩家"), LVCFMT_LEFT, 150);
    m_list.InsertColumn(1, Text(u"游戏币", u"游戏币"), LVCFMT_LEFT, 100);
    ShowWindow(SW_HIDE);
    // FALSE tells the dialog manager not to set the focus to a control.
    return FALSE;
}

void CApplicantListDlg::OnSize(UINT type, int width, int height)
{
    CDialog::OnSize(type, width, height);
    // A size message can arrive before m_list is attached to its control.
    if (m_list.m_hWnd)
        m_list.MoveWindow(0, 0, width, height);
}

// Rebuilds the control from the whole queue, so row i always matches queue entry i. Without a list
// window it returns and the queue alone keeps the rows.
void CApplicantListDlg::MirrorRows()
{
    if (!m_list.m_hWnd)
        return;
    m_list.DeleteAllItems();
    for (int i = 0; i < m_queue.Count(); ++i) {
        const ApplicantQueue::Row& row = m_queue.At(i);
        m_list.InsertItem(i, CString(row.nickname));
        m_list.SetItemText(i, 1, FormatMoney(row.amount));
    }
}

void CApplicantListDlg::AddApplicant(const std::u16string& nickname, std::int64_t amount)
{
    // A refused Add leaves the control untouched; removing and updating refill it whether or not
    // the nickname was found.
    if (m_queue.Add(nickname, amount))
        MirrorRows();
}

void CApplicantListDlg::RemoveApplicant(const std::u16string& nickname)
{
    m_queue.Remove(nickname);
    MirrorRows();
}

void CApplicantListDlg::UpdateApplicant(const std::u16string& nickname, std::int64_t amount)
{
    m_queue.Update(nickname, amount);
    MirrorRows();
}

void CApplicantListDlg::ClearApplicants()
{
    m_queue.Clear();
    MirrorRows();
}

void CApplicantListDlg::DrawList(CDC* dc, int x, int y) const
{
    // Only the text colour is changed and put back. Font and background mode are whatever the
    // caller selected.
    const COLORREF before = dc->SetTextColor(kDrawnRowColour);
    constexpr UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    int rowY = y;
    for (const ApplicantQueue::Row& row : m_queue.VisibleRows()) {
        CRect name(x, rowY, x + kColumnWidth, rowY + kRowHeight);
        CRect amount(x + kColumnWidth, rowY, x + 2 * kColumnWidth, rowY + kRowHeight);
        dc->DrawText(CString(row.nickname), &name, format);
        dc->DrawText(FormatMoney(row.amount), &amount, format);
        rowY += kRowHeight;
    }
    dc->SetTextColor(before);
}

} // namespace carwheel
