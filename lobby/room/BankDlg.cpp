/*
 * Shows the player's bank as one window with a column of tab buttons and five child pages, of
 * which one is visible at a time. A page passes its buttons on to CBankDlg, which reads the page's
 * boxes, has CheckBankPage judge them, stores the request in its own members and then sends
 * WM_BANK_REQUEST to the owner window. The message carries no data, so the members must be
 * complete before it goes out. Balances, records and a transfer to put back come in through
 * SetBankInfo, InsertRecordItem and RestoreTransfer. The layouts are built in code and must be
 * registered before a window is created from them.
 */
#include "BankDlg.h"

#include "BankRecords.h"

#include <mutex>
#include <string>

#include "CDC.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogRegion.h"
#include "DialogTemplate.h"
#include "EditBoxFrame.h"
#include "Global.h"
#include "Messagedlg.h"
#include "PictureLoader.h"
#include "WindowRegions.h"
#include "StandardControls.h"
#include "WindowMessages.h"
#include "WindowStyles.h"

namespace {

constexpr const char16_t* kNoticeCaption = u"系统消息";
// SC_MOVE with HTCAPTION in its low bits starts a drag with the mouse button already down, as if
// the title bar had been pressed. SC_MOVE alone would start the keyboard move instead.
constexpr UINT kMoveByBody = SC_MOVE | UINT(HTCAPTION);
constexpr COLORREF kPageFrame = RGB(85, 132, 174);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The page's place: the client area less 184 pixels on the left (the tab
// column), 48 at the top (the title) and 5 on the right and bottom.
constexpr int kPageLeft = 184;
constexpr int kPageTop = 48;
constexpr int kPageMargin = 5;
// What a record cell adds round its text: the cell's margins on both sides.
constexpr int kRecordCellPadding = 14;
// The tab buttons from top to bottom and their dialog-unit rows.
constexpr struct {
    // The id ties a button to its page: page number = id - kBankFirstTabId. The rows stand in
    // screen order and may be moved about, but the ids may not be swapped.
    UINT id;
    int y;
    const char16_t* caption;
} kTabColumn[] = {{3051, 27, u"取出"}, {3050, 58, u"存入"}, {3049, 89, u"修改密码"}, {3048, 120, u"转账"},
                  {3052, 151, u"转账记录"}};
// Indexed by page number, not by the rows of kTabColumn.
constexpr const char16_t* kTabPictures[kBankPageCount] = {u"bank_1.png", u"bank_2.png", u"bank_3.png",
                                                         u"bank_4.png", u"bank_5.png"};

// Path and name are joined with nothing between them, so the path has to end in its separator.
// CommonSkin starts from the general skin path, which is why its callers put "hall/" into the name
// themselves.
CString HallSkin(const char16_t* name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + name;
}

CString CommonSkin(const char16_t* name)
{
    return CGlobal::instance().GetSkinPath() + name;
}

CString amountText(LONGLONG value)
{
    CString text;
    // Plain digits without grouping marks: OnWholeAmount puts this text into the amount box, and
    // OnPageOk reads it from there as if it had been typed.
    text.Format(u"%I64d", value);
    return text;
}

using Items = std::vector<DialogItemTemplate>;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kPassword = kEdit | ES_PASSWORD;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The balances and the amount with its whole-amount box, as on the
// transfer, deposit and withdraw pages.
void addBalances(Items& items, const char16_t* amountLabel, const char16_t* wholeLabel, int amountRow)
{
    items.push_back({u"Static", 0xFFFF, u"保险箱:", kLabel, 0, {10, 10, 56, 20}});
    items.push_back({u"Static", IDC_BANK_AMOUNT_IN_BANK, u"", kLabel, 0, {60, 10, 186, 20}});
    items.push_back({u"Static", 0xFFFF, u"当前:", kLabel, 0, {10, 25, 56, 35}});
    items.push_back({u"Static", IDC_BANK_AMOUNT_IN_HAND, u"", kLabel, 0, {60, 25, 186, 35}});
    // The rectangles are left, top, right, bottom in dialog units. Label and check box sit a
    // little lower than the edit box to line up with its text: row 60 puts the box at 60 to 73,
    // the label at 62 to 72 and the check box at 61 to 72.
    items.push_back({u"Static", 0xFFFF, amountLabel, kLabel, 0, {10, amountRow + 2, 56, amountRow + 12}});
    items.push_back({u"Edit", IDC_BANK_AMOUNT, u"", kEdit, 0, {60, amountRow, 140, amountRow + 13}});
    items.push_back({u"Button", IDC_BANK_WHOLE_AMOUNT, wholeLabel, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
                     {144, amountRow + 1, 192, amountRow + 12}});
}

DialogTemplate pageLayout(BankPage page)
{
    Items items;
    const char16_t* notice = u"";
    switch (page) {
    case BankPage::Transfer:
        addBalances(items, u"转出数目", u"全部转出", 60);
        items.push_back({u"Static", 0xFFFF, u"对方用户ID", kLabel, 0, {10, 44, 56, 54}});
        items.push_back({u"Edit", IDC_BANK_RECEIVER, u"", kEdit, 0, {60, 42, 140, 55}});
        items.push_back({u"Static", 0xFFFF, u"保险箱密码", kLabel, 0, {10, 80, 56, 90}});
        items.push_back({u"Edit", IDC_BANK_PASSWORD, u"", kPassword, 0, {60, 78, 140, 91}});
        notice = u"请认真核实对方ID再操作，若因输入错误造成的任何损失，本游戏平台概不负责。";
        break;
    case BankPage::Password:
        items.push_back({u"Static", 0xFFFF, u"旧保险箱密码:", kLabel, 0, {10, 16, 66, 26}});
        items.push_back({u"Edit", IDC_BANK_PASSWORD, u"", kPassword, 0, {70, 14, 160, 27}});
        items.push_back({u"Static", 0xFFFF, u"新保险箱密码:", kLabel, 0, {10, 38, 66, 48}});
        items.push_back({u"Edit", IDC_BANK_NEW_PASSWORD, u"", kPassword, 0, {70, 36, 160, 49}});
        items.push_back({u"Static", 0xFFFF, u"确认密码:", kLabel, 0, {10, 60, 66, 70}});
        items.push_back({u"Edit", IDC_BANK_NEW_PASSWORD_AGAIN, u"", kPassword, 0, {70, 58, 160, 71}});
        notice = u"保险箱密码：对保险箱进行取出等操作，请设置复杂，防止被盗";
        break;
    case BankPage::Deposit:
        addBalances(items, u"存入", u"全部存入", 44);
        notice = u"注意：存入是将游戏中的存入到保险箱中，存钱不收取任何费用。";
        break;
    case BankPage::Withdraw:
        addBalances(items, u"取出", u"全部取出", 44);
        items.push_back({u"Static", 0xFFFF, u"保险箱密码", kLabel, 0, {10, 64, 56, 74}});
        items.push_back({u"Edit", IDC_BANK_PASSWORD, u"", kPassword, 0, {60, 62, 140, 75}});
        notice = u"注意：取出是将保险箱中的取出到游戏中，必须输入正确的二级密码才能取出成功。";
        break;
    case BankPage::Records:
        break;
    }
    // The records page sets no notice, so it gets no label for one.
    if (*notice)
        items.push_back({u"Static", 0xFFFF, notice, kLabel, 0, {10, 100, 186, 130}});
    // Every page holds the list; only the records page shows it.
    const DWORD listStyle = WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SORTASCENDING
        | (page == BankPage::Records ? WS_VISIBLE : 0);
    items.push_back({u"SysListView32", IDC_BANK_RECORD_LIST, u"", listStyle, 0, {4, 4, 190, 170}});
    // On the records page both buttons exist but stay hidden. They cannot simply be left out,
    // since CPageDlg::OnInitDialog subclasses them on every page.
    items.push_back({u"Button", IDOK, u"确定", page == BankPage::Records ? kPush & ~WS_VISIBLE : kPush, 0,
                     {40, 140, 90, 157}});
    items.push_back({u"Button", IDCANCEL, u"取消", page == BankPage::Records ? kPush & ~WS_VISIBLE : kPush, 0,
                     {104, 140, 154, 157}});
    // A child without WS_VISIBLE: a page appears only when the bank dialog shows it. The width and
    // height here are provisional, as the bank dialog moves each page to m_rcPage.
    return DialogTemplate{.style = WS_CHILD | DS_SETFONT | DS_CONTROL,
                          .width = 194,
                          .height = 178,
                          .caption = u"",
                          .faceName = u"宋体",
                          .pointSize = 9,
                          .items = std::move(items)};
}

DialogTemplate bankLayout()
{
    Items items;
    for (const auto& tab : kTabColumn)
        items.push_back({u"Button", tab.id, tab.caption, kPush, 0, {5, tab.y, 55, tab.y + 14}});
    items.push_back({u"Button", IDCANCEL, u"", kPush, 0, {299, 2, 313, 16}});
    return DialogTemplate{.style = WS_POPUP | DS_SETFONT,
                          .width = 320,
                          .height = 213,
                          .caption = u"",
                          .faceName = u"宋体",
                          .pointSize = 9,
                          .items = std::move(items)};
}

// Runs its body once in the process, however many bank dialogs are made. If the body throws,
// call_once lets the next caller try again.
void registerLayouts()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        RegisterStandardControls();
        RegisterDialogTemplate(kBankDialogTemplate, bankLayout());
        for (int page = 0; page < kBankPageCount; ++page)
            RegisterDialogTemplate(kBankPageTemplates[page], pageLayout(static_cast<BankPage>(page)));
    });
}

bool pageShowsBalances(BankPage page)
{
    return page == BankPage::Transfer || page == BankPage::Deposit || page == BankPage::Withdraw;
}

} // namespace

// ---------------------------------------------------------------- page

CPageDlg::CPageDlg(UINT templateId, CBankDlg& bank) : m_templateId(templateId), m_bank(bank)
{
    // The page keeps its way back to the bank dialog that owns it, so it must not outlive that
    // dialog. Its window comes later, through CreatePage.
    m_background.SetLoadInfo(HallSkin(u"banker/bank_Page_bg.png"), true);
}

BOOL CPageDlg::CreatePage(CWnd* parent)
{
    return Create(m_templateId, parent);
}

BOOL CPageDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_ok.SubclassDlgItem(IDOK, this);
    m_ok.SetButtonImage(CommonSkin(u"hall/banker/bankok.png"), false);
    m_cancel.SubclassDlgItem(IDCANCEL, this);
    m_cancel.SetButtonImage(CommonSkin(u"hall/banker/bankclose.png"), false);
    m_records.SubclassDlgItem(IDC_BANK_RECORD_LIST, this);
    // No page holds all of these boxes, so a missing one is skipped. The limit of 32 characters
    // holds for what the player types or pastes, not for text set by the program.
    for (UINT id : {IDC_BANK_PASSWORD, IDC_BANK_NEW_PASSWORD, IDC_BANK_NEW_PASSWORD_AGAIN})
        if (CWnd* edit = GetDlgItem(int(id)))
            edit->SendMessage(EM_LIMITTEXT, 32, 0);
    for (UINT id : {IDC_BANK_RECEIVER, IDC_BANK_AMOUNT, IDC_BANK_PASSWORD, IDC_BANK_NEW_PASSWORD,
                    IDC_BANK_NEW_PASSWORD_AGAIN})
        if (CWnd* edit = GetDlgItem(int(id)))
            if (auto frame = EditBoxFrame::Surround(*this, *edit))
                m_editFrames.push_back(std::move(frame));
    return TRUE;
}

BOOL CPageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The page's buttons are the bank dialog's commands.
    switch (LOWORD(wParam)) {
    // Taken here before the base class sees it, since the default handling of IDOK and IDCANCEL
    // would end up in OnOK and OnCancel instead.
    case IDOK:
        m_bank.OnPageOk();
        return TRUE;
    case IDCANCEL:
        m_bank.OnPageCancel();
        return TRUE;
    case IDC_BANK_WHOLE_AMOUNT:
        // A button also sends other notifications, such as a focus change, with the same id.
        // Reacting to those would clear an amount the player has typed.
        if (HIWORD(wParam) == BN_CLICKED)
            m_bank.OnWholeAmount();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CPageDlg::OnOK()
{
    // Posted, not called, so the bank dialog handles it after the current message has returned.
    m_bank.PostMessage(WM_COMMAND, IDOK, 0);
}

void CPageDlg::OnCancel()
{
    m_bank.PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CPageDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The picture goes first, or it would cover the frame. Equal colours for both pairs of edges
    // make a flat frame one pixel wide.
    m_background.AlphaDrawImage(&dc, 0, 0, kMagenta);
    dc.Draw3dRect(&client, kPageFrame, kPageFrame);
}

HBRUSH CPageDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    if (kind == CTLCOLOR_STATIC || kind == CTLCOLOR_DLG || kind == CTLCOLOR_BTN) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        // A hollow brush paints nothing, so the page's picture shows through behind labels and the
        // check box. Edit boxes and the list fall through to the base class. The brush is a stock
        // object and needs no deleting.
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(dc, control, kind);
}

// ---------------------------------------------------------------- bank dialog

CBankDlg::CBankDlg()
{
    // Must come before any window is created. Only the page objects are made here, their windows
    // in OnInitDialog; that is why methods that can be called early test GetSafeHwnd.
    registerLayouts();
    for (int page = 0; page < kBankPageCount; ++page)
        m_pPages[size_t(page)] = std::make_unique<CPageDlg>(kBankPageTemplates[page], *this);
}

CBankDlg::~CBankDlg()
{
    // Destroyed here, while this object and its pages are still whole, because DestroyWindow sends
    // messages to them. The child windows go with it.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CBankDlg::CreateBank(CWnd* parent)
{
    // Requests go to the top-level window above the parent. Without a parent there is no owner,
    // and sendRequest does nothing.
    m_owner = parent ? parent->GetTopLevelParent() : nullptr;
    return Create(kBankDialogTemplate, parent);
}

BOOL CBankDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CString backPath = HallSkin(u"banker/bank_bg.png");
    m_background.SetLoadInfo(backPath, true);
    // The shape: every pixel that comes out black over opaque black (the
    // transparent outside) is cut away.
    CSize size;
    if (HRGN region = BuildWindowRegion(LoadPictureFile(backPath), RGB(0, 0, 0), &size)) {
        // The window takes the picture's size now, because the page's place is worked out from the
        // client area further down. On success the system owns the region, so it is not deleted
        // here. When no region can be built, the window keeps the template's size and its full
        // rectangle.
        SetWindowPos(static_cast<HWND>(nullptr), 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        ::SetWindowRgn(m_hWnd, region, TRUE);
    }
    m_close.SubclassDlgItem(IDCANCEL, this);
    m_close.SetButtonImage(CommonSkin(u"hall/btn_close.png"), false);
    for (int page = 0; page < kBankPageCount; ++page) {
        m_tabs[size_t(page)].SubclassDlgItem(kBankFirstTabId + UINT(page), this);
        m_tabs[size_t(page)].SetButtonImage(CommonSkin((u"hall/banker/" + std::u16string(kTabPictures[page])).c_str()),
                                            false);
        m_pPages[size_t(page)]->CreatePage(this);
    }
    // The list window exists only once CreatePage has run. Only the records page's list gets
    // columns.
    CListCtrl& list = Page(BankPage::Records).RecordList();
    list.InsertColumn(0, u"赠送ID", LVCFMT_LEFT, 48);
    list.InsertColumn(1, u"收到ID", LVCFMT_LEFT, 48);
    list.InsertColumn(2, u"操作额度", LVCFMT_LEFT, 70);
    list.InsertColumn(3, u"操作时间", LVCFMT_LEFT, 110);
    SetTimer(kBankRefreshTimer, kBankRefreshPeriod, nullptr);

    // For a client area of 600 by 400 the place becomes left 184, top 48, right 595, bottom 395.
    GetClientRect(&m_rcPage);
    m_rcPage.left += kPageLeft;
    m_rcPage.top += kPageTop;
    m_rcPage.right -= kPageMargin;
    m_rcPage.bottom -= kPageMargin;
    // Every page waits hidden in the page's place, none over the tabs.
    for (auto& page : m_pPages)
        page->MoveWindow(&m_rcPage);
    CPageDlg& current = Page(CurrentPage());
    showBalances(current);
    current.ShowWindow(SW_SHOW);
    return TRUE;
}

void CBankDlg::SelectPage(BankPage page)
{
    // A second click on the open tab ends here, so it does not send the record query again.
    if (int(page) == m_nCurrentPage)
        return;
    CPageDlg& shown = Page(page);
    shown.MoveWindow(&m_rcPage);
    // The new page is shown before the old one is hidden, so the background does not flash up
    // between them.
    shown.ShowWindow(SW_SHOW);
    Page(CurrentPage()).ShowWindow(SW_HIDE);
    // Set before the query goes out, because the owner handles it inside sendRequest and may call
    // back into methods that use the current page.
    m_nCurrentPage = int(page);
    if (pageShowsBalances(page)) {
        for (UINT id : {IDC_BANK_AMOUNT_IN_BANK, IDC_BANK_AMOUNT_IN_HAND})
            if (CWnd* field = shown.GetDlgItem(int(id))) {
                field->SetWindowText(u"");
                field->EnableWindow(TRUE);
            }
        showBalances(shown);
    }
    if (page == BankPage::Records) {
        // InsertRecordItem only adds rows; without this each visit would list the old records
        // again.
        shown.RecordList().DeleteAllItems();
        m_nOperation = BANK_QUERY_RECORDS;
        // The query moves no coins: the amount and receiver of the last
        // request must not travel with it.
        m_lAmount = 0;
        m_dwReceiverID = 0;
        sendRequest();
    }
}

void CBankDlg::showBalances(CPageDlg& page)
{
    // A page without balance fields is fine too: both lookups give null and nothing is written.
    if (!page.GetSafeHwnd())
        return;
    if (CWnd* bank = page.GetDlgItem(int(IDC_BANK_AMOUNT_IN_BANK)))
        bank->SetWindowText(amountText(m_lBank));
    if (CWnd* hand = page.GetDlgItem(int(IDC_BANK_AMOUNT_IN_HAND)))
        hand->SetWindowText(amountText(m_lInHand));
}

void CBankDlg::SetBankInfo(LONGLONG inHand, LONGLONG inBank)
{
    // Stored even when there is no window yet; OnInitDialog then shows these values.
    m_lInHand = inHand;
    m_lBank = inBank;
    if (!GetSafeHwnd())
        return;
    showBalances(Page(CurrentPage()));
    Invalidate(FALSE);
}

void CBankDlg::RestoreTransfer(DWORD receiverId, LONGLONG amount)
{
    if (!GetSafeHwnd())
        return;
    // Fills the transfer page's boxes whichever page is open and does not switch to it. The
    // password is not put back.
    CPageDlg& transfer = Page(BankPage::Transfer);
    CString receiver;
    receiver.Format(u"%lu", static_cast<unsigned long>(receiverId));
    transfer.SetDlgItemText(int(IDC_BANK_RECEIVER), receiver);
    CString typed;
    typed.Format(u"%I64d", amount);
    transfer.SetDlgItemText(int(IDC_BANK_AMOUNT), typed);
}

void CBankDlg::InsertRecordItem(LPCTSTR giver, LPCTSTR receiver, LPCTSTR amount, LPCTSTR time)
{
    if (!GetSafeHwnd())
        return;
    CListCtrl& list = Page(BankPage::Records).RecordList();
    // The list sorts by its first column, so the new row may land anywhere and not at the end. The
    // other cells must use the returned index, not the count passed in.
    const int row = list.InsertItem(list.GetItemCount(), giver);
    if (row < 0)
        return;
    list.SetItemText(row, 1, receiver);
    list.SetItemText(row, 2, amount);
    list.SetItemText(row, 3, time);
    // The time column grows to the widest time it shows, so that no time
    // is cut off; it never shrinks below its first width.
    CClientDC dc(&list);
    // A fresh device context has the system font, so the list's own font has to be selected for
    // the measured width to be right. The earlier font goes back before the context is released.
    CFont* font = list.GetFont();
    CFont* previous = font ? dc.SelectObject(font) : nullptr;
    const int needed = dc.GetTextExtent(CString(time)).cx + kRecordCellPadding;
    if (previous)
        dc.SelectObject(previous);
    // A time 120 pixels wide needs 134 and widens the first width of 110; one of 90 needs 104 and
    // changes nothing.
    if (needed > list.GetColumnWidth(3))
        list.SetColumnWidth(3, needed);
}

CString CBankDlg::pageText(BankPage page, UINT controlId) const
{
    CString text;
    const CPageDlg& shown = *m_pPages[size_t(page)];
    // A page without a window counts as one with empty boxes.
    if (shown.GetSafeHwnd())
        shown.GetDlgItemText(int(controlId), text);
    return text;
}

LONGLONG CBankDlg::GetDlgItemInt64(BankPage page, UINT controlId) const
{
    // Read as text, because the system's GetDlgItemInt stops at 32 bits and an amount such as
    // 5000000000 would not fit.
    return ReadBankAmount(pageText(page, controlId).view());
}

void CBankDlg::OnPageOk()
{
    // Cleared before the check, so that a refused entry leaves no amount or receiver of an earlier
    // request behind.
    m_lAmount = 0;
    m_dwReceiverID = 0;
    const BankPage page = CurrentPage();
    if (page == BankPage::Records) {
        // The operation is still BANK_QUERY_RECORDS from SelectPage, since nothing else sets it
        // while this page is open.
        sendRequest();
        return;
    }
    BankPageInput input;
    input.amount = pageText(page, IDC_BANK_AMOUNT).str();
    input.receiver = pageText(page, IDC_BANK_RECEIVER).str();
    input.password = pageText(page, IDC_BANK_PASSWORD).str();
    input.newPassword = pageText(page, IDC_BANK_NEW_PASSWORD).str();
    input.newPasswordAgain = pageText(page, IDC_BANK_NEW_PASSWORD_AGAIN).str();
    // Judged against the balances last given to SetBankInfo. The result says which boxes to empty,
    // whether or not the check passed.
    const BankCheckResult result = CheckBankPage(page, input, m_lInHand, m_lBank);

    CPageDlg& shown = Page(page);
    if (result.emptyAmount) {
        shown.SetDlgItemText(int(IDC_BANK_AMOUNT), u"");
        // An emptied amount starts over: the whole-amount box no longer
        // stands for it, and the player can type the next one.
        if (shown.GetSafeHwnd()) {
            shown.CheckDlgButton(int(IDC_BANK_WHOLE_AMOUNT), BST_UNCHECKED);
            if (CWnd* amount = shown.GetDlgItem(int(IDC_BANK_AMOUNT)))
                amount->EnableWindow(TRUE);
        }
    }
    if (result.emptyReceiver)
        shown.SetDlgItemText(int(IDC_BANK_RECEIVER), u"");
    if (result.emptyPassword)
        shown.SetDlgItemText(int(IDC_BANK_PASSWORD), u"");
    if (!result.Passed()) {
        ShowMessageBox(CString(result.notice), kNoticeCaption);
        // The player may leave the message box open for long, and messages go on being handled
        // meanwhile, so the page's window is tested again before it is used.
        if (!shown.GetSafeHwnd())
            return;
        if (CWnd* focus = shown.GetDlgItem(int(result.focus))) {
            focus->SetFocus();
            if (result.selectAll)
                focus->SendMessage(EM_SETSEL, 0, -1);
        }
        return;
    }
    // All members are set before sendRequest, which is when the owner is told. A password the
    // result does not hold leaves its member as it was.
    m_nOperation = int(result.operation);
    m_lAmount = result.amount;
    m_dwReceiverID = result.receiverId;
    if (result.password)
        m_strBankPassword = CString(*result.password);
    if (result.newPassword)
        m_strNewPassword = CString(*result.newPassword);
    sendRequest();
}

void CBankDlg::sendRequest()
{
    if (m_owner && m_owner->GetSafeHwnd())
        m_owner->SendMessage(WM_BANK_REQUEST, 0, 0);
}

void CBankDlg::OnPageCancel()
{
    // Hidden, not destroyed: the open page, the typed texts, the records and the timer are kept
    // for the next time it is shown.
    ShowWindow(SW_HIDE);
}

void CBankDlg::OnWholeAmount()
{
    const BankPage page = CurrentPage();
    if (!pageShowsBalances(page))
        return;
    CPageDlg& shown = Page(page);
    CWnd* amount = shown.GetDlgItem(int(IDC_BANK_AMOUNT));
    if (amount == nullptr)
        return;
    // The box is first reset to empty and editable, which is all that unchecking needs. The focus
    // is set before the box may be disabled, because a disabled window cannot take it.
    amount->SetWindowText(u"");
    amount->EnableWindow(TRUE);
    amount->SetFocus();
    if (shown.IsDlgButtonChecked(int(IDC_BANK_WHOLE_AMOUNT))) {
        // A deposit draws on the coins in hand, a transfer or withdrawal on the bank. With 300 in
        // hand and 5000 in the bank, depositing fills in 300 and the others 5000. Disabling the
        // box keeps the player from changing it, but OnPageOk can still read it.
        amount->SetWindowText(amountText(page == BankPage::Deposit ? m_lInHand : m_lBank));
        amount->EnableWindow(FALSE);
    }
}

BOOL CBankDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The upper end is excluded, so the range covers exactly one id per page and the cast gives a
    // valid page.
    if (id >= kBankFirstTabId && id < kBankFirstTabId + kBankPageCount) {
        SelectPage(static_cast<BankPage>(id - kBankFirstTabId));
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBankDlg::OnTimer(UINT_PTR id)
{
    // Writes the stored balances again; it asks the owner for nothing.
    if (id == kBankRefreshTimer && pageShowsBalances(CurrentPage()))
        showBalances(Page(CurrentPage()));
    CDialog::OnTimer(id);
}

void CBankDlg::OnPaint()
{
    CPaintDC dc(this);
    m_background.BitBlt(&dc, 0, 0);
}

void CBankDlg::OnLButtonDown(UINT flags, CPoint point)
{
    CDialog::OnLButtonDown(flags, point);
    // Returns only when the player lets go, as the system runs the drag inside this call. Presses
    // on buttons and pages go to those windows and do not get here.
    SendMessage(WM_SYSCOMMAND, kMoveByBody, 0);
}

HBRUSH CBankDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    // Only labels are made see-through here, while a page does the same for its check box and its
    // own surface.
    if (kind == CTLCOLOR_STATIC) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    }
    return CDialog::OnCtlColor(dc, control, kind);
}
