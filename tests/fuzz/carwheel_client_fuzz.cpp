// The car-emblem client's real game window and table, offscreen, linked to
// the lobby's end of the channel with the player and a banker seated: any
// sequence of server messages and scenes, wheel, view and count-down
// timers, clicks on the table and its buttons, each followed by a repaint
// of the table. Message boxes the game opens are answered at once. Nothing
// may crash, overflow or read outside a record or a picture.
//
// Each step starts with a kind byte; the bytes it needs follow.
#include <cstdint>
#include <vector>

#include <QTimer>

#include "GameClientDlg.h"
#include "GameClientFuzz.h"
#include "WindowApi.h"

using namespace carwheel;
using namespace lobby_peer;

namespace {

constexpr WORD kSubs[] = {kSubWheelResult, kSubBetPlaced,   kSubRoundEnd, kSubBankerQueue,
                          kSubBankerChange, kSubScoreChanged, kSubBettingOpen, kSubBankReply,
                          kSubSeatScore,    kSubBankerForcedOut};
constexpr BYTE kStatuses[] = {kStatusFree, kStatusBetting, kStatusWheel};
constexpr UINT kDialogTimers[] = {kWheelTimerStart, kWheelTimerFast, kWheelTimerSlowing, kWheelTimerLast,
                                  kWheelTimerBlink};
constexpr UINT kViewTimers[] = {kViewTimerBankerTip, kViewTimerFlash, kViewTimerEndPanel};
constexpr UINT kButtons[] = {200, 201, 202, 203, 221, 223, kButtonApply, kButtonCancel, kButtonListUp,
                             kButtonListDown, kButtonHistoryOlder, kButtonHistoryNewer};

struct Table : LinkedGameWindow<CGameClientDlg> {
    QTimer answerer;

    Table()
        : LinkedGameWindow(PlayerAt(client_fuzz::kPlayerId, client_fuzz::kPlayerChair, 8),
                           {client_fuzz::Player(), TableUser(7002, 4, 2, 90000000, 0, u"庄家乙")})
    {
        // A smaller window than the program's: the table's edges lie
        // outside it and are clipped, and each repaint copies less.
        dialog->MoveWindow(0, 0, 720, 480);
        WindowTesting::ProcessPendingMessages();
        // A box the game opens (a refused bank order, a bank result) is
        // answered as soon as its modal loop runs.
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            HWND active = GetForegroundWindow();
            if (active && active != dialog->GetSafeHwnd())
                PostMessage(active, WM_COMMAND, IDOK, 0);
        });
        answerer.start(0);
    }
};

Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Table& table = TheTable();
    CGameClientDlg& dialog = *table.dialog;
    CGameClientView& view = dialog.View();
    client_fuzz::RunSteps(table, data, size, 9, kSubs, kStatuses, [&](FuzzInput& in, uint8_t kind) {
        switch (kind % 9) {
        case 2:
            // The wheel runs on many ticks: a run of them per step, of the
            // running phase's timer most of the time, of any of them else.
            for (int tick = in.byte() % 64; tick >= 0; --tick)
                dialog.SendMessage(WM_TIMER, kind & 0x80 ? kDialogTimers[tick % std::size(kDialogTimers)]
                                                         : dialog.Session().Wheel().RunningTimer());
            break;
        case 3: view.SendMessage(WM_TIMER, kViewTimers[in.byte() % std::size(kViewTimers)]); break;
        case 4: {
            const UINT id = kind & 0x80 ? kTimerFree : kTimerBetting;
            dialog.OnGameClockTick(dialog.GetMeChairID(), in.byte() % 4, id);
            break;
        }
        case 5: {
            const int x = in.word() % 1100, y = in.word() % 800;
            view.SendMessage(WM_SETCURSOR, WPARAM(view.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            break;
        }
        case 6: view.SendMessage(WM_COMMAND, MAKEWPARAM(kButtons[in.byte() % std::size(kButtons)], BN_CLICKED), 0); break;
        case 7: view.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(in.word() % 1100, in.word() % 800)); break;
        default: view.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600 + in.word() % 800, 400 + in.word() % 600)); break;
        }
    });
    return 0;
}
