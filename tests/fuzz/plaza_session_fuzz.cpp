// Arbitrary logon-server messages on a fresh logon session: u16 main
// command, u16 sub command, then the data. Nothing may crash, and a message
// the session refuses must leave the user record, the web address, the
// server list, the view and the connection as they were.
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
    // The record's bytes as they lie in the units, padding included.
    std::array<BYTE, sizeof(tagLobbyUser)> user {};
    std::u16string webAddress;
    int typeCount = 0;
    int kindCount = 0;
    int serverCount = 0;
    size_t viewEvents = 0;
    int socketCloses = 0;
    bool loggedOn = false;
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
    snapshot.viewEvents = rig.view.events.size();
    snapshot.socketCloses = rig.socket.closeCount;
    snapshot.loggedOn = rig.session.IsLoggedOn();
    return snapshot;
}

bool Same(const Snapshot& a, const Snapshot& b)
{
    return a.user == b.user && a.webAddress == b.webAddress
        && a.typeCount == b.typeCount && a.kindCount == b.kindCount && a.serverCount == b.serverCount
        && a.viewEvents == b.viewEvents && a.socketCloses == b.socketCloses && a.loggedOn == b.loggedOn;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size - 4 > 0xFFFF)
        return 0;
    const WORD mainCommand = ReadU16(data, 0);
    const WORD subCommand = ReadU16(data, 2);
    // A copy of exactly the data's size, so a read past it shows.
    const std::vector<BYTE> message(data + 4, data + size);

    UseOwnRegistry();
    LogonSessionRig rig("[System]\nLOGIN_IP_0=127.0.0.1\nLOGIN_IP_NAME_0=本机\n[HOTGAME]\nHOT_GAME_0=10011\n");
    rig.form.SelectServer(0);
    rig.form.SetAccountText(u"fuzz");
    rig.form.Accept();
    // The byte the version notice does not read answers its question.
    rig.view.answerYes = !message.empty() && (message[0] & 1) != 0;
    rig.session.ConnectToLogon();
    rig.socket.DeliverConnectResult(0);

    const Snapshot before = Take(rig);
    const DWORD command = DWORD(mainCommand) | (DWORD(subCommand) << 16);
    const bool accepted = rig.session.OnServerMessage(command, message.empty() ? nullptr : message.data(),
                                                      static_cast<WORD>(message.size()), &rig.socket);
    if (!accepted && !Same(before, Take(rig)))
        std::abort();
    if (!CheckServerList(rig.units.GetServerListManager(), rig.listView).empty())
        std::abort();
    return 0;
}
