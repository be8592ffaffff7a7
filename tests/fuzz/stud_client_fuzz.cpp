// The stud game window fed any sequence of scenes and game messages (see
// GameWindowFuzz.h), at a table of four users whose coins sit at the ends
// of the 64-bit range.
#include "GameClientDlg.h"
#include "GameWindowFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static auto* window = new LinkedGameWindow<stud::CGameClientDlg>(
        PlayerAt(9002, 1, 4, 10001),
        {TableUser(9001, 0, 6, INT64_MIN), TableUser(9002, 1, 6, INT64_MAX), TableUser(9003, 2, 6, -1),
         TableUser(9004, 3, 3, 0)});
    FeedScenesAndMessages(*window, data, size);
    return 0;
}
