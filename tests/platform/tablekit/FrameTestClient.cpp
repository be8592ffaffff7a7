// A small game client on the frame, for the channel tests: every hook the
// frame calls answers with a game message of its own, so the test, playing
// the lobby, sees each call and its arguments as bytes on the channel.
//   game sub 1: echoed back as sub 101 with the same bytes
//   game sub 2: starts a 2-second count-down (id 77) at the player's chair
//   game sub 3: sends ready
//   game sub 4: reports the seat and the player's record as sub 104
//   game sub 5: refused (false), as a message of a wrong size
//   game sub 7: reports the chat pane's text (UTF-16) as sub 107
//   game sub 8: the player lets every looker-on watch
// A scene comes back as sub 200 {u8 status, u8 looking on, scene bytes}; a
// count-down tick as sub 102 {u16 chair, u32 seconds left, u32 id}; a
// look-on change as sub 103 {u8 allowed}.
#include <QApplication>

#include <cstring>
#include <vector>

#include "ByteOrder.h"
#include "GameFrameApp.h"
#include "GameFrameDlg.h"
#include "GameFrameView.h"

namespace {

class TestView : public CGameFrameView {
public:
    TestView() : CGameFrameView(true, 24, nullptr) {}

protected:
    void ResetTableView() override {}
    void LayoutTableView(int, int) override {}
    void DrawTableView(CDC* dc, int width, int height) override
    {
        dc->FillSolidRect(0, 0, width, height, RGB(20, 100, 40));
        for (WORD chair = 0; chair < 4; ++chair) {
            if (const WORD seconds = GetUserTimer(chair))
                DrawUserTimer(dc, 100 + 80 * chair, 100, seconds);
        }
    }
};

class TestDialog : public CGameFrameDlg {
public:
    TestDialog() : CGameFrameDlg(&m_view) {}

    bool SetupGameWindow() override
    {
        SetWindowText(u"frame test client");
        return true;
    }
    void ResetRoundState() override {}
    void ShowGameSettings() override {}
    bool OnGameClockTick(WORD chair, UINT secondsLeft, UINT id) override
    {
        BYTE tick[10];
        WriteU16(tick, 0, chair);
        WriteU32(tick, 2, secondsLeft);
        WriteU32(tick, 6, id);
        SendData(102, tick, sizeof(tick));
        return true;
    }
    void OnWatchModeChanged(bool, bool allowLookon, WORD) override
    {
        const BYTE allowed = allowLookon ? 1 : 0;
        SendData(103, &allowed, 1);
    }
    bool HandleGameMessage(WORD sub, const void* data, WORD size) override
    {
        switch (sub) {
        case 1:
            SendData(101, data, size);
            return true;
        case 2:
            return SetGameTimer(GetMeChairID(), 77, 2);
        case 3:
            return SendUserReady(nullptr, 0);
        case 4:
            ReportSeat();
            return true;
        case 5:
            return false;
        case 8:
            return AllowUserLookon(0, true);
        case 7: {
            const CString text = GetChatText();
            std::vector<BYTE> bytes(2 * std::size_t(text.GetLength()));
            for (int i = 0; i < text.GetLength(); ++i)
                WriteU16(bytes.data(), 2 * std::size_t(i), text[i]);
            SendData(107, bytes.data(), WORD(bytes.size()));
            return true;
        }
        default:
            return true;
        }
    }
    bool HandleGameScene(BYTE status, bool lookon, const void* data, WORD size) override
    {
        std::vector<BYTE> reply(2 + size);
        reply[0] = status;
        reply[1] = lookon ? 1 : 0;
        if (size)
            std::memcpy(reply.data() + 2, data, size);
        SendData(200, reply.data(), WORD(reply.size()));
        return true;
    }

private:
    // {u16 own chair, u16 its view chair, u8 looking on, u8 status,
    //  i64 game coins, WCHAR[32] nickname} of GetUserData(GetMeChairID()).
    void ReportSeat()
    {
        BYTE report[80] = {};
        const WORD me = GetMeChairID();
        WriteU16(report, 0, me);
        WriteU16(report, 2, SwitchViewChairID(me));
        WriteU8(report, 4, IsLookonMode() ? 1 : 0);
        if (const tagUserData* user = GetUserData(me)) {
            WriteU8(report, 5, user->cbUserStatus);
            WriteI64(report, 8, user->score.lGameCoins);
            for (int i = 0; i < 32; ++i)
                WriteU16(report, 16 + 2 * i, user->szNickname[i]);
        }
        SendData(104, report, sizeof(report));
    }

    TestView m_view;
};

class TestApp : public CGameFrameApp {
public:
    CGameFrameDlg* CreateGameDialog() override { return new TestDialog; }
};

}

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    TestApp application;
    return AfxWinMain(argc, argv);
}
