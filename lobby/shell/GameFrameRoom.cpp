// The frame's side of the open room: the room shows itself when its server
// has sent the configuration, and asks to be given up.
#include "GameFrame.h"

#include "RoomViewItem.h"
#include "WindowApi.h"
#include "WindowStyles.h"

void CGameFrame::ShowRoomView()
{
    if (!m_pRoomViewItem)
        return;
    IViewItem* room = m_pRoomViewItem.get();
    if (m_pActiveViewItem == room)
        return;
    CWnd* previous = GetViewWindow();
    m_pActiveViewItem = room;
    ::ShowWindow(room->GetViewWindow(), SW_SHOW);
    if (previous && previous->GetSafeHwnd() != room->GetViewWindow())
        previous->ShowWindow(SW_HIDE);
    RectifyToClient();
}

void CGameFrame::RemoveRoom()
{
    if (!m_pRoomViewItem)
        return;
    if (m_pActiveViewItem == m_pRoomViewItem.get())
        ShowPlazaPage();
    m_pRoomViewItem->CloseRoom();
    m_pRetiredRoom = std::move(m_pRoomViewItem);
}
