// Arbitrary server-list messages on a fresh model: the input is a run of
// {u16 sub command, u16 size, data} messages of main command 2 (the last
// one cut to what remains). After every message the model checker must
// find the flat lists, the tree and the recording view in agreement, and a
// payload that is not a whole number of records must insert nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LogonCommands.h"
#include "ServerListChecker.h"
#include "ServerListManager.h"
#include "ServerListMessage.h"
#include "WireBytes.h"

namespace {

size_t recordSizeOf(WORD sub)
{
    switch (sub) {
    case logon::kSubListTypes:
        return tagListTypeRecord::kWireSize;
    case logon::kSubListKinds:
        return tagListKindRecord::kWireSize;
    case logon::kSubListStations:
        return tagListStationRecord::kWireSize;
    case logon::kSubListServers:
        return tagListServerRecord::kWireSize;
    case logon::kSubListProcesses:
        return tagListProcessRecord::kWireSize;
    default:
        return 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ServerListEnvironment environment;
    // Program names that start with an odd character count as installed.
    environment.isProgramInstalled = [](const WCHAR* file) { return file[0] % 2 == 1; };
    environment.showOnlineCount = true;
    CServerListManager model(environment);
    RecordingListSink sink;
    model.SetListSink(&sink);
    HotGameState hotGames;
    hotGames.hotKindIds = {300, 301, 0, 0, 0, 0, 0, 0, 0, 300};

    size_t position = 0;
    while (position + 4 <= size) {
        WORD sub = ReadU16(data, position);
        size_t length = ReadU16(data, position + 2);
        position += 4;
        if (length > size - position)
            length = size - position;
        std::vector<BYTE> payload(data + position, data + position + length);
        position += length;

        int addsBefore = sink.AddCount();
        bool handled = HandleServerListMessage(model, hotGames, sub, payload.data(), static_cast<WORD>(length));
        size_t recordSize = recordSizeOf(sub);
        if (recordSize != 0 && length % recordSize != 0 && (handled || sink.AddCount() != addsBefore))
            std::abort();
        std::string problem = CheckServerList(model, sink);
        if (!problem.empty()) {
            std::fprintf(stderr, "server list model: %s\n", problem.c_str());
            std::abort();
        }
    }
    return 0;
}
