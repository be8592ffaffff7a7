/*
 * Draws the room's item bar and turns its buttons into room actions. OnCreate builds two rows, the
 * paged item kinds above and five numbered slots below, with the tool buttons at their ends.
 * ShowKindPage fills the kind row from the room's tables for the current page, and the page
 * buttons call it after moving the page. A slot button uses the bag entry of its number, with a
 * target from the caller's callback.
 */
#include "ItemBar.h"

#include <string>

#include "CDC.h"
#include "ControlMessages.h"
#include "Global.h"
#include "WindowStyles.h"

#include "ItemBagRules.h"
#include "ItemRecords.h"
#include "RoomSession.h"

namespace {

constexpr COLORREF kBarBack = RGB(0x24, 0x36, 0x4a);

CString hallFile(const std::u16string& name)
{
    return CGlobal::instance().GetGameSkinPath(u"Hall") + CString(name);
}

// The x of the k-th button of a row; the page buttons sit between the
// fifth and the sixth place of the kind row.
int column(int k)
{
    return 3 + k * (kItemBarButton + kItemBarGap) + (k >= 5 ? 2 * 14 + kItemBarGap : 0);
}

} // namespace

CItemBar::CItemBar(RoomSession& room, std::function<DWORD(WORD)> chooseTarget, std::function<void()> openShop)
    : m_room(room), m_chooseTarget(std::move(chooseTarget)), m_openShop(std::move(openShop))
{
}

BOOL CItemBar::CreateBar(CWnd* room, UINT id)
{
    CRect place(0, 0, kItemBarWidth, kItemBarHeight);
    return Create(nullptr, u"itembar", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place, room, id);
}

int CItemBar::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 from here makes the creation of the window fail.
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE;
    const int rowTop[2] = {3, 3 + kItemBarButton + kItemBarGap};
    for (int k = 0; k < 5; ++k) {
        CRect kind(column(k), rowTop[0], column(k) + kItemBarButton, rowTop[0] + kItemBarButton);
        // The kind buttons start without picture or tip; those come from ShowKindPage, which
        // OnCreate does not call.
        m_kinds[size_t(k)].Create(u"", style, kind, this, IDC_ITEM_KIND_FIRST + UINT(k));
        CRect slot(column(k), rowTop[1], column(k) + kItemBarButton, rowTop[1] + kItemBarButton);
        m_slots[size_t(k)].Create(u"", style, slot, this, IDC_ITEM_SLOT_FIRST + UINT(k));
        // The slots take pictures f1.BMP to f5.BMP and captions 1 to 5, while their ids count from
        // 0: k = 2 gives f3.BMP, caption 3 and the third id.
        m_slots[size_t(k)].SetButtonImage(hallFile(u"f" + std::u16string(1, char16_t(u'1' + k)) + u".BMP"), false);
        m_slots[size_t(k)].SetWindowText(CString(std::u16string(1, char16_t(u'1' + k))));
        m_slots[size_t(k)].SetTextColor(RGB(255, 255, 255));
    }
    const int pagesX = column(4) + kItemBarButton + kItemBarGap;
    CRect back(pagesX, rowTop[0], pagesX + 14, rowTop[0] + kItemBarButton);
    m_back.Create(u"", style, back, this, IDC_ITEM_PAGE_BACK);
    CRect forward(pagesX + 14, rowTop[0], pagesX + 28, rowTop[0] + kItemBarButton);
    m_forward.Create(u"", style, forward, this, IDC_ITEM_PAGE_FORWARD);
    m_back.SetButtonImage(hallFile(u"L.png"), false);
    m_forward.SetButtonImage(hallFile(u"R.png"), false);
    // The shop at the end of the kind row, the two informing buttons at the
    // end of the slot row.
    const struct {
        UINT id;
        int row;
        int k;
        const char16_t* picture;
    } tools[] = {{IDC_ITEM_SHOP, 0, 5, u"g2.BMP"}, {IDC_ITEM_INFO, 1, 5, u"g1.BMP"}, {IDC_ITEM_STAR, 1, 6, u"g3.BMP"}};
    for (size_t i = 0; i < std::size(tools); ++i) {
        const int top = rowTop[tools[i].row];
        // The slot row has no page buttons, so the room that column adds for them from the sixth
        // place on is taken off again. The tools there follow the fifth slot directly.
        const int left = tools[i].row == 0 ? column(tools[i].k) : column(tools[i].k) - 2 * 14 - kItemBarGap;
        CRect place(left, top, left + kItemBarButton, top + kItemBarButton);
        m_tools[i].Create(u"", style, place, this, tools[i].id);
        m_tools[i].SetButtonImage(hallFile(tools[i].picture), false);
    }
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    // The tip belongs to the first tool, so the shop has to stay first in the table above.
    m_toolTip.AddTool(&m_tools[0], u"道具商店");
    return 0;
}

void CItemBar::ShowKindPage()
{
    for (int k = 0; k < 5; ++k) {
        // The place on the page becomes an index over all kinds: page 2, place 3 is kind 2 * 5 + 3
        // = 13.
        const int index = m_page * kSlotsPerPage + k;
        if (index >= int(kPropertyKindSlots))
            continue;
        const ItemKind* kind = m_room.GetPropertyKind(WORD(index));
        // A place on the page without a kind keeps its picture and tip.
        if (kind == nullptr)
            continue;
        CSkinButton& button = m_kinds[size_t(k)];
        button.SetButtonImage(hallFile(kind->image), false);
        // The button may still have the tip of the page shown before; removing it first leaves one
        // tip for each button.
        m_toolTip.DelTool(&button);
        m_toolTip.AddTool(&button, CString(kind->tip));
    }
    m_back.SetButtonImage(hallFile(u"L.png"), false);
    m_forward.SetButtonImage(hallFile(u"R.png"), false);
}

void CItemBar::useSlot(WORD slot)
{
    // Slots count from 1 and bag entries from 0, so slot 1 reads entry 0. UseItem is still given
    // the number counted from 1.
    const BagEntry* entry = m_room.GetParcelItem(WORD(slot - 1));
    if (entry == nullptr || entry->kindId == 0)
        return;
    // Without a callback the target is 0.
    m_room.UseItem(m_chooseTarget ? m_chooseTarget(entry->kindId) : 0, slot);
}

BOOL CItemBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id >= IDC_ITEM_SLOT_FIRST && id < IDC_ITEM_SLOT_FIRST + 5) {
        // The id's distance from the first slot button, plus one, is the slot number that useSlot
        // expects.
        useSlot(WORD(id - IDC_ITEM_SLOT_FIRST + 1));
        return TRUE;
    }
    switch (id) {
    case IDC_ITEM_PAGE_BACK:
        // The page stays between 0 and kLastBarPage; at either end the click only shows the same
        // page again.
        if (m_page > 0)
            --m_page;
        ShowKindPage();
        return TRUE;
    case IDC_ITEM_PAGE_FORWARD:
        if (m_page < kLastBarPage)
            ++m_page;
        ShowKindPage();
        return TRUE;
    case IDC_ITEM_SHOP:
        if (m_openShop)
            m_openShop();
        return TRUE;
    default:
        // The kind buttons and the two others only inform.
        return CWnd::OnCommand(wParam, lParam);
    }
}

void CItemBar::OnPaint()
{
    // Must be made even if nothing were drawn: it validates the window's area, without which the
    // paint message would keep coming. The buttons are spared by the WS_CLIPCHILDREN style set in
    // CreateBar.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBarBack);
}

BOOL CItemBar::PreTranslateMessage(MSG* msg)
{
    // The tip control sees the mouse over the buttons only through messages passed on here. The
    // test skips this until OnCreate has made the control.
    if (m_toolTip.GetSafeHwnd())
        m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}
