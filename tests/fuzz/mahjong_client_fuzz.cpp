// The mahjong game window fed any sequence of scenes and game messages (see
// GameWindowFuzz.h), at a table of two users whose coins sit at the ends of
// the 64-bit range.
#include "GameClientDlg.h"
#include "GameWindowFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* window = new LinkedGameWindow<mahjong::CGameClientDlg>(
        PlayerAt(8001, 1, 2, 10021),
        {TableUser(8002, 0, 2, INT64_MIN), TableUser(8001, 1, 2, INT64_MAX)});
    FeedScenesAndMessages(*window, data, size);
    return 0;
}
