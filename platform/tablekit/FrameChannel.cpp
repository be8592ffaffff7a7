#include "FrameChannel.h"

#include "FrameMessages.h"
#include "GameFrameDlg.h"
#include "GameFrameView.h"
#include "WindowApi.h"
#include "WindowHandle.h"

FrameChannel::FrameChannel(CGameFrameDlg& frame) : m_frame(frame) {}

bool FrameChannel::Link(std::unique_ptr<RoomTokenBlock> block)
{
    if (!block || !m_frame.m_hWnd)
        return false;
    m_block = std::move(block);
    m_block->WriteClientWindow(HandleValue(m_frame.m_hWnd));
    if (!SendToRoom(Channel::kLink, Channel::kLinkReady, nullptr, 0)) {
        Unlink();
        return false;
    }
    return true;
}

bool FrameChannel::SendToRoom(WORD main, WORD sub, const void* data, std::size_t size)
{
    if (!m_block || !m_frame.m_hWnd)
        return false;
    std::vector<BYTE> packet = BuildChannelPacket(main, sub, data, size);
    if (packet.empty())
        return false;
    COPYDATASTRUCT record{kChannelDataWord, DWORD(packet.size()), packet.data()};
    return ::SendMessage(HandleFromValue(m_block->RoomWindow()), WM_COPYDATA, WPARAM(HandleValue(m_frame.m_hWnd)),
                         reinterpret_cast<LPARAM>(&record)) != 0;
}

bool FrameChannel::RelayToServer(WORD main, WORD sub, const void* data, WORD size)
{
    if (!m_block || !m_frame.m_hWnd)
        return false;
    // Framed once on the stack: the bytes SendToRoom sends for
    // BuildServerRelay's record.
    BYTE packet[kServerRelayMaxPacket];
    const std::size_t length = WriteServerRelayPacket(packet, main, sub, data, size);
    if (length == 0)
        return false;
    COPYDATASTRUCT record{kChannelDataWord, DWORD(length), packet};
    return ::SendNotifyMessage(HandleFromValue(m_block->RoomWindow()), WM_COPYDATA,
                               WPARAM(HandleValue(m_frame.m_hWnd)), reinterpret_cast<LPARAM>(&record))
        != FALSE;
}

void FrameChannel::SendClosing()
{
    if (!m_block || m_closeRequested || m_closingSent)
        return;
    m_closingSent = true;
    if (RoomAlive())
        SendToRoom(Channel::kLink, Channel::kLinkClosing, nullptr, 0);
}

bool FrameChannel::RoomAlive() const
{
    return m_block && ::IsWindow(HandleFromValue(m_block->RoomWindow()));
}

bool FrameChannel::FromRoom(DWORD sender) const
{
    return m_block && sender != 0 && sender == m_block->RoomWindow();
}

void FrameChannel::Unlink()
{
    if (!m_block)
        return;
    if (m_block->ClientWindow() == HandleValue(m_frame.m_hWnd))
        m_block->WriteClientWindow(0);
    m_block.reset();
}

void FrameChannel::OnServerInfo(const ChannelServerInfo&)
{
    m_frame.RefreshUserList();
}

void FrameChannel::OnUserCome(const tagUserData&)
{
    m_frame.RefreshUserList();
    if (m_frame.m_pGameFrameView)
        m_frame.m_pGameFrameView->UpdateGameView(nullptr);
}

void FrameChannel::OnUserStatus(DWORD, const tagUserData*, BYTE)
{
    m_frame.RefreshUserList();
    if (m_frame.m_pGameFrameView)
        m_frame.m_pGameFrameView->UpdateGameView(nullptr);
}

void FrameChannel::OnUserScore(const tagUserData&)
{
    m_frame.RefreshUserList();
    if (m_frame.m_pGameFrameView)
        m_frame.m_pGameFrameView->UpdateGameView(nullptr);
}

void FrameChannel::OnGameStarted()
{
    if (m_frame.m_pGameFrameView)
        m_frame.m_pGameFrameView->UpdateGameView(nullptr);
}

void FrameChannel::OnGameEnded()
{
    if (m_frame.m_pGameFrameView)
        m_frame.m_pGameFrameView->UpdateGameView(nullptr);
}

void FrameChannel::OnConfigEnd()
{
    if (!m_shown) {
        m_shown = true;
        m_frame.ShowWindow(SW_SHOW);
        m_frame.ActiveGameFrame();
    }
    // Every set-up ends with a fresh scene: the seat may have changed.
    const std::vector<BYTE> request = BuildSceneRequest(m_frame.m_allowLookon);
    const std::vector<BYTE> relay = BuildServerRelay(kMainFrame, FrameSub::kSceneRequest, request.data(), request.size());
    SendToRoom(Channel::kRelay, Channel::kRelayToServer, relay.data(), relay.size());
}

void FrameChannel::OnCloseRequested()
{
    m_closeRequested = true;
    m_frame.EndClient(0);
}

bool FrameChannel::OnServerMessage(WORD main, WORD sub, const BYTE* data, WORD size)
{
    switch (main) {
    case kMainFrame:
        return m_frame.OnFrameMessage(sub, data, size);
    case kMainGame:
        return m_frame.HandleGameMessage(sub, data, size);
    default:
        // The room's table and item messages: nothing for the game window.
        return true;
    }
}
