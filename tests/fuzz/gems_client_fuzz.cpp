// The gem-symbol client's real game window and table, offscreen, linked to
// the lobby's end of the channel with the player seated: any sequence of
// server messages and scenes, animation and count-down timers, presses of
// the chip, all-in, area and sound buttons and right-button releases, each
// followed by a repaint of the table. Nothing may crash, overflow or read
// outside a record or a picture.
//
// Each step starts with a kind byte; the bytes it needs follow.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QEvent>

#include "ControlIds.h"
#include "GameClientDlg.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace gems;
using namespace lobby_peer;

namespace {

constexpr WORD kSubs[] = {kSubRoundResult, kSubBetPlaced, kSubRoundEnd, kSubBettingOpen};
constexpr BYTE kStatuses[] = {kStatusFree, kStatusBetting, kStatusResult};
constexpr UINT kDialogTimers[] = {kTimerFastRun, kTimerSlowRun, kTimerFirstBlink, 305, 306, 307, 308,
                                  309, 310, 311, 312, kTimerGoldFlash};
constexpr int kButtons[] = {IDC_CHIP_0, IDC_CHIP_1, IDC_CHIP_2, IDC_CHIP_3, IDC_CHIP_4, IDC_CHIP_5, IDC_CHIP_6,
                            IDC_CHIP_7, IDC_ALL_IN, 206, 207, 208, 209, 210, 211, 212, 213, IDC_SOUND};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    uint16_t word() { return uint16_t(byte() | byte() << 8); }
    std::vector<BYTE> bytes(size_t count)
    {
        count = std::min(count, size - std::min(at, size));
        std::vector<BYTE> out(data + at, data + at + count);
        at += count;
        return out;
    }
};

struct Table {
    SessionTestFolder folder;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    Table()
    {
        WindowTesting::HeadlessApplication();
        InstallSessionWindows();
        peer = std::make_unique<LobbyChannelPeer>();
        peer->serverInfo.userId = 7001;
        peer->serverInfo.chair = 2;
        peer->serverInfo.chairCount = 100;
        peer->serverInfo.kindId = 10012;
        User me;
        me.userId = 7001;
        me.chair = 2;
        me.gameCoins = 5000000;
        me.nickname = u"玩家甲";
        peer->tableUsers = {me};
        dialog = std::make_unique<CGameClientDlg>();
        dialog->CreateFrame();
        auto block = std::make_unique<RoomTokenBlock>();
        block->Open(CString(peer->Token()));
        dialog->LinkRoom(std::move(block));
        dialog->ShowWindow(SW_SHOW);
        WindowTesting::ProcessPendingMessages();
    }
    void Paint()
    {
        dialog->View().Invalidate(FALSE);
        dialog->View().UpdateWindow();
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
    Input in{data, size};
    // The frame's set-up for a new round: the round state reset and the
    // free scene of whatever the input begins with.
    dialog.ResetRoundState();
    for (int step = 0; step < 8 && !in.empty(); ++step) {
        const uint8_t kind = in.byte();
        switch (kind % 8) {
        case 0: {
            const WORD sub = kind & 0x80 ? in.word() : kSubs[in.byte() % std::size(kSubs)];
            const std::vector<BYTE> record = in.bytes(in.word() % 600);
            dialog.HandleGameMessage(sub, record.empty() ? nullptr : record.data(), WORD(record.size()));
            break;
        }
        case 1: {
            const BYTE status = kind & 0x80 ? in.byte() : kStatuses[in.byte() % std::size(kStatuses)];
            const std::vector<BYTE> record = in.bytes(in.word() % 600);
            dialog.SetGameStatus(status);
            dialog.HandleGameScene(status, false, record.empty() ? nullptr : record.data(), WORD(record.size()));
            break;
        }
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
        table.Paint();
    }
    WindowTesting::ProcessPendingMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// The font library keeps the patterns of the fonts the table asks for in
// caches it never frees; those are the system's, not the client's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
