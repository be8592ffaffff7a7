/*
 * Owns the room's bank, receipt, bag, bar and shop windows and carries data between them and the
 * session. CreateWindows makes the bar; the others are made when first needed, so the methods
 * check that a window is there before using it. A purchase in the shop comes back through its
 * callback to openBuyDialog, which passes it to the bag. SendItemData puts the item dialogs'
 * requests on the session. Layout remembers the item area, so that a bag made later can still be
 * placed.
 */
#include "RoomBankItemsWindows.h"

#include "CDC.h"
#include "ClientText.h"
#include "Global.h"
#include "Messagedlg.h"
#include "WindowStyles.h"

#include "BankDlg.h"
#include "BankerResult.h"
#include "ItemBar.h"
#include "ItemRecords.h"
#include "ParcelDlg.h"
#include "PropertyItemDlg.h"
#include "RoomSession.h"
#include "SelectUserDlg.h"
#include "UserItem.h"

RoomBankItemsWindows::RoomBankItemsWindows(CWnd& room, RoomSession& session) : m_room(room), m_session(session)
{
}

namespace {

constexpr UINT kItemBarId = 2002;
constexpr int kItemGap = 4;

std::u16string nicknameOf(IUserItem* user)
{
    // A null nickname becomes an empty string, because a std::u16string must not be built from a
    // null pointer.
    const WCHAR* name = user->GetNickname();
    return name ? std::u16string(name) : std::u16string();
}

} // namespace

RoomBankItemsWindows::~RoomBankItemsWindows()
{
    // The session lets go of this view first, so that it cannot call into windows that are being
    // taken down. The shop goes before the bag, since its callback leads there.
    m_session.SetBankItemsView(nullptr);
    m_shop.reset();
    m_bag.reset();
    m_bar.reset();
    m_receipt.reset();
    m_bank.reset();
}

void RoomBankItemsWindows::CreateWindows()
{
    // Both callbacks capture this, so the bar must not outlive this object; the destructor resets
    // it.
    m_bar = std::make_unique<CItemBar>(
        m_session, [this](WORD kindId) { return ChooseItemTarget(kindId); }, [this] { OpenShop(); });
    // A bar without a window is dropped, so a null m_bar covers both "not made" and "failed".
    if (!m_bar->CreateBar(&m_room, kItemBarId))
        m_bar.reset();
}

int RoomBankItemsWindows::Layout(const CRect& itemArea)
{
    m_itemArea = itemArea;
    placeItemWindows();
    return ItemAreaHeight();
}

// Each of the two windows is followed by a gap of 4, so the result is both heights plus 8. It does
// not depend on which windows exist, which keeps the room's layout steady when the bag arrives
// later.
int RoomBankItemsWindows::ItemAreaHeight()
{
    return kBagHeight + kItemGap + kItemBarHeight + kItemGap;
}

// The bag at the top of the item area, the bar under it.
void RoomBankItemsWindows::placeItemWindows()
{
    // Windows not made yet are skipped. CreateItemBag calls this again once the bag exists, using
    // the area Layout stored.
    const int x = m_itemArea.left;
    const int y = m_itemArea.top;
    if (m_bag && m_bag->GetSafeHwnd())
        m_bag->SetWindowPos(static_cast<HWND>(nullptr), x, y, kBagWidth, kBagHeight, SWP_NOZORDER);
    if (m_bar && m_bar->GetSafeHwnd())
        m_bar->SetWindowPos(static_cast<HWND>(nullptr), x, y + kBagHeight + kItemGap, kItemBarWidth, kItemBarHeight,
                            SWP_NOZORDER);
}

// ---------------------------------------------------------------- bank

void RoomBankItemsWindows::ToggleBankDialog()
{
    // m_bank is set only after CreateBank succeeds, so a failure leaves it null and the next press
    // tries again.
    if (!m_bank) {
        auto bank = std::make_unique<CBankDlg>();
        if (!bank->CreateBank(&m_room))
            return;
        m_bank = std::move(bank);
    }
    IUserItem* own = m_session.GetOwnUser();
    if (own == nullptr)
        return;
    if (m_bank->IsWindowVisible()) {
        m_bank->ShowWindow(SW_HIDE);
        return;
    }
    m_bank->CenterWindow();
    m_bank->ShowWindow(SW_SHOW);
    m_bank->BringWindowToTop();
    // The balances are read from the own user's record at each showing, so changes made while the
    // dialog was hidden appear.
    m_bank->SetBankInfo(own->GetRecord()->score.lGameCoins, own->GetRecord()->lBankAmount);
}

void RoomBankItemsWindows::SendBankRequest()
{
    if (!m_bank) {
        ShowMessageBox(GetClientText(u"STR48", u"操作失败！"), CGlobal::instance().GetMessageCaption());
        return;
    }
    BankDialogValues values;
    // These values come from the dialog's members, not from its controls, so the dialog must have
    // stored its input before the request gets here.
    values.password = m_bank->m_strBankPassword.str();
    values.newPassword = m_bank->m_strNewPassword.str();
    values.operation = static_cast<DWORD>(m_bank->m_nOperation);
    values.amount = m_bank->m_lAmount;
    values.receiverId = m_bank->m_dwReceiverID;
    m_session.SendBankRequest(values);
}

int RoomBankItemsWindows::ShowBankMessage(const std::u16string& text, const std::u16string& caption)
{
    return ShowMessageBox(CString(text), CString(caption));
}

// Two windows show the bank amount, and both are updated here. The shop object can exist without a
// window when its creation failed, hence the second test.
void RoomBankItemsWindows::SetBankInfo(LONGLONG gameCoins, LONGLONG bankAmount)
{
    if (m_bank)
        m_bank->SetBankInfo(gameCoins, bankAmount);
    if (m_shop && m_shop->GetSafeHwnd())
        m_shop->ShowBankAmount(bankAmount);
}

void RoomBankItemsWindows::RestoreTransferForm(DWORD receiverId, LONGLONG amount)
{
    if (m_bank)
        m_bank->RestoreTransfer(receiverId, amount);
}

void RoomBankItemsWindows::InsertBankRecord(const std::u16string& giver, const std::u16string& receiver,
                                            const std::u16string& amount, const std::u16string& time)
{
    if (m_bank)
        m_bank->InsertRecordItem(CString(giver), CString(receiver), CString(amount), CString(time));
}

void RoomBankItemsWindows::ShowTransferReceipt(const TransferReceipt& receipt)
{
    // One receipt window serves all transfers: it is made once, and each call overwrites its six
    // texts.
    if (!m_receipt) {
        auto made = std::make_unique<CBankerResult>();
        if (!made->CreateReceipt(&m_room))
            return;
        m_receipt = std::move(made);
    }
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_NUMBER), CString(receipt.receiptNumber));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_SENDER), CString(receipt.sender));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_RECEIVER), CString(receipt.receiver));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_AMOUNT), CString(receipt.amount));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_NOTE), CString(receipt.note));
    m_receipt->SetDlgItemText(int(IDC_RECEIPT_TRANSFER_NUMBER), CString(receipt.transferNumber));
    m_receipt->ShowWindow(SW_SHOW);
    m_receipt->BringWindowToTop();
}

// ---------------------------------------------------------------- items

void RoomBankItemsWindows::PlaceItemBag()
{
    // The bar shows the kinds of its page as soon as they are known.
    if (m_bar)
        m_bar->ShowKindPage();
    // With no bag yet there is nothing to place; CreateItemBag shows it later if the item kinds
    // are already known.
    if (!m_bag || !m_bag->GetSafeHwnd())
        return;
    placeItemWindows();
    m_bag->ShowWindow(SW_SHOW);
}

// Builds a new list at each call, so users who came or left since the last one are taken into
// account.
ReceiverList RoomBankItemsWindows::roomReceivers()
{
    ReceiverList receivers;
    CClientUserManager& users = m_session.Users();
    for (LONG i = 0; i < users.GetUserCount(); ++i)
        if (IUserItem* user = users.GetUserAt(WORD(i)))
            receivers.emplace_back(nicknameOf(user), user->GetUserId());
    return receivers;
}

// Repeated calls make nothing twice. If CreateBag fails, the object stays and the next call tries
// only the window again.
void RoomBankItemsWindows::CreateItemBag()
{
    if (!m_bag) {
        m_bag = std::make_unique<CParcel>(m_session, *this, [this] { return roomReceivers(); });
    }
    if (!m_bag->GetSafeHwnd() && !m_bag->CreateBag(&m_room))
        return;
    placeItemWindows();
    // The item kinds may have come first: the bag is placed and shown
    // then, not only when they come again.
    if (m_session.CountPropertyKinds() > 0 && !m_bag->IsWindowVisible()) {
        m_bag->ShowItemPage();
        m_bag->ShowWindow(SW_SHOW);
    }
}

void RoomBankItemsWindows::ShowItemPage()
{
    if (m_bag && m_bag->GetSafeHwnd())
        m_bag->ShowItemPage();
}

DWORD RoomBankItemsWindows::ChooseItemTarget(WORD kindId)
{
    const ItemKind* kind = m_session.FindPropertyKind(kindId);
    if (kind == nullptr || kind->price == 0)
        return 0;
    CDlgSelectUser choice;
    // These two kinds carry a message, so the dialog's message option is turned on and its user
    // selection turned off.
    if (kindId == kLoudspeakerKind || kindId == kBroadcastKind) {
        choice.SetSelectEnabled(0);
        choice.SetShowMessage(1);
    }
    CClientUserManager& users = m_session.Users();
    for (LONG i = 0; i < users.GetUserCount(); ++i)
        if (IUserItem* user = users.GetUserAt(WORD(i)))
            choice.AddUser(user->GetUserId(), nicknameOf(user));
    if (IUserItem* own = m_session.GetOwnUser())
        choice.SetDefaultName(nicknameOf(own));
    // Other messages run while the modal dialog is open and may change the session's tables, so
    // the kind pointer checked above is not used after this.
    if (choice.DoModal() != IDOK)
        return 0;
    // The return value carries only the user id, so the text travels through the session. A
    // cancelled choice leaves the session's earlier message as it was.
    m_session.SetItemMessage(choice.GetMessageText().str());
    return choice.GetSelectedUserID();
}

void RoomBankItemsWindows::OpenShop()
{
    if (!m_shop)
        m_shop = std::make_unique<CPropertyItem>(
            m_session, [this](const ItemKind& kind, const PurchaseOrder& order) { openBuyDialog(kind, order); });
    // The lists are filled when the window is made, and later openings keep them along with the
    // typed count. UpdateBankText empties the receiver list, so it has to come before
    // FillReceivers.
    if (!m_shop->GetSafeHwnd()) {
        if (!m_shop->CreateShop(&m_room))
            return;
        m_shop->UpdateBankText();
        m_shop->FillReceivers(roomReceivers());
        m_shop->FillKinds();
        m_shop->CenterWindow();
    }
    // The bank line shows the amount of now, whatever came since it was made.
    if (IUserItem* own = m_session.GetOwnUser())
        m_shop->ShowBankAmount(own->GetRecord()->lBankAmount);
    m_shop->ShowWindow(SW_SHOW);
    m_shop->BringWindowToTop();
}

void RoomBankItemsWindows::openBuyDialog(const ItemKind& kind, const PurchaseOrder& order)
{
    // The shop can be used before the gift kinds have brought a bag, and the buy dialog is opened
    // through the bag, so one is made here if needed.
    CreateItemBag();
    // The order is a local of the shop's OnOK, so its address is good only for the length of this
    // call.
    if (m_bag)
        m_bag->OpenBuyDialog(kind, &order);
}

bool RoomBankItemsWindows::SendItemData(WORD main, WORD sub, const void* data, WORD size)
{
    m_session.Send(main, sub, static_cast<const BYTE*>(data), size);
    // True says only that the request was handed to the session, not that the server accepted it.
    return true;
}

// Invalidate only marks the window for painting, so several calls in a row can end in a single
// paint; FALSE leaves out the erasing of the background.
void RoomBankItemsWindows::RepaintRoom()
{
    if (m_room.GetSafeHwnd())
        m_room.Invalidate(FALSE);
}
