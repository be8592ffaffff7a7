/*
 * Runs the shop window: its lists are filled from the room session, and a chosen kind and order go
 * out through the m_buy callback. CreateShop has to come first, because OnInitDialog ties m_list
 * to its control. UpdateBankText then has to run before FillReceivers: it records the player's id,
 * by which FillReceivers selects a row. Each list row carries an id rather than a pointer, and
 * updateTotal and OnOK look the kind up again in the session.
 */
#include "PropertyItemDlg.h"

#include <algorithm>
#include <mutex>

#include "CComboBox.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "DialogTemplate.h"
#include "StandardControls.h"
#include "WindowStyles.h"

#include "RoomSession.h"
#include "UserItem.h"

CPropertyItem::CPropertyItem(RoomSession& room, BuyKind buy) : m_room(room), m_buy(std::move(buy))
{
    static std::once_flag registered;
    // The static flag makes the first shop built register the template; later ones reuse it when
    // CreateShop names kShopTemplate.
    std::call_once(registered, [] {
        RegisterStandardControls();
        constexpr DWORD label = WS_VISIBLE | SS_LEFT;
        constexpr DWORD push = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
        RegisterDialogTemplate(
            kShopTemplate,
            DialogTemplate{.style = WS_POPUP | WS_CAPTION | DS_SETFONT,
                           .width = 220,
                           .height = 170,
                           .caption = u"道具商店",
                           .faceName = u"MS Shell Dlg",
                           .pointSize = 8,
                           .items = {
                               {u"SysListView32", IDC_SHOP_LIST, u"",
                                WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, 0, {6, 6, 214, 100}},
                               {u"Static", 0xFFFF, u"接收者：", label, 0, {6, 108, 44, 118}},
                               {u"ComboBox", IDC_SHOP_RECEIVER, u"",
                                WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, {46, 106, 140, 119}},
                               {u"Static", 0xFFFF, u"数量：", label, 0, {146, 108, 170, 118}},
                               {u"Edit", IDC_SHOP_COUNT, u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 0,
                                {172, 106, 214, 119}},
                               {u"Static", 0xFFFF, u"总价：", label, 0, {6, 126, 44, 136}},
                               {u"Static", IDC_SHOP_TOTAL, u"", label, 0, {46, 126, 100, 136}},
                               {u"Static", 0xFFFF, u"银行：", label, 0, {106, 126, 140, 136}},
                               {u"Static", IDC_SHOP_BANK, u"", label, 0, {142, 126, 214, 136}},
                               {u"Button", IDOK, u"购买", push | 1, 0, {106, 148, 156, 163}},
                               {u"Button", IDCANCEL, u"关闭", push, 0, {164, 148, 214, 163}},
                           }});
    });
}

// The window is destroyed here because m_list and this class's overrides still exist now; by the
// time the base destructor runs, both are gone.
CPropertyItem::~CPropertyItem()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPropertyItem::CreateShop(CWnd* room)
{
    return Create(kShopTemplate, room);
}

BOOL CPropertyItem::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_SHOP_LIST, this);
    m_list.InsertColumn(0, u"道具", LVCFMT_LEFT, 300);
    // EM_LIMITTEXT limits what the user types, and ES_NUMBER admits digits, so typing gives at
    // most 99.
    if (CWnd* count = GetDlgItem(int(IDC_SHOP_COUNT)))
        count->SendMessage(EM_LIMITTEXT, WPARAM(kShopCountDigits), 0);
    return TRUE;
}

void CPropertyItem::UpdateBankText()
{
    IUserItem* own = m_room.GetOwnUser();
    // Without an own user nothing on the dialog changes, and m_userId keeps the value it had.
    if (own == nullptr)
        return;
    m_userId = own->GetRecord()->dwUserID;
    m_bank = own->GetRecord()->lBankAmount;
    if (auto* receivers = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHOP_RECEIVER))))
        receivers->ResetContent();
    SetDlgItemText(int(IDC_SHOP_COUNT), u"0");
    SetDlgItemText(int(IDC_SHOP_TOTAL), u"0");
    if (CWnd* count = GetDlgItem(int(IDC_SHOP_COUNT)))
        count->SetFocus();
    ShowBankAmount(m_bank);
}

void CPropertyItem::ShowBankAmount(LONGLONG bankAmount)
{
    m_bank = bankAmount;
    CString bank;
    bank.Format(u"%I64d", m_bank);
    SetDlgItemText(int(IDC_SHOP_BANK), bank);
}

// Stops at the first empty slot, or after kGiftKindSlots entries. Each insertion at row 0 pushes
// the earlier rows down, so kinds read as A, B, C are listed as C, B, A.
void CPropertyItem::FillKinds()
{
    m_list.DeleteAllItems();
    for (WORD index = 0; index < kGiftKindSlots; ++index) {
        const ItemKind* kind = m_room.GetGiftKind(index);
        if (kind == nullptr)
            break;
        const int row = m_list.InsertItem(0, CString(kind->name), kind->kindId);
        // The row keeps the kind's id: the table's records may be replaced.
        if (row >= 0)
            m_list.SetItemData(row, kind->kindId);
    }
}

void CPropertyItem::FillReceivers(const ReceiverList& receivers)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHOP_RECEIVER)));
    if (list == nullptr)
        return;
    list->ResetContent();
    for (const auto& [name, userId] : receivers) {
        const int row = list->AddString(CString(name));
        // A negative result means the name was not added, so there is no row that could hold the
        // user's id.
        if (row < 0)
            continue;
        list->SetItemData(row, userId);
        if (userId == m_userId)
            list->SetCurSel(row);
    }
}

// The total stays 0 when no row is selected, when the session no longer finds the kind, or when
// the count cannot be read.
void CPropertyItem::updateTotal()
{
    LONGLONG total = 0;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0)
        if (const ItemKind* kind = m_room.FindKind(static_cast<WORD>(m_list.GetItemData(row)))) {
            // GetDlgItemInt returns 0 both for "0" and for an empty box; read tells the two apart.
            BOOL read = FALSE;
            const UINT count = GetDlgItemInt(int(IDC_SHOP_COUNT), &read, FALSE);
            total = read ? LONGLONG(PurchaseCost(*kind, count)) : 0;
        }
    CString text;
    text.Format(u"%I64d", total);
    SetDlgItemText(int(IDC_SHOP_TOTAL), text);
}

// For a control's notification the low word is the control id and the high word the code.
// Everything but the count box's change goes on to the base, which leads IDOK and IDCANCEL to OnOK
// and OnCancel.
BOOL CPropertyItem::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_SHOP_COUNT && HIWORD(wParam) == EN_CHANGE) {
        updateTotal();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPropertyItem::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The list reports the old row losing its selection and the new one gaining it separately, so
    // one click may recompute the total twice; the last call sees the final selection.
    if (header && header->idFrom == IDC_SHOP_LIST && header->code == LVN_ITEMCHANGED)
        updateTotal();
    return CDialog::OnNotify(wParam, lParam, result);
}

// The base OnOK is not called, so the shop stays open and further orders can follow.
void CPropertyItem::OnOK()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0)
        return;
    const ItemKind* kind = m_room.FindKind(static_cast<WORD>(m_list.GetItemData(row)));
    if (kind == nullptr || !m_buy)
        return;
    BOOL read = FALSE;
    const UINT count = GetDlgItemInt(int(IDC_SHOP_COUNT), &read, FALSE);
    if (!read || count == 0) {
        // Nothing to buy: the count box asks for a number.
        if (CWnd* box = GetDlgItem(int(IDC_SHOP_COUNT)))
            box->SetFocus();
        return;
    }
    PurchaseOrder order;
    // The clamp comes before the cast to WORD: 65537 becomes 99, where the cast alone would give
    // 1.
    order.count = static_cast<WORD>(std::min<UINT>(count, 99));
    // The player is the default receiver. This stands, with an empty receiverName, when no row is
    // chosen and GetCurSel returns a negative value.
    order.receiverId = m_userId;
    if (auto* receivers = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHOP_RECEIVER)))) {
        const int chosen = receivers->GetCurSel();
        if (chosen >= 0) {
            order.receiverId = static_cast<DWORD>(receivers->GetItemData(chosen));
            CString name;
            receivers->GetLBText(chosen, name);
            order.receiverName = name.str();
        }
    }
    m_buy(*kind, order);
}
