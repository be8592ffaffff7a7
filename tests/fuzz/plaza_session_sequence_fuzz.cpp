// Sequences of logon-server messages on one logon session, as a server
// sends them on one connection: each message is u16 main command, u16 sub
// command, u16 data size, then the data. The messages run until the session
// refuses one or closes the connection. Nothing may crash; a refused
// message must leave the user record, the web address, the server list and
// the log-on state as they were; and after every message the server list,
// its tree and the sink's view of it agree.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ByteOrder.h"

#include "LogonSessionRig.h"

namespace {

struct Snapshot {
    std::array<BYTE, sizeof(tagLobbyUser)> user {};
    std::u16string webAddress;
    int typeCount = 0;
    int kindCount = 0;
    int serverCount = 0;
    bool loggedOn = false;
    bool operator==(const Snapshot&) const = default;
};

template <typename Get>
int CountItems(Get get)
{
    int count = 0;
    while (get(count) != nullptr)
        ++count;
    return count;
}

Snapshot Take(LogonSessionRig& rig)
{
    Snapshot snapshot;
    std::memcpy(snapshot.user.data(), &rig.units.GetUserRecord(), sizeof(tagLobbyUser));
    snapshot.webAddress = rig.units.GetWebAddress();
    CServerListManager& model = rig.units.GetServerListManager();
    snapshot.typeCount = CountItems([&](int i) { return model.GetTypeItem(i); });
    snapshot.kindCount = CountItems([&](int i) { return model.GetKindItem(i); });
    snapshot.serverCount = CountItems([&](int i) { return model.GetServerItem(i); });
    snapshot.loggedOn = rig.session.IsLoggedOn();
    return snapshot;
}

constexpr size_t kMessageHeadSize = 6;
constexpr int kMostMessages = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseOwnRegistry();
    LogonSessionRig rig("[System]\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\n[HOTGAME]\nHOT_GAME_0=10011\n");
    rig.form.SelectServer(0);
    rig.form.SetAccountText(u"fuzz");
    rig.form.Accept();
    // The first byte answers every question the session asks.
    rig.view.answerYes = size > 0 && (data[0] & 1) != 0;
    rig.session.ConnectToLogon();
    rig.socket.DeliverConnectResult(0);

    size_t offset = size > 0 ? 1 : 0;
    for (int count = 0; count < kMostMessages && size - offset >= kMessageHeadSize; ++count) {
        const WORD mainCommand = ReadU16(data, offset);
        const WORD subCommand = ReadU16(data, offset + 2);
        const size_t dataSize = ReadU16(data, offset + 4);
        offset += kMessageHeadSize;
        if (dataSize > size - offset)
            break;
        // A copy of exactly the data's size, so a read past it shows.
        const std::vector<BYTE> message(data + offset, data + offset + dataSize);
        offset += dataSize;

        const int closesBefore = rig.socket.closeCount;
        const Snapshot before = Take(rig);
        const DWORD command = DWORD(mainCommand) | (DWORD(subCommand) << 16);
        const bool accepted = rig.session.OnServerMessage(command, message.empty() ? nullptr : message.data(),
                                                          static_cast<WORD>(message.size()), &rig.socket);
        if (!accepted && !(before == Take(rig)))
            std::abort();
        if (!CheckServerList(rig.units.GetServerListManager(), rig.listView).empty())
            std::abort();
        // A refused message ends the connection, and so does a session that
        // closed it itself (after a finished logon, a refusal, a version
        // that may not continue): nothing more arrives on it.
        if (!accepted || rig.socket.closeCount != closesBefore)
            break;
    }
    return 0;
}
