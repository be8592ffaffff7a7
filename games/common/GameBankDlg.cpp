/*
 * Runs the bank dialog and its amount edit. A confirmed request is collected from the controls,
 * checked against the two balances, copied into m_order and announced to the parent with a
 * synchronous message; the parent fetches it through TakeOrder before that message returns. From
 * the send until OnBankResult or the timer, m_allowRequest holds back further requests. Balances
 * arrive through SetAmounts and OnBankResult, and OnPaint draws them. The edit switches between a
 * text field for typing and a painted amount as the keyboard focus comes and goes.
 */
#include "GameBankDlg.h"

#include <QWidget>

#include "ControlMessages.h"
#include "DrawingConstants.h"
#include "DataExchange.h"
#include "GameClientText.h"
#include "GameCommonTemplates.h"
#include "MoneyText.h"

namespace {

constexpr UINT_PTR kRequestTimer = 1;
constexpr UINT kRequestWaitMilliseconds = 8000;
// Sixteen digits end at 9,999,999,999,999,999, well inside std::int64_t, so a typed amount of full
// length cannot overflow it.
constexpr int kAmountDigits = 16;
constexpr int kPasswordCharacters = 31;
constexpr COLORREF kTransparent = RGB(255, 0, 255);

void DrawLine(CDC& dc, int x, int y, const CString& text)
{
    dc.TextOut(x, y, text);
}

}

// --- The amount edit

CString CBankCEdit::AmountText() const
{
    CString text;
    GetWindowText(text);
    // The first line only; the conversion stops at its end anyway.
    return FormatMoney(ParseAmountText(text));
}

void CBankCEdit::DrawAmount(CDC& dc, int width, int height) const
{
    dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    CFont font;
    font.CreateFont(m_look.fontHeight, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    const COLORREF oldColour = dc.SetTextColor(m_look.textColour);
    const int oldMode = dc.SetBkMode(m_look.opaqueBackground ? OPAQUE : TRANSPARENT);
    const COLORREF oldBack = dc.SetBkColor(m_look.opaqueBackground.value_or(RGB(255, 255, 255)));
    // Centred on the field's height, where the typed line stands while the
    // field has the keyboard, not on its top edge.
    CRect line(0, 0, width, height);
    dc.DrawText(AmountText(), &line, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc.SetBkColor(oldBack);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    // The old font goes back before the local one is destroyed, because a font still selected into
    // a device context must not be deleted.
    dc.SelectObject(oldFont);
}

void CBankCEdit::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (GetFocus() != this)
        DrawAmount(dc, client.Width(), client.Height());
    ShowTextField(GetFocus() == this);
    Default();
}

BOOL CBankCEdit::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    return TRUE;
}

void CBankCEdit::OnSetFocus(CWnd* oldWindow)
{
    // The text field comes back first, so the default handling gives the
    // keyboard to it.
    ShowTextField(true);
    CEdit::OnSetFocus(oldWindow);
    Invalidate();
    UpdateWindow();
}

void CBankCEdit::OnKillFocus(CWnd* newWindow)
{
    CEdit::OnKillFocus(newWindow);
    ShowTextField(false);
    Invalidate();
}

void CBankCEdit::ShowTextField(bool show)
{
    // isVisibleTo asks for the field's own state relative to its parent, so the answer holds even
    // while the whole dialog is hidden; isVisible would report false then.
    if (QWidget* field = Widget(); field && field->isVisibleTo(field->parentWidget()) != show)
        field->setVisible(show);
}

// --- The dialog

CGameBankDlg::CGameBankDlg(CWnd* parent, int kindId, const WCHAR* skinKey)
    : CDialog(IDD_GAME_BANK, parent), m_kindId(kindId), m_skinFolder(GameSkinFolder(skinKey))
{
    RegisterGameCommonTemplates();
}

CGameBankDlg::~CGameBankDlg()
{
    // The window goes here, while the members its messages reach, such as m_amountEdit and the
    // ground brush, still exist.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CGameBankDlg::Create(CWnd* parent)
{
    return CDialog::Create(IDD_GAME_BANK, parent);
}

void CGameBankDlg::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // Attaches m_amountEdit to the template's edit, so that its painting and focus overrides take
    // over; until then OnCommand finds no handle in it.
    DDX_Control(exchange, IDC_BANK_AMOUNT, m_amountEdit);
}

int CGameBankDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    m_ImageBack.SetLoadInfo((m_skinFolder + u"BANK_DLG_BACK.PNG").GetString(), true);
    if (!m_ImageBack.IsNull())
        MoveWindow(0, 0, m_ImageBack.GetWidth(), m_ImageBack.GetHeight(), FALSE);
    m_buttons.Create(this, m_skinFolder);
    if (m_withoutCloseButton)
        m_buttons.close.DestroyWindow();
    return 0;
}

BOOL CGameBankDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template has no caption; the dialog's title is what the boxes of
    // the bank's answers carry (OnBankResult), the caption the room's bank
    // answers carry too. Without one the desktop would show the program's
    // file name.
    SetWindowText(u"银行操作");
    if (CWnd* deposit = GetDlgItem(IDC_BANK_DEPOSIT))
        deposit->SetWindowText(GetGameText(m_kindId, u"存", u"存"));
    if (CWnd* withdraw = GetDlgItem(IDC_BANK_WITHDRAW))
        withdraw->SetWindowText(GetGameText(m_kindId, u"取", u"取"));
    return TRUE;
}

void CGameBankDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (!m_ImageBack.IsNull()) {
        m_ImageBack.TransparentBlt(&dc, 0, 0, client.Width(), client.Height(), kTransparent);
        // The radio buttons stand on the picture's colour at (50, 50).
        m_groundColour = dc.GetPixel(50, 50);
    }
    CFont font;
    font.CreateFont(15, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(RGB(0, 0, 0));
    // The two balance lines get their colon here, while the last two labels hold it within the
    // built-in text, so a replacement in the ini file has to bring its own.
    DrawLine(dc, 92, 55,
             GetGameText(m_kindId, u"银行存款", u"银行存款") + u"：" + FormatMoney(m_bankAmount));
    DrawLine(dc, 92, 75,
             GetGameText(m_kindId, u"账户余额", u"账户余额") + u"：" + FormatMoney(m_cashAmount));
    DrawLine(dc, 92, 95, GetGameText(m_kindId, u"存取数量", u"存取数量："));
    DrawLine(dc, 92, 115, GetGameText(m_kindId, u"密码", u"密    码："));
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}

HBRUSH CGameBankDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    const int id = control ? control->GetDlgCtrlID() : 0;
    if (id == int(IDC_BANK_DEPOSIT) || id == int(IDC_BANK_WITHDRAW)) {
        dc->SetBkMode(TRANSPARENT);
        // A new brush is made on each call because OnPaint may have sampled another ground colour
        // since. The member owns it, so the handle returned stays valid until the next call for a
        // radio button.
        m_groundBrush.DeleteObject();
        m_groundBrush.CreateSolidBrush(m_groundColour);
        return static_cast<HBRUSH>(m_groundBrush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(dc, control, kind);
}

LRESULT CGameBankDlg::OnNcHitTest(CPoint)
{
    return HTCAPTION;
}

BOOL CGameBankDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == IDC_BANK_AMOUNT && code == EN_CHANGE && m_amountEdit.GetSafeHwnd())
        m_amountEdit.Invalidate();
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_BANK_DEPOSIT: OnDepositRadio(); return TRUE;
        case IDC_BANK_WITHDRAW: OnWithdrawRadio(); return TRUE;
        case IDC_DLG_OK: OnConfirm(); return TRUE;
        case IDC_DLG_CANCEL:
        case IDC_DLG_CLOSE: OnCancel(); return TRUE;
        default: break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CGameBankDlg::SetAmountText(std::int64_t amount)
{
    CString text;
    text.Format(u"%I64d", static_cast<long long>(amount));
    SetDlgItemText(IDC_BANK_AMOUNT, text);
}

// Choosing a side also proposes its whole balance: with 500 in cash and 2000 in the bank, deposit
// fills in 500 and withdraw 2000. Clients with m_radioEmptiesAmount get an empty field instead. A
// deposit sends no password, hence the disabled field.
void CGameBankDlg::OnDepositRadio()
{
    m_withdraw = 0;
    if (CWnd* password = GetDlgItem(IDC_BANK_PASSWORD))
        password->EnableWindow(FALSE);
    if (m_radioEmptiesAmount)
        SetDlgItemText(IDC_BANK_AMOUNT, u"");
    else
        SetAmountText(m_cashAmount);
}

void CGameBankDlg::OnWithdrawRadio()
{
    m_withdraw = 1;
    if (CWnd* password = GetDlgItem(IDC_BANK_PASSWORD))
        password->EnableWindow(TRUE);
    if (m_radioEmptiesAmount)
        SetDlgItemText(IDC_BANK_AMOUNT, u"");
    else
        SetAmountText(m_bankAmount);
}

void CGameBankDlg::ShowBank(CWnd* owner, bool show)
{
    if (!m_hWnd)
        return;
    if (show) {
        CWnd* deposit = GetDlgItem(IDC_BANK_DEPOSIT);
        CWnd* withdraw = GetDlgItem(IDC_BANK_WITHDRAW);
        // On the first show neither radio is checked. Withdraw is then preselected, in step with
        // m_withdraw, which starts at 1; a later show keeps the player's choice and amount.
        if (deposit && withdraw && !IsDlgButtonChecked(IDC_BANK_DEPOSIT) && !IsDlgButtonChecked(IDC_BANK_WITHDRAW)) {
            CheckDlgButton(IDC_BANK_WITHDRAW, BST_CHECKED);
            SetAmountText(m_bankAmount);
        }
        if (CWnd* amount = GetDlgItem(IDC_BANK_AMOUNT))
            static_cast<CEdit*>(amount)->LimitText(kAmountDigits);
        CenterWindow(owner);
        SetDlgItemText(IDC_BANK_PASSWORD, u"");
        // In front of the table with the keyboard, also when it was shown
        // before and the table has been clicked since.
        BringWindowToTop();
        ShowWindow(SW_SHOW);
        SetForegroundWindow();
        if (m_withdraw == 1 && GetDlgItem(IDC_BANK_PASSWORD))
            GotoDlgCtrl(GetDlgItem(IDC_BANK_PASSWORD));
        else if (CWnd* amount = GetDlgItem(IDC_BANK_AMOUNT))
            GotoDlgCtrl(amount);
    } else {
        ShowWindow(SW_HIDE);
    }
    if (CWnd* password = GetDlgItem(IDC_BANK_PASSWORD))
        password->EnableWindow(m_withdraw == 1);
}

void CGameBankDlg::SetAmounts(std::int64_t bank, std::int64_t cash, bool setBank)
{
    if (setBank)
        m_bankAmount = bank;
    m_cashAmount = cash;
    if (m_hWnd)
        Invalidate();
}

void CGameBankDlg::Notify(const CString& text, LPCTSTR caption)
{
    m_lastNotice = text;
    MessageBox(text, caption, MB_OK);
}

void CGameBankDlg::OnConfirm()
{
    if (!m_allowRequest)
        return;
    tagBankInput input{};
    input.cbWithdraw = m_withdraw;
    CString amount;
    GetDlgItemText(IDC_BANK_AMOUNT, amount);
    input.lAmount = ParseAmountText(amount);
    if (m_withdraw) {
        CString password;
        GetDlgItemText(IDC_BANK_PASSWORD, password);
        // At most 31 characters are copied and a longer password is cut; input starts zeroed, so
        // the characters after the copy stay zero.
        const int length = password.GetLength() < kPasswordCharacters ? password.GetLength() : kPasswordCharacters;
        for (int i = 0; i < length; ++i)
            input.szPassword[i] = password[i];
    }
    const BankRefusal refusal = CheckBankInput(input, m_bankAmount, m_cashAmount);
    // A refusal returns before the lock is taken, so the player can correct the entry and confirm
    // again at once.
    if (refusal != BankRefusal::None) {
        Notify(BankRefusalText(refusal, m_kindId));
        return;
    }
    if (CWnd* parent = GetParent()) {
        // The lock comes before the send, so a confirm raised while the parent is still handling
        // the order returns early. m_order and m_orderPending are cleared as soon as the handler
        // is back, which ends the use of the pointer TakeOrder gave out.
        m_allowRequest = 0;
        m_order = input;
        m_orderPending = true;
        parent->SendMessage(m_orderMessage, reinterpret_cast<WPARAM>(&m_order), 0);
        m_orderPending = false;
        m_order = tagBankInput{};
        // Setting the same timer id again restarts it, so a timer left from an earlier, answered
        // request does not cut the new wait short.
        SetTimer(kRequestTimer, kRequestWaitMilliseconds);
    }
    SetDlgItemText(IDC_BANK_PASSWORD, u"");
}

const tagBankInput* CGameBankDlg::TakeOrder(WPARAM address)
{
    if (!m_orderPending || address != reinterpret_cast<WPARAM>(&m_order))
        return nullptr;
    // Clearing the flag makes the order a one-time pickup. The parent must copy what it needs
    // before it returns from the message.
    m_orderPending = false;
    return &m_order;
}

void CGameBankDlg::OnOK()
{
    // Enter sends the order; the base OnOK is not called, so the dialog stays open for the answer.
    OnConfirm();
}

void CGameBankDlg::OnTimer(UINT_PTR id)
{
    if (id == kRequestTimer) {
        m_allowRequest = 1;
        KillTimer(kRequestTimer);
    }
    CDialog::OnTimer(id);
}

void CGameBankDlg::OnBankResult(const BankReply& reply)
{
    if (reply.result == 0) {
        m_bankAmount = reply.bank;
        m_cashAmount = reply.cash;
        if (m_hWnd)
            Invalidate();
    }
    // The server's answer, good or bad, is the bank's own word, not an
    // error: its box carries the dialog's title.
    if (m_hWnd && IsWindowVisible() && !reply.message.IsEmpty()) {
        CString title;
        GetWindowText(title);
        Notify(reply.message, title);
    }
    // Comes after the box, so a confirm stays blocked until the player has dismissed the answer,
    // unless the timer ends the wait sooner. It also runs for failed results and for a hidden
    // dialog, whose message is not shown.
    m_allowRequest = 1;
}
