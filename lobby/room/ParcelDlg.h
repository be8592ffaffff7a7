// CParcel: the item bag, a child panel of the room (230 x 111) with a row
// of five item slots and a row of five gift slots, each paged by two arrow
// buttons, the slot's name as tool tip. A click on an owned item opens the
// "使用"/"购买" menu; on an item not owned, or a gift, the buy-or-give
// dialog. Using a loudspeaker opens the loudspeaker dialog; kind 119 is used
// at once; other kinds only say that they work by themselves.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "CDialog.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CToolTipCtrl.h"
#include "Geometry.h"

#include "ProtemDlg.h"
#include "SpeakerDlg.h"

class IGamePropertyData;
class RoomSession;

constexpr UINT kBagTemplate = 2030;
constexpr UINT IDC_BAG_GIFT_BACK = 1;
constexpr UINT IDC_BAG_ITEM_FORWARD = 2;
constexpr UINT IDC_BAG_ITEM_BACK = 2000;
constexpr UINT IDC_BAG_GIFT_FORWARD = 1099;
constexpr UINT ID_BAG_USE = 32777;
constexpr UINT ID_BAG_BUY = 32778;
constexpr int kBagWidth = 230;
constexpr int kBagHeight = 111;

class CParcel final : public CDialog {
public:
    // The receivers the buy-or-give dialog offers when it is first made.
    using ReceiversOf = std::function<ReceiverList()>;
    CParcel(RoomSession& room, IGamePropertyData& sink, ReceiversOf receivers);
    ~CParcel() override;

    BOOL CreateBag(CWnd* room);
    // Redraws both rows for their current pages.
    void ShowItemPage();

    WORD PropertyPage() const { return m_wPropertyPage; }
    WORD GiftPage() const { return m_wGiftPage; }
    // The slot rectangles, item slots first.
    const std::array<CRect, 10>& SlotRects() const { return m_rcSlot; }
    CProtem* BuyDialog() const { return m_pBuyDlg.get(); }
    CSpeaker* SpeakerDialog() const { return m_pSpeakerDlg.get(); }
    // The buy-or-give dialog for a kind, made on first use; from the shop
    // with the shop's order.
    void OpenBuyDialog(const ItemKind& kind, const PurchaseOrder* order = nullptr) { openBuyDialog(kind, order); }
    // The names the tool tip shows for each item slot, for the tests.
    CString ToolTipText();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void loadRow(bool gifts);
    void redrawRow(bool gifts);
    void openBuyDialog(const ItemKind& kind, const PurchaseOrder* order = nullptr);
    void useSelected();
    void buySelected();
    void notice(const char16_t* text);

    RoomSession& m_room;
    IGamePropertyData& m_sink;
    ReceiversOf m_receivers;
    std::array<CSkinButton, 4> m_pageButtons;
    std::unique_ptr<CSpeaker> m_pSpeakerDlg;
    CSkinImage m_ImageBack;
    std::array<CSkinImage, 5> m_ImageProperty;
    std::array<CSkinImage, 5> m_ImageGift;
    std::array<CRect, 10> m_rcSlot;
    WORD m_wPropertyPage = 0;
    WORD m_wGiftPage = 0;
    WORD m_wSelectedIndex = 0;
    std::unique_ptr<CProtem> m_pBuyDlg;
    CToolTipCtrl m_ToolTip;
};
