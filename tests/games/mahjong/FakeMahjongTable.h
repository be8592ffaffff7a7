// A recording stand-in for everything around the mahjong game's logic: the
// frame and the view's windows. Tests read what the game asked of them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "GameSession.h"
#include "TableState.h"

namespace mahjong_test {

using namespace mahjong;

// Compares by value, so a test can match a whole message, sub-command and bytes together, in one
// check.
struct SentMessage {
    WORD sub;
    std::vector<BYTE> data;
    bool operator==(const SentMessage&) const = default;
};

struct TimerStart {
    WORD chair;
    UINT id;
    UINT seconds;
    bool operator==(const TimerStart&) const = default;
};

// Calls that carry data are logged or kept as current state, and bare notifications are mostly
// just counted. Nothing calls back into the game: a timer started here never fires by itself, so a
// test has to deliver the expiry.
class FakeMahjongTable : public IGameHost, public ITableSink {
public:
    // IGameHost
    void SendData(WORD sub, const std::vector<BYTE>& data) override { sent.push_back({sub, data}); }
    void SendUserReady() override { ++readyReports; }
    void SetGameStatus(BYTE value) override { status = value; }
    WORD GetMeChairID() const override { return myChair; }
    // The own chair is always the bottom (view chair 1).
    WORD SwitchViewChairID(WORD chair) const override { return chair == myChair ? kBottomView : kTopView; }
    bool IsLookonMode() const override { return lookon; }
    bool IsAllowLookon() const override { return allowLookon; }
    // A chair without an entry in users reads as empty, which is the state of both chairs until
    // SeatBoth runs or a test fills the map.
    std::optional<SeatUser> UserAt(WORD chair) const override
    {
        const auto found = users.find(chair);
        if (found == users.end())
            return std::nullopt;
        return found->second;
    }
    void InsertSystemString(const CString& text) override { chat.push_back(text.str()); }
    // Kept twice: timerStarts is the full history in call order, while running holds what is
    // active now. Starting an id again adds a second history entry but only replaces the chair in
    // running.
    void SetGameTimer(WORD chair, UINT id, UINT seconds) override
    {
        timerStarts.push_back({chair, id, seconds});
        running[id] = chair;
    }
    void KillGameTimer(UINT id) override { running.erase(id); }
    void PlaySound(const std::u16string& file) override { sounds.push_back(file); }
    void ActiveGameFrame() override { ++activations; }
    void FlashGameWindow() override { ++flashes; }
    void CloseGameWindow() override { ++closeRequests; }
    void FocusStartButton() override { ++startFocus; }

    // ITableSink
    void RepaintTable() override { ++repaints; }
    void RepaintDiscardMarker() override { ++markerRepaints; }
    void StartViewTimer(UINT id, UINT ms) override { viewTimers[id] = ms; }
    void StopViewTimer(UINT id) override { viewTimers.erase(id); }
    // These three notifications leave no trace, so a test can't tell from the fake whether they
    // came.
    void ButtonChanged(int) override {}
    void ActionPanelChanged() override {}
    void ScoreSheetChanged() override {}

    void SeatBoth()
    {
        users[0] = SeatUser {u"东家", 0};
        users[1] = SeatUser {u"西家", 1};
    }
    // Empties only the four logs. The counters, both timer maps, the seats and the status carry
    // over, so a test that counts repaints after this must compare with the earlier value.
    void ClearRecords()
    {
        sent.clear();
        chat.clear();
        sounds.clear();
        timerStarts.clear();
    }

    BYTE status = 0;
    WORD myChair = 1;
    bool lookon = false;
    bool allowLookon = true;
    std::map<WORD, SeatUser> users;

    std::vector<SentMessage> sent;
    int readyReports = 0;
    std::vector<std::u16string> chat;
    std::vector<TimerStart> timerStarts;
    std::map<UINT, WORD> running;
    std::vector<std::u16string> sounds;
    int activations = 0;
    int flashes = 0;
    int closeRequests = 0;
    int startFocus = 0;
    int repaints = 0;
    int markerRepaints = 0;
    std::map<UINT, UINT> viewTimers;
};

// A session on a fake table, the way the dialog holds them.
struct SessionRig {
    FakeMahjongTable fake;
    // Member order matters: the table is built from the fake and the session from both, and
    // members are constructed in the order declared.
    TableState table {fake};
    GameSession session {fake, table};
};

} // namespace mahjong_test
