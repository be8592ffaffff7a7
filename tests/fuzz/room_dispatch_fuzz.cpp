// Arbitrary game-server messages on a room that serves, with the player and
// another user seated and the bank, item and people windows there: u16 main
// command, u16 sub command, then the data.
// Nothing may crash or read past the message, and a message the room
// refuses must leave the users, the tables, the room's state, the views, the
// requests sent and the client link as they were.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "RecordingBankItemsView.h"
#include "RecordingPeopleView.h"
#include "RoomCommands.h"
#include "RoomSessionRig.h"

namespace {

struct Snapshot {
    std::vector<BYTE> users;
    std::vector<BYTE> tables;
    DWORD state = 0;
    size_t viewEvents = 0;
    size_t bankItemsEvents = 0;
    size_t peopleEvents = 0;
    size_t sent = 0;
    size_t clientCalls = 0;
};

Snapshot Take(RoomSessionRig& rig, const RecordingBankItemsView& bankItems, const RecordingPeopleView& people)
{
    Snapshot s;
    CClientUserManager& users = rig.session.Users();
    for (WORD i = 0; i < users.GetUserCount(); ++i) {
        const BYTE* record = reinterpret_cast<const BYTE*>(users.GetUserAt(i)->GetRecord());
        s.users.insert(s.users.end(), record, record + sizeof(tagUserData));
    }
    TableStates& tables = rig.session.Tables();
    for (WORD t = 0; t < tables.CountTables(); ++t) {
        const BYTE* block = reinterpret_cast<const BYTE*>(tables.GetStateBlock(t));
        s.tables.insert(s.tables.end(), block, block + sizeof(tagTableState));
    }
    s.state = rig.session.GetState();
    s.viewEvents = rig.view.events.size();
    s.bankItemsEvents = bankItems.events.size();
    s.peopleEvents = people.events.size();
    s.sent = rig.socket.sent.size();
    s.clientCalls = rig.client.calls.size();
    return s;
}

bool Same(const Snapshot& a, const Snapshot& b)
{
    return a.users == b.users && a.tables == b.tables && a.state == b.state && a.viewEvents == b.viewEvents
        && a.bankItemsEvents == b.bankItemsEvents && a.peopleEvents == b.peopleEvents && a.sent == b.sent
        && a.clientCalls == b.clientCalls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<ServerMessage> input = ReadServerMessage(data, size, 16376);
    if (!input)
        return 0;
    const auto& [main, sub, message] = *input;
    RoomSessionRig rig;
    // The bank, item and people windows exist, so their paths run too; their
    // questions are answered by the first byte's low bit.
    RecordingBankItemsView bankItems;
    RecordingPeopleView people;
    bankItems.answer = (data[0] & 1) ? 1 : 2;
    rig.session.SetBankItemsView(&bankItems);
    rig.session.SetPeopleView(&people);
    rig.ServeRoom(6, 4);
    rig.StatusChanges(1000, 1, 0, US_SIT);
    rig.UserComes(2000, 1, 1, US_READY, u"other");
    const Snapshot before = Take(rig, bankItems, people);
    const bool accepted = rig.session.OnServerMessage(CommandWord(main, sub), message.empty() ? nullptr : message.data(),
                                                      static_cast<WORD>(message.size()), &rig.socket);
    // The grid's failure and the challenge room's cancel refuse after acting;
    // neither can happen here (the grid is made, no challenge room).
    if (!accepted && !Same(before, Take(rig, bankItems, people)))
        __builtin_trap();
    return 0;
}
