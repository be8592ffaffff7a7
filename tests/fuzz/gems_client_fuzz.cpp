// The gem-symbol client's real game window and table, offscreen, linked to
// the lobby's end of the channel with the player seated: any sequence of
// server messages and scenes, animation and count-down timers, presses of
// the chip, all-in, area and sound buttons and right-button releases, each
// followed by a repaint of the table. Nothing may crash, overflow or read
// outside a record or a picture.
//
// Each step starts with a kind byte; the bytes it needs follow.
#include <cstdint>
#include <vector>

#include "ControlIds.h"
#include "GameClientDlg.h"
#include "GameClientFuzz.h"

using namespace gems;
using namespace lobby_peer;

namespace {

constexpr WORD kSubs[] = {kSubRoundResult, kSubBetPlaced, kSubRoundEnd, kSubBettingOpen};
constexpr BYTE kStatuses[] = {kStatusFree, kStatusBetting, kStatusResult};
constexpr UINT kDialogTimers[] = {kTimerFastRun, kTimerSlowRun, kTimerFirstBlink, 305, 306, 307, 308,
                                  309, 310, 311, 312, kTimerGoldFlash};
constexpr int kButtons[] = {IDC_CHIP_0, IDC_CHIP_1, IDC_CHIP_2, IDC_CHIP_3, IDC_CHIP_4, IDC_CHIP_5, IDC_CHIP_6,
                            IDC_CHIP_7, IDC_ALL_IN, 206, 207, 208, 209, 210, 211, 212, 213, IDC_SOUND};

using Table = LinkedGameWindow<CGameClientDlg>;

Table& TheTable()
{
    static Table* table = new Table(PlayerAt(client_fuzz::kPlayerId, client_fuzz::kPlayerChair, 100, 10012),
                                    {client_fuzz::Player()});
    return *table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Table& table = TheTable();
    CGameClientDlg& dialog = *table.dialog;
    CGameClientView& view = dialog.View();
    client_fuzz::RunSteps(table, data, size, 8, kSubs, kStatuses, [&](FuzzInput& in, uint8_t kind) {
        switch (kind % 8) {
        case 2:
        case 3:
            // The animation runs on many ticks: a run of them per step.
            for (int tick = in.byte() % 32; tick >= 0; --tick)
                dialog.SendMessage(WM_TIMER, kDialogTimers[(kind >> 4) % std::size(kDialogTimers)]);
            break;
        case 4: dialog.OnGameClockTick(dialog.GetMeChairID(), in.byte() % 8, kTimerBetting); break;
        case 5: view.SendMessage(WM_COMMAND, MAKEWPARAM(kButtons[in.byte() % std::size(kButtons)], BN_CLICKED), 0); break;
        case 6: {
            const int x = in.word() % 1100, y = in.word() % 800;
            view.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
            view.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(x, y));
            break;
        }
        default: view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600 + in.word() % 800, 400 + in.word() % 600)); break;
        }
    });
    return 0;
}
