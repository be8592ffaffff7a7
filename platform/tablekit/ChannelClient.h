// The client's end of the channel, without windows: it checks and reads
// every channel message the room sends, keeps the server information and
// the table's users, and tells its sink what happened. A message of a wrong
// size, with hostile counts, or of a command it does not know is refused
// (false) and changes nothing. The frame dialog feeds it its WM_COPYDATA;
// the fuzz target feeds it raw bytes.
#pragma once

#include <cstddef>
#include <vector>

#include "ChannelProtocol.h"
#include "TableUsers.h"

class IChannelClientSink {
public:
    virtual ~IChannelClientSink() = default;
    virtual void OnServerInfo(const ChannelServerInfo& info) = 0;
    // A user arrived or its record was replaced.
    virtual void OnUserCome(const tagUserData& user) = 0;
    // A user's status changed; `user` is null when the user left the table.
    virtual void OnUserStatus(DWORD userId, const tagUserData* user, BYTE oldStatus) = 0;
    virtual void OnUserScore(const tagUserData& user) = 0;
    virtual void OnGameStarted() = 0;
    virtual void OnGameEnded() = 0;
    virtual void OnConfigEnd() = 0;
    virtual void OnCloseRequested() = 0;
    // A message of the game server (main 100, 101 or 102); the result is
    // the channel message's result.
    virtual bool OnServerMessage(WORD main, WORD sub, const BYTE* data, WORD size) = 0;
};

class ChannelClient {
public:
    explicit ChannelClient(IChannelClientSink& sink) : m_sink(sink) {}

    // One received copy-data message. True when it was taken.
    bool Receive(DWORD dataWord, const void* bytes, std::size_t size);

    bool HasServerInfo() const { return m_hasServerInfo; }
    const ChannelServerInfo& ServerInfo() const { return m_serverInfo; }
    const std::vector<BYTE>& Columns() const { return m_columns; }
    const TableUsers& Users() const { return m_users; }
    bool ConfigComplete() const { return m_configComplete; }
    // The player's own record (the server information's user id), or null.
    const tagUserData* Me() const;

private:
    bool OnConfig(const ChannelPacket& packet);
    bool OnUser(const ChannelPacket& packet);
    bool OnControl(const ChannelPacket& packet);
    bool OnRelay(const ChannelPacket& packet);

    IChannelClientSink& m_sink;
    bool m_hasServerInfo = false;
    ChannelServerInfo m_serverInfo;
    std::vector<BYTE> m_columns;
    TableUsers m_users;
    bool m_configComplete = false;
};
