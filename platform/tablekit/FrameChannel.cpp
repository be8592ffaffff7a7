/*
 * Carries messages between the game window and the room's window as WM_COPYDATA records, using the
 * window handles kept in the shared block. Link has to succeed before either send path works;
 * after Unlink both return false and no sender counts as the room. Records handed to the channel
 * reader come back through the overrides, which reduce them to a few sink notifications or pass
 * the server's frame and game messages on with their result.
 */
#include "FrameChannel.h"

#include "FrameMessages.h"
#include "WindowApi.h"

FrameChannel::FrameChannel(IFrameChannelSink& sink) : m_sink(sink) {}

bool FrameChannel::Link(std::unique_ptr<RoomTokenBlock> block)
{
    const HWND window = m_sink.ChannelWindow();
    if (!block || !window)
        return false;
    m_block = std::move(block);
    // Written before ready goes out, so the block already names this window while the room handles
    // that message.
    m_block->WriteClientWindow(HandleValue(window));
    if (!SendToRoom(Channel::kLink, Channel::kLinkReady, nullptr, 0)) {
        // Takes the window out of the block again and releases it, so Linked() is false after a
        // failed Link.
        Unlink();
        return false;
    }
    return true;
}

bool FrameChannel::SendToRoom(WORD main, WORD sub, const void* data, std::size_t size)
{
    const HWND window = m_sink.ChannelWindow();
    if (!m_block || !window)
        return false;
    std::vector<BYTE> packet = BuildChannelPacket(main, sub, data, size);
    if (packet.empty())
        return false;
    COPYDATASTRUCT record{kChannelDataWord, DWORD(packet.size()), packet.data()};
    // SendMessage returns only after the receiver has handled the record, so the packet may be a
    // local buffer. A result of 0 counts as not taken.
    return ::SendMessage(HandleFromValue(m_block->RoomWindow()), WM_COPYDATA, WPARAM(HandleValue(window)),
                         reinterpret_cast<LPARAM>(&record)) != 0;
}

bool FrameChannel::RelayToServer(WORD main, WORD sub, const void* data, WORD size)
{
    const HWND window = m_sink.ChannelWindow();
    if (!m_block || !window)
        return false;
    // Framed once on the stack: the bytes SendToRoom sends for
    // BuildServerRelay's record.
    BYTE packet[kServerRelayMaxPacket];
    const std::size_t length = WriteServerRelayPacket(packet, main, sub, data, size);
    if (length == 0)
        return false;
    COPYDATASTRUCT record{kChannelDataWord, DWORD(length), packet};
    return ::SendNotifyMessage(HandleFromValue(m_block->RoomWindow()), WM_COPYDATA,
                               WPARAM(HandleValue(window)), reinterpret_cast<LPARAM>(&record))
        != FALSE;
}

void FrameChannel::SendClosing()
{
    if (!m_block || m_closeRequested || m_closingSent)
        return;
    // Set before the send, so a nested call arriving while SendToRoom waits returns at once.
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
    // The test for 0 keeps a missing sender from matching a block whose room window reads 0.
    return m_block && sender != 0 && sender == m_block->RoomWindow();
}

void FrameChannel::Unlink()
{
    if (!m_block)
        return;
    // The entry is cleared only while it still names this window; another value stays as it is.
    if (m_block->ClientWindow() == HandleValue(m_sink.ChannelWindow()))
        m_block->WriteClientWindow(0);
    m_block.reset();
}

void FrameChannel::OnServerInfo(const ChannelServerInfo&)
{
    m_sink.OnTableUsersChanged();
}

void FrameChannel::OnUserCome(const tagUserData&)
{
    m_sink.OnTableUsersChanged();
    m_sink.OnTableViewChanged();
}

void FrameChannel::OnUserStatus(DWORD, const tagUserData*, BYTE)
{
    m_sink.OnTableUsersChanged();
    m_sink.OnTableViewChanged();
}

void FrameChannel::OnUserScore(const tagUserData&)
{
    m_sink.OnTableUsersChanged();
    m_sink.OnTableViewChanged();
}

void FrameChannel::OnGameStarted()
{
    m_sink.OnTableViewChanged();
}

void FrameChannel::OnGameEnded()
{
    m_sink.OnTableViewChanged();
}

void FrameChannel::OnConfigEnd()
{
    if (!m_shown) {
        m_shown = true;
        m_sink.OnFirstSetUpEnded();
    }
    // Every set-up ends with a fresh scene: the seat may have changed.
    const std::vector<BYTE> request = BuildSceneRequest(m_sink.AllowsLookOn());
    // The record is wrapped twice: first as a frame message for the game server, then as the
    // channel's relay message to the room.
    const std::vector<BYTE> relay = BuildServerRelay(kMainFrame, FrameSub::kSceneRequest, request.data(), request.size());
    SendToRoom(Channel::kRelay, Channel::kRelayToServer, relay.data(), relay.size());
}

void FrameChannel::OnCloseRequested()
{
    // Set before the sink is told, because its handler may end the client through SendClosing,
    // which must then send nothing.
    m_closeRequested = true;
    m_sink.OnCloseRequested();
}

bool FrameChannel::OnServerMessage(WORD main, WORD sub, const BYTE* data, WORD size)
{
    switch (main) {
    case kMainFrame:
        return m_sink.OnFrameMessage(sub, data, size);
    case kMainGame:
        return m_sink.OnGameMessage(sub, data, size);
    default:
        // The room's table and item messages: nothing for the game window.
        return true;
    }
}
