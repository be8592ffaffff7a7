// RoomBankItemsWindows: the room's bank and item windows, as the room's
// logic sees them through IRoomBankItemsView: the bank dialog and the
// transfer receipt, the item bag, the item bar, the shop. The room window
// holds one and hands it to its session.
#pragma once

#include <memory>

#include "CWnd.h"
#include "Geometry.h"
#include "RoomBankItemsView.h"

#include "GamePropertyData.h"
#include "ProtemDlg.h"

class CBankDlg;
class CBankerResult;
class CDC;
class CItemBar;
class CParcel;
class CPropertyItem;
class RoomSession;
struct ItemKind;

class RoomBankItemsWindows final : public IRoomBankItemsView, public IGamePropertyData {
public:
    RoomBankItemsWindows(CWnd& room, RoomSession& session);
    ~RoomBankItemsWindows() override;

    // The room's bank button: makes the bank dialog on first use, then
    // hides it when shown, else shows it with the player's balances.
    void ToggleBankDialog();
    // WM_BANK_REQUEST through the frame: the bank dialog's values go to the
    // server; without the dialog the room's failure notice.
    void SendBankRequest();

    // The room's item area (bag and bar) under the user list.
    void CreateWindows();
    // Places it; returns the height the item area takes.
    int Layout(const CRect& itemArea);
    static int ItemAreaHeight();

    CBankDlg* BankDialog() const { return m_bank.get(); }
    CBankerResult* Receipt() const { return m_receipt.get(); }
    CParcel* ItemBag() const { return m_bag.get(); }
    CItemBar* ItemBar() const { return m_bar.get(); }
    CPropertyItem* Shop() const { return m_shop.get(); }

    // The user an item of this kind is used on, chosen by the player (1 is
    // not given out: the choice names users); 0 when the kind cannot be
    // used from the bar or the player cancelled.
    DWORD ChooseItemTarget(WORD kindId);
    // The item bar's shop button.
    void OpenShop();

    // IGamePropertyData: the item dialogs' requests on the room's link.
    bool SendItemData(WORD main, WORD sub, const void* data, WORD size) override;

    // IRoomBankItemsView
    int ShowBankMessage(const std::u16string& text, const std::u16string& caption) override;
    void SetBankInfo(LONGLONG gameCoins, LONGLONG bankAmount) override;
    void InsertBankRecord(const std::u16string& giver, const std::u16string& receiver, const std::u16string& amount,
                          const std::u16string& time) override;
    void ShowTransferReceipt(const TransferReceipt& receipt) override;
    void RestoreTransferForm(DWORD receiverId, LONGLONG amount) override;
    void PlaceItemBag() override;
    void CreateItemBag() override;
    void ShowItemPage() override;
    void RepaintRoom() override;

private:
    CWnd& m_room;
    RoomSession& m_session;
    std::unique_ptr<CBankDlg> m_bank;
    std::unique_ptr<CBankerResult> m_receipt;
    std::unique_ptr<CParcel> m_bag;
    std::unique_ptr<CItemBar> m_bar;
    std::unique_ptr<CPropertyItem> m_shop;
    CRect m_itemArea;

    void placeItemWindows();
    void openBuyDialog(const ItemKind& kind, const PurchaseOrder& order);
    // The room's users as the receiver lists offer them.
    ReceiverList roomReceivers();
};
