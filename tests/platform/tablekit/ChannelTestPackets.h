// What the frame library's tests hand the client's end of the channel: a
// channel message framed as the room frames it, and a user seated at
// table 3, named after the chair.
#pragma once

#include <cstdint>

#include "ChannelProtocol.h"
#include "LobbyChannelPeer.h"

namespace channel_test {

inline lobby_peer::Bytes Packet(WORD main, WORD sub, const lobby_peer::Bytes& data = {})
{
    return BuildChannelPacket(main, sub, data.data(), data.size());
}

inline lobby_peer::User Seated(std::uint32_t id, std::uint16_t chair, std::uint8_t status = 2)
{
    lobby_peer::User user;
    user.userId = id;
    user.table = 3;
    user.chair = chair;
    user.status = status;
    user.nickname = u"u" + std::u16string(1, char16_t(u'0' + chair));
    return user;
}

} // namespace channel_test
