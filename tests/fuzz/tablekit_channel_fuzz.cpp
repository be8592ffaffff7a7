// The game client's channel reader: a run of channel messages (each a u16
// length, then the bytes of one copy-data message with data word 1) goes
// through the reader and the frame's own message parsers. A refused message
// must leave the reader's state exactly as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ChannelClient.h"
#include "FrameMessages.h"

namespace {

struct Sink final : IChannelClientSink {
    void OnServerInfo(const ChannelServerInfo&) override {}
    void OnUserCome(const tagUserData&) override {}
    void OnUserStatus(DWORD, const tagUserData*, BYTE) override {}
    void OnUserScore(const tagUserData&) override {}
    void OnGameStarted() override {}
    void OnGameEnded() override {}
    void OnConfigEnd() override {}
    void OnCloseRequested() override {}
    bool OnServerMessage(WORD main, WORD sub, const BYTE* data, WORD size) override
    {
        if (main != kMainFrame)
            return true;
        switch (sub) {
        case FrameSub::kGameStatus: return ParseGameStatus(data, size).has_value();
        case FrameSub::kChatLine: {
            const auto chat = ParseChat(data, size);
            if (chat && BuildChat(*chat).size() != kChatSize)
                std::abort();
            return chat.has_value();
        }
        case FrameSub::kLookonNotice: return ParseLookonRule(data, size).has_value();
        default: return true;
        }
    }
};

// What a refused message must not change: the reader's flags, the server
// information, the columns and every user's identity, seat, status and
// amounts.
struct Snapshot {
    bool hasInfo;
    bool complete;
    std::vector<BYTE> columns;
    std::vector<std::int64_t> fields;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const ChannelClient& client)
{
    Snapshot snapshot{client.HasServerInfo(), client.ConfigComplete(), client.Columns(), {}};
    const ChannelServerInfo& info = client.ServerInfo();
    snapshot.fields = {info.userId, info.tableId, info.chairId, info.chairCount, info.kindId};
    for (const tagUserData& user : client.Users().All()) {
        snapshot.fields.insert(snapshot.fields.end(),
                               {user.dwUserID, user.wTableID, user.wChairID, user.cbUserStatus, user.wNetDelay,
                                user.score.lScore, user.score.lGameCoins, user.lBankAmount, user.szNickname[0]});
    }
    return snapshot;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Sink sink;
    ChannelClient client(sink);
    std::size_t position = 0;
    while (position + 2 <= size) {
        const std::size_t length = std::size_t(data[position] | (data[position + 1] << 8));
        position += 2;
        const std::size_t take = length < size - position ? length : size - position;
        const Snapshot before = Take(client);
        if (!client.Receive(kChannelDataWord, data + position, take) && !(Take(client) == before))
            std::abort();
        position += take;
    }
    return 0;
}
