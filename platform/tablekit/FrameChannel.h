// The game window's link to its room: the opened shared block, the channel
// reader, and the count-down. It tells its sink (the frame dialog) what the
// room said. Private to the frame library.
#pragma once

#include <memory>

#include "ChannelClient.h"
#include "FrameChannelSink.h"
#include "GameClock.h"
#include "RoomToken.h"

class FrameChannel final : public IChannelClientSink {
public:
    explicit FrameChannel(IFrameChannelSink& sink);

    // Takes the block, writes the frame's window into it and sends ready.
    bool Link(std::unique_ptr<RoomTokenBlock> block);
    bool Linked() const { return m_block != nullptr; }
    // Sends one channel message to the room; false when not linked, too
    // large, or the room did not take it.
    bool SendToRoom(WORD main, WORD sub, const void* data, std::size_t size);
    // One message (main, sub, data) to the game server through the room,
    // framed once where it is sent from, without waiting for the room's
    // answer; false when not linked or too large.
    bool RelayToServer(WORD main, WORD sub, const void* data, WORD size);
    // Sends closing once, unless the room asked the client to close.
    void SendClosing();
    // The room's window still exists.
    bool RoomAlive() const;
    // The window that sent a copy-data message is the room's.
    bool FromRoom(DWORD sender) const;
    // Forgets the block, writing 0 as the client's window.
    void Unlink();

    bool Receive(DWORD dataWord, const void* bytes, std::size_t size) { return m_client.Receive(dataWord, bytes, size); }
    const ChannelClient& Client() const { return m_client; }
    GameClock& Clock() { return m_clock; }
    const GameClock& Clock() const { return m_clock; }

    void OnServerInfo(const ChannelServerInfo& info) override;
    void OnUserCome(const tagUserData& user) override;
    void OnUserStatus(DWORD userId, const tagUserData* user, BYTE oldStatus) override;
    void OnUserScore(const tagUserData& user) override;
    void OnGameStarted() override;
    void OnGameEnded() override;
    void OnConfigEnd() override;
    void OnCloseRequested() override;
    bool OnServerMessage(WORD main, WORD sub, const BYTE* data, WORD size) override;

private:
    IFrameChannelSink& m_sink;
    ChannelClient m_client{*this};
    GameClock m_clock;
    std::unique_ptr<RoomTokenBlock> m_block;
    bool m_closeRequested = false;
    bool m_closingSent = false;
    bool m_shown = false;
};
