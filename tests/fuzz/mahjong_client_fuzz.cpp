// The mahjong game window fed any sequence of scenes and game messages (see
// GameWindowFuzz.h), at a table of two users whose coins sit at the ends of
// the 64-bit range.
#include "GameClientDlg.h"
#include "GameWindowFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* window = [] {
        lobby_peer::ServerInfo server;
        server.userId = 8001;
        server.chair = 1;
        server.chairCount = 2;
        server.kindId = 10021;
        return new LinkedGameWindow<mahjong::CGameClientDlg>(
            server, {TableUser(8002, 0, 2, INT64_MIN), TableUser(8001, 1, 2, INT64_MAX)});
    }();
    window->Feed(data, size);
    return 0;
}
