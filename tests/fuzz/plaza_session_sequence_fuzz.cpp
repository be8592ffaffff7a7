// Sequences of logon-server messages on one logon session, as a server
// sends them on one connection: each message is u16 main command, u16 sub
// command, u16 data size, then the data. The messages run until the session
// refuses one or closes the connection. Nothing may crash; a refused
// message must leave the user record, the web address, the server list and
// the log-on state as they were; and after every message the server list,
// its tree and the sink's view of it agree.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ByteOrder.h"

#include "LogonSessionFuzz.h"

namespace {

constexpr size_t kMessageHeadSize = 6;
constexpr int kMostMessages = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseOwnRegistry();
    LogonSessionRig rig(kLogonFuzzIni);
    // The first byte answers every question the session asks.
    ConnectToFirstLogonServer(rig, size > 0 && (data[0] & 1) != 0);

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
        const LogonState before = TakeLogonState(rig);
        const DWORD command = DWORD(mainCommand) | (DWORD(subCommand) << 16);
        const bool accepted = rig.session.OnServerMessage(command, message.empty() ? nullptr : message.data(),
                                                          static_cast<WORD>(message.size()), &rig.socket);
        if (!accepted && !(before == TakeLogonState(rig)))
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
