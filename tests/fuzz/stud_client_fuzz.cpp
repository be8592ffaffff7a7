// The stud game window as the room feeds it: the real dialog and table view,
// offscreen, linked once to the lobby's end of the channel with four users
// whose coins sit at the ends of the 64-bit range; then, for each input, the
// round is reset and any sequence of scenes and game messages reaches the
// dialog, each followed by a repaint of the table and the window messages
// and timers it queued.
//
// Each step: a kind byte (even: a game message, odd: a scene), a sub or
// status byte, a 16-bit little-endian length, then that many bytes of the
// record (fewer when the input ends). Scenes alternate between playing and
// looking on.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "CWinApp.h"
#include "ChannelProtocol.h"
#include "GameClientDlg.h"
#include "LobbyChannelPeer.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "StandardControls.h"
#include "WindowTesting.h"

using namespace stud;
using namespace lobby_peer;

namespace {

struct LinkedTable {
    // The program's application object, which the dialog's set-up asks for
    // its icon.
    CWinApp application;
    SessionTestFolder folder;
    std::unique_ptr<LobbyChannelPeer> peer;
    std::unique_ptr<CGameClientDlg> dialog;

    LinkedTable()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        WindowTesting::HeadlessApplication();
        RegisterStandardControls();
        if (!InstallSessionWindows())
            std::abort();
        peer = std::make_unique<LobbyChannelPeer>();
        peer->serverInfo.userId = 9002;
        peer->serverInfo.chair = 1;
        peer->serverInfo.chairCount = 4;
        peer->serverInfo.kindId = 10001;
        const std::int64_t coins[4] = {INT64_MIN, INT64_MAX, -1, 0};
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            User user;
            user.userId = 9001 + chair;
            user.chair = chair;
            user.status = chair == 3 ? 3 : 6;
            user.gameCoins = coins[chair];
            user.nickname = u"座位";
            peer->tableUsers.push_back(user);
        }
        dialog = std::make_unique<CGameClientDlg>();
        auto block = std::make_unique<RoomTokenBlock>();
        if (!peer->Ready() || !dialog->CreateFrame() || !block->Open(CString(peer->Token()))
            || !dialog->LinkRoom(std::move(block)) || !peer->WaitForRelay(kMainFrame, 1))
            std::abort();
        dialog->ShowWindow(SW_SHOW);
        WindowTesting::ProcessPendingMessages();
    }
};

LinkedTable& Table()
{
    static LinkedTable* table = new LinkedTable;
    return *table;
}

void Repaint(CGameClientDlg& dialog)
{
    dialog.View().Invalidate(FALSE);
    dialog.View().UpdateWindow();
    WindowTesting::ProcessPendingMessages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CGameClientDlg& dialog = *Table().dialog;
    dialog.ResetRoundState();
    bool lookon = false;
    size_t at = 0;
    while (at + 4 <= size) {
        const uint8_t kind = data[at];
        const uint8_t code = data[at + 1];
        const size_t length = std::min<size_t>(size_t(data[at + 2]) | size_t(data[at + 3]) << 8, size - at - 4);
        const uint8_t* record = data + at + 4;
        at += 4 + length;
        if (kind % 2 == 0) {
            dialog.HandleGameMessage(WORD(code), record, WORD(length));
        } else {
            dialog.HandleGameScene(BYTE(code), lookon, record, WORD(length));
            lookon = !lookon;
        }
        Repaint(dialog);
    }
    return 0;
}

// The font library keeps the patterns of the fonts the table asks for in
// caches it never frees; those are the system's, not the game's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
