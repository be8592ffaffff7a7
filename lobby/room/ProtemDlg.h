// CProtem: the buy-or-give dialog. It shows one item kind (name, prices,
// note, description and its large picture) and the users of the room as
// receivers; "购 买" sends one buy request through the room's item sink
// for each piece ordered (one from the bag, the shop's count from the
// shop), each for one piece: a gift (kind below 101) as main 101 sub 500,
// an item as sub 706.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "CDialog.h"
#include "CSkinButton.h"
#include "CSkinImage.h"

#include "ItemRecords.h"

class IGamePropertyData;

constexpr UINT kBuyTemplate = 2032;
constexpr UINT IDC_BUY_NAME = 2025;
constexpr UINT IDC_BUY_PRICE = 2026;
constexpr UINT IDC_BUY_MEMBER_PRICE = 2027;
constexpr UINT IDC_BUY_DESCRIPTION = 2028;
constexpr UINT IDC_BUY_NOTE = 2029;
constexpr UINT IDC_BUY_RECEIVER = 2031;

// The room's users as the receiver list shows them: name and user id.
using ReceiverList = std::vector<std::pair<std::u16string, DWORD>>;

// What the player ordered in the shop: for whom, and how many pieces.
struct PurchaseOrder {
    std::u16string receiverName;
    DWORD receiverId = 0;
    WORD count = 1;
};

class CProtem final : public CDialog {
public:
    CProtem();
    ~CProtem() override;

    // Makes the window under `parent`; the receivers are the room's users
    // at this moment.
    BOOL CreateBuy(CWnd* parent, const ReceiverList& receivers);
    void SetPropertySink(IGamePropertyData* sink) { m_pPropertySink = sink; }
    // Fills the dialog for one kind; the player is preselected as receiver
    // of one piece.
    void ShowItemInfo(DWORD ownUserId, const std::u16string& ownNickname, const ItemKind& kind);
    // After ShowItemInfo: the shop's order, its receiver chosen (added to
    // the list when he came after the list was made) and its count kept.
    void KeepOrder(const PurchaseOrder& order);

    WORD KindId() const { return m_wKindID; }
    WORD Count() const { return m_wCount; }
    void OnBnClickedBuy();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { OnBnClickedBuy(); }
    void OnCancel() override { ShowWindow(SW_HIDE); }
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    IGamePropertyData* m_pPropertySink = nullptr;
    CSkinButton m_buy;
    CSkinButton m_cancel;
    CSkinImage m_background;
    CSkinImage m_ImageItem;
    DWORD m_dwBuyerUserID = 0;
    DWORD m_dwReceiverUserID = 0;
    WORD m_wKindID = 0;
    WORD m_wCount = 1;
    ReceiverList m_receivers;
    HBRUSH m_white = nullptr;
    HBRUSH m_nameBack = nullptr;
};
