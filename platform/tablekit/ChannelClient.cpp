/*
 * Takes the room's messages one at a time: Receive has the framing checked, hands the packet to a
 * handler by its main command, and the handler parses the data, updates the stored state and then
 * calls the sink. State is updated before the sink is called, so a sink that reads the getters
 * sees the new values. Server information has to arrive before the end of set-up is accepted, and
 * each new one starts that sequence again.
 */
#include "ChannelClient.h"

#include "ByteOrder.h"

namespace {

// Reads two bytes unchecked, so the size must be tested first.
std::size_t ReadColumnCount(const BYTE* columns)
{
    return ReadU16(columns, 0);
}

}

bool ChannelClient::Receive(DWORD dataWord, const void* bytes, std::size_t size)
{
    // The packet points into the caller's bytes, so it is valid only during this call. A sink that
    // wants to keep a game message's data must copy it.
    const std::optional<ChannelPacket> packet = ParseChannelPacket(dataWord, bytes, size);
    if (!packet)
        return false;
    switch (packet->main) {
    case Channel::kRelay:
        return OnRelay(*packet);
    case Channel::kConfig:
        return OnConfig(*packet);
    case Channel::kUser:
        return OnUser(*packet);
    case Channel::kControl:
        return OnControl(*packet);
    default:
        return false;
    }
}

// Null until the server information has come, and also while the player's own user record is not
// in the table.
const tagUserData* ChannelClient::Me() const
{
    return m_hasServerInfo ? m_users.ByUserId(m_serverInfo.userId) : nullptr;
}

bool ChannelClient::OnRelay(const ChannelPacket& packet)
{
    if (packet.sub != Channel::kRelayFromServer)
        return false;
    const std::optional<ChannelGameMessage> message = ParseGameMessage(packet.data, packet.size);
    if (!message)
        return false;
    if (message->main != kMainFrame && message->main != kMainRoomTable && message->main != kMainGame)
        return false;
    return m_sink.OnServerMessage(message->main, message->sub, message->data, message->size);
}

bool ChannelClient::OnConfig(const ChannelPacket& packet)
{
    switch (packet.sub) {
    case Channel::kConfigServerInfo: {
        const std::optional<ChannelServerInfo> info = ParseServerInfo(packet.data, packet.size);
        if (!info)
            return false;
        // A new seat starts a new table: the users the room sends next are
        // the users of that table.
        m_users.Clear();
        m_serverInfo = *info;
        m_hasServerInfo = true;
        // Set-up counts as unfinished again until the next kControlConfigEnd. The columns are
        // kept, since only m_users belongs to the old table.
        m_configComplete = false;
        m_sink.OnServerInfo(m_serverInfo);
        return true;
    }
    case Channel::kConfigColumns:
        // The size is fixed whatever the count: 2 + 32 * 36 = 1154. Testing it first also keeps
        // the count from being read through the null data of an empty packet.
        if (packet.size != kColumnsSize || ReadColumnCount(packet.data) > kMaxColumns)
            return false;
        m_columns.assign(packet.data, packet.data + packet.size);
        return true;
    default:
        return false;
    }
}

bool ChannelClient::OnUser(const ChannelPacket& packet)
{
    switch (packet.sub) {
    case Channel::kUserCome: {
        const std::optional<tagUserData> user = ParseChannelUser(packet.data, packet.size);
        if (!user || !m_users.Put(*user))
            return false;
        // Passes the stored record, because the parsed one lives only until the end of this case.
        m_sink.OnUserCome(*m_users.ByUserId(user->dwUserID));
        return true;
    }
    case Channel::kUserStatus: {
        const std::optional<ChannelUserStatus> status = ParseUserStatus(packet.data, packet.size);
        if (!status)
            return false;
        const tagUserData* known = m_users.ByUserId(status->userId);
        if (!known)
            return true;   // a user of another table: nothing to show
        // Copied before SetStatus alters the record, as the sink is told both the old status and
        // the outcome.
        const BYTE oldStatus = known->cbUserStatus;
        const tagUserData* user = m_users.SetStatus(status->userId, status->status, status->netDelay);
        m_sink.OnUserStatus(status->userId, user, oldStatus);
        return true;
    }
    case Channel::kUserScore: {
        const std::optional<ChannelUserScore> score = ParseUserScore(packet.data, packet.size);
        if (!score)
            return false;
        // A score for a user who isn't in the table is accepted without telling the sink, like a
        // status.
        if (const tagUserData* user = m_users.SetScore(*score))
            m_sink.OnUserScore(*user);
        return true;
    }
    case Channel::kUserGameStart:
    case Channel::kUserGameEnd:
        if (packet.size != 0)
            return false;
        if (packet.sub == Channel::kUserGameStart)
            m_sink.OnGameStarted();
        else
            m_sink.OnGameEnded();
        return true;
    default:
        return false;
    }
}

bool ChannelClient::OnControl(const ChannelPacket& packet)
{
    // The control messages taken here carry no data, so one check covers them all.
    if (packet.size != 0)
        return false;
    switch (packet.sub) {
    case Channel::kControlConfigEnd:
        // Without server information there is no seat to complete, so the message is refused.
        if (!m_hasServerInfo)
            return false;
        m_configComplete = true;
        m_sink.OnConfigEnd();
        return true;
    case Channel::kControlClose:
        m_sink.OnCloseRequested();
        return true;
    default:
        return false;
    }
}
