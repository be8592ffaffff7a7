// CItemBar: the room's item bar under the item bag: five kind buttons
// showing the item kinds on sale a page at a time (with their tips), two
// page buttons, five slot buttons that use the items in the first five
// bag slots on a chosen user, and the shop button.
#pragma once

#include <array>
#include <functional>

#include "CSkinButton.h"
#include "CToolTipCtrl.h"
#include "CWnd.h"

class RoomSession;

constexpr UINT IDC_ITEM_SLOT_FIRST = 2006;   // 2006 to 2010
constexpr UINT IDC_ITEM_INFO = 2003;
constexpr UINT IDC_ITEM_SHOP = 2004;
constexpr UINT IDC_ITEM_STAR = 2005;
constexpr UINT IDC_ITEM_KIND_FIRST = 2012;   // 2012 to 2016
constexpr UINT IDC_ITEM_PAGE_BACK = 2017;
constexpr UINT IDC_ITEM_PAGE_FORWARD = 2018;
constexpr int kItemBarButton = 30;
constexpr int kItemBarGap = 3;
// Two rows: the kinds with their page buttons and the shop, then the five
// slots and the two informing buttons.
constexpr int kItemBarWidth = 6 * (kItemBarButton + kItemBarGap) + 2 * 14 + kItemBarGap + 3;
constexpr int kItemBarHeight = 2 * (kItemBarButton + kItemBarGap) + 5;

class CItemBar final : public CWnd {
public:
    // `chooseTarget` is the room's target choice for a kind (0: cancelled);
    // `openShop` opens the shop.
    CItemBar(RoomSession& room, std::function<DWORD(WORD kindId)> chooseTarget, std::function<void()> openShop);

    BOOL CreateBar(CWnd* room, UINT id);
    WORD Page() const { return m_page; }
    // The kind buttons show the current page's kinds.
    void ShowKindPage();
    CSkinButton& KindButton(int k) { return m_kinds[size_t(k)]; }
    CToolTipCtrl& ToolTip() { return m_toolTip; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    void useSlot(WORD slot);

    RoomSession& m_room;
    std::function<DWORD(WORD)> m_chooseTarget;
    std::function<void()> m_openShop;
    std::array<CSkinButton, 5> m_kinds;
    std::array<CSkinButton, 5> m_slots;
    CSkinButton m_back;
    CSkinButton m_forward;
    std::array<CSkinButton, 3> m_tools;
    CToolTipCtrl m_toolTip;
    WORD m_page = 0;
};
