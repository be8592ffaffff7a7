// Arbitrary logon-server messages on a fresh logon session: u16 main
// command, u16 sub command, then the data. Nothing may crash, and a message
// the session refuses must leave the user record, the web address, the
// server list, the view and the connection as they were.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzInput.h"
#include "LogonSessionFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<ServerMessage> input = ReadServerMessage(data, size, 0xFFFF);
    if (!input)
        return 0;
    const auto& [mainCommand, subCommand, message] = *input;

    UseOwnRegistry();
    LogonSessionRig rig(kLogonFuzzIni);
    // The byte the version notice does not read answers its question.
    ConnectToFirstLogonServer(rig, !message.empty() && (message[0] & 1) != 0);

    // A refused message leaves the view and the connection as they were too.
    const LogonState before = TakeLogonState(rig);
    const std::size_t viewEvents = rig.view.events.size();
    const int closes = rig.socket.closeCount;
    const DWORD command = DWORD(mainCommand) | (DWORD(subCommand) << 16);
    const bool accepted = rig.session.OnServerMessage(command, message.empty() ? nullptr : message.data(),
                                                      static_cast<WORD>(message.size()), &rig.socket);
    if (!accepted
        && (!(before == TakeLogonState(rig)) || rig.view.events.size() != viewEvents || rig.socket.closeCount != closes))
        std::abort();
    if (!CheckServerList(rig.units.GetServerListManager(), rig.listView).empty())
        std::abort();
    return 0;
}
