// The frame's side of the room: one room at a time, entering while it
// connects (with the wait window up) and open once it asks to be shown; the
// room button brings the open room back after the plaza page was shown, and
// the room asks to be given up.
#include "GameFrame.h"

#include <string_view>

#include "RoomViewItem.h"
#include "WindowApi.h"
#include "WindowStyles.h"

#include "ClientText.h"
#include "GlobalAttemper.h"
#include "ListItems.h"
#include "LobbyGlobals.h"

namespace {

CString KindNameOf(const CRoomViewItem& room)
{
    const CListServer* server = room.Server();
    const CListKind* kind = server ? server->GetKindItem() : nullptr;
    if (!kind)
        return CString();
    const auto& field = kind->GetRecord().kindName;
    const std::u16string_view name(field, std::size(field));
    return CString(name.substr(0, name.find(u'\0')));
}

}

CRoomViewItem* CGameFrame::FindRoom(WORD kindId, WORD serverId) const
{
    if (!m_pRoomViewItem || m_bRoomEntering)
        return nullptr;
    return IsRoomOfServer(*m_pRoomViewItem, kindId, serverId) ? m_pRoomViewItem.get() : nullptr;
}

bool CGameFrame::IsRoomOfServer(const CRoomViewItem& room, WORD kindId, WORD serverId)
{
    const CListServer* server = room.Server();
    return server && server->GetRecord().kindId == kindId && server->GetRecord().serverId == serverId;
}

CRoomViewItem* CGameFrame::GetOpenRoom() const
{
    return m_bRoomEntering ? nullptr : m_pRoomViewItem.get();
}

void CGameFrame::WaitForRoom(const std::shared_ptr<CRoomViewItem>& room)
{
    g_GlobalAttemper.ShowWaitWindow(GetClientText(u"STR11", u"正在连接游戏房间，请稍候..."), room->GetSafeHwnd());
}

void CGameFrame::ShowRoomView(const CRoomViewItem* room)
{
    if (room == m_pRoomViewItem.get())
        ShowRoomView();
}

void CGameFrame::ShowRoomView()
{
    if (!m_pRoomViewItem)
        return;
    m_bRoomEntering = false;
    UpdateRoomTab();
    IViewItem* room = m_pRoomViewItem.get();
    if (m_pActiveViewItem == room)
        return;
    CWnd* previous = GetViewWindow();
    m_pActiveViewItem = room;
    ::ShowWindow(room->GetViewWindow(), SW_SHOW);
    if (previous && previous->GetSafeHwnd() != room->GetViewWindow())
        previous->ShowWindow(SW_HIDE);
    FoldListPanel();
}

void CGameFrame::UpdateRoomTab()
{
    if (!m_btRoom.GetSafeHwnd())
        return;
    if (CRoomViewItem* room = GetOpenRoom()) {
        m_btRoom.SetWindowText(KindNameOf(*room));
        m_btRoom.ShowWindow(SW_SHOW);
        m_btRoom.InvalidateRect(nullptr, FALSE);
    } else {
        m_btRoom.ShowWindow(SW_HIDE);
    }
}

void CGameFrame::ShowRoomOptions()
{
    ShowOptionsDialog(true);
}

void CGameFrame::RemoveRoom(const CRoomViewItem* room)
{
    if (room == m_pRoomViewItem.get())
        RemoveRoom();
}

void CGameFrame::RemoveRoom()
{
    if (!m_pRoomViewItem)
        return;
    if (m_pActiveViewItem == m_pRoomViewItem.get())
        ShowPlazaPage();
    // A room given up while it connects takes its wait window with it.
    if (m_bRoomEntering)
        g_GlobalAttemper.CloseWaitWindow(m_pRoomViewItem->GetSafeHwnd());
    m_bRoomEntering = false;
    m_pRoomViewItem->CloseRoom();
    m_pRetiredRoom = std::move(m_pRoomViewItem);
    UpdateRoomTab();
}
