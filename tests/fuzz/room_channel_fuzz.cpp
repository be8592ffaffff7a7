// Arbitrary copy-data from another program of the session, handed to the
// room's end of the channel as its window hands every WM_COPYDATA: u32 data
// word, then the bytes. The room serves, with the player seated and no
// client started. Nothing may crash or read past the bytes; a message that
// the channel or the room refuses must send nothing to the server and
// change neither the player's seat nor the requests.
#include <cstdint>
#include <vector>

#include "ByteOrder.h"
#include "GameClientRelay.h"
#include "RoomSessionRig.h"
#include "WindowMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4 || size - 4 > 16384)
        return 0;
    RoomSessionRig rig;
    GameClientSetup setup;
    setup.clientProgram = u"room_test_client";
    GameClientRelay relay(rig.session, setup);
    rig.session.SetGameClientLink(&relay);
    rig.ServeRoom(6, 4);
    rig.StatusChanges(1000, 1, 0, US_SIT);
    const size_t sentBefore = rig.socket.sent.size();
    const WORD tableBefore = rig.session.GetOwnUser()->GetRecord()->wTableID;
    // The bytes in a buffer of their own size, so that a read past them
    // shows under the sanitizer.
    std::vector<BYTE> bytes(data + 4, data + size);
    COPYDATASTRUCT message {ReadU32(data, 0), DWORD(bytes.size()), bytes.empty() ? nullptr : bytes.data()};
    const bool taken = relay.OnCopyData(HandleFromValue(0x00010020), &message);
    if (!taken && (rig.socket.sent.size() != sentBefore
                   || rig.session.GetOwnUser()->GetRecord()->wTableID != tableBefore))
        __builtin_trap();
    return 0;
}
