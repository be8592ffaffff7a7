// Arbitrary logon-server messages on a fresh logon session: u16 main
// command, u16 sub command, then the data. Nothing may crash, and a message
// the session refuses must leave the user record, the web address, the
// server list, the view and the connection as they were.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ByteOrder.h"

#include "LogonSessionFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size - 4 > 0xFFFF)
        return 0;
    const WORD mainCommand = ReadU16(data, 0);
    const WORD subCommand = ReadU16(data, 2);
    // A copy of exactly the data's size, so a read past it shows.
    const std::vector<BYTE> message(data + 4, data + size);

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
