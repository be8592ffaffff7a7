// CPropertyItem: the item shop the item bar opens: the gift kinds the room
// holds (the last kind first), the receiver, the count (1 to 99) with its
// total, and the player's bank amount, which follows the server's figures
// while the shop lives. Buying a row goes through the buy-or-give dialog,
// the bag's way of buying, with the receiver and the count chosen here.
#pragma once

#include <functional>

#include "CDialog.h"
#include "CListCtrl.h"

#include "ItemRecords.h"
#include "ProtemDlg.h"

class RoomSession;

constexpr UINT kShopTemplate = 9;
constexpr UINT IDC_SHOP_LIST = 1150;
constexpr UINT IDC_SHOP_RECEIVER = 2034;
constexpr UINT IDC_SHOP_COUNT = 1102;
constexpr UINT IDC_SHOP_TOTAL = 1160;
constexpr UINT IDC_SHOP_BANK = 1170;
// The most pieces one order buys: two digits.
constexpr int kShopCountDigits = 2;

class CPropertyItem final : public CDialog {
public:
    using BuyKind = std::function<void(const ItemKind&, const PurchaseOrder&)>;
    CPropertyItem(RoomSession& room, BuyKind buy);
    ~CPropertyItem() override;

    BOOL CreateShop(CWnd* room);
    // The player's bank line; the receiver list emptied, the count and the
    // total "0".
    void UpdateBankText();
    // The bank line alone, with the player's amount of now.
    void ShowBankAmount(LONGLONG bankAmount);
    // One row for each gift kind, each put at the top.
    void FillKinds();
    // The room's users in the receiver list, the player chosen.
    void FillReceivers(const ReceiverList& receivers);
    CListCtrl& List() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override { ShowWindow(SW_HIDE); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    // The total: the count times the chosen kind's price.
    void updateTotal();

    RoomSession& m_room;
    BuyKind m_buy;
    CListCtrl m_list;
    DWORD m_userId = 0;
    LONGLONG m_bank = 0;
};
