// A recording stand-in for everything around the bull-hand game's logic: the
// frame, the dialogs, the applicant list and the view's windows. Tests read
// what the game asked of them.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CrtRandom.h"
#include "GameSession.h"
#include "TableState.h"

namespace bullhand_test {

using namespace bullhand;

// One SendData call. The bytes are a copy, so a test can compare them after the caller's buffer
// has changed or gone.
struct SentMessage {
    WORD sub;
    std::vector<BYTE> data;
};

// One line of the applicant list. The nickname is its key, compared without regard to case.
struct ApplicantRow {
    std::u16string nickname;
    std::int64_t amount;
    BYTE mark;
};

// One SendBankOrder call. That method fills it by position, so a reordered field here needs the
// same change there.
struct BankOrderCall {
    DWORD userId;
    std::u16string password;
    bool deposit;
    std::int64_t amount;
};

// Serves both interfaces from one object, so a test sees the game's requests to its host and to
// its view together. A test sets the answers first (users, texts, soundFiles, tick, lookon), runs
// the game and then reads the public fields. Vectors keep every call in order; maps keep just the
// latest value for each id.
class FakeTable : public IGameHost, public ITableStateSink {
public:
    // Reseeds the generator behind Random(), so each test that builds a table starts from the same
    // sequence of numbers.
    FakeTable() { CrtSrand(1); }

    // IGameHost
    void SendData(WORD sub, const std::vector<BYTE>& data) override { sent.push_back({sub, data}); }
    void SetGameStatus(BYTE value) override { status = value; }
    BYTE GetGameStatus() const override { return status; }
    WORD GetMeChairID() const override { return myChair; }
    // Rotates the chair around eight places: with viewShift 3, chair 6 gives 9 % 8 = 1. The shift
    // must not be negative, or chair 2 with shift -3 would become -1 and wrap to 65535. No chair
    // is refused: 0xFFFF with shift 0 gives 7.
    WORD SwitchViewChairID(WORD chair) const override { return static_cast<WORD>((chair + viewShift) % 8); }
    bool IsLookonMode() const override { return lookon; }
    std::optional<SeatUser> UserAt(WORD chair) const override
    {
        const auto found = users.find(chair);
        if (found == users.end())
            return std::nullopt;
        return found->second;
    }
    void InsertChatLine(const CString& text) override { chat.push_back(text.str()); }
    // Records the timer without running it: a test has to deliver the expiry itself. Setting an id
    // again replaces its time, and killing an unknown id does nothing.
    void SetGameTimer(UINT id, UINT seconds) override { gameTimers[id] = seconds; }
    void KillGameTimer(UINT id) override { gameTimers.erase(id); }
    void StartWindowTimer(UINT id, UINT ms) override { windowTimers[id] = ms; }
    void StopWindowTimer(UINT id) override { windowTimers.erase(id); }
    DWORD TickCount() const override { return tick; }
    CString GameText(const char16_t* key, const char16_t* builtIn) const override
    {
        const auto found = texts.find(key);
        return found != texts.end() ? CString(found->second) : CString(builtIn);
    }
    CString MoneyText(std::int64_t amount) const override
    {
        CString text;
        text.Format(u"$%I64d", amount);
        return text;
    }
    void SetMoneyScale(bool scale) override { moneyScale = scale; }
    void PlayEffect(const std::u16string& file) override { effects.push_back(file); }
    // Every file counts as missing until the test adds its name to soundFiles.
    bool SoundFileExists(const std::u16string& file) const override { return soundFiles.count(file) != 0; }
    void PlayMusic(const std::u16string& file) override { music.push_back(file); }
    // Goes into the same list as the started files, so a test can check the order of stops and
    // starts.
    void StopMusic() override { music.push_back(u"stop"); }
    // A nickname already listed is left as it is, with its old amount and mark; changing the
    // amount takes UpdateApplicant.
    void AddApplicant(const std::u16string& nickname, std::int64_t amount, BYTE mark) override
    {
        if (FindApplicant(nickname) == applicants.end())
            applicants.push_back({nickname, amount, mark});
    }
    void RemoveApplicant(const std::u16string& nickname) override
    {
        const auto found = FindApplicant(nickname);
        // Erasing end() is undefined, so an unknown nickname has to be passed over here.
        if (found != applicants.end())
            applicants.erase(found);
    }
    void UpdateApplicant(const std::u16string& nickname, std::int64_t amount) override
    {
        const auto found = FindApplicant(nickname);
        if (found != applicants.end())
            found->amount = amount;
    }
    void ClearApplicants() override { applicants.clear(); }
    int ApplicantCount() const override { return static_cast<int>(applicants.size()); }
    void BankSetAmounts(std::int64_t bank, std::int64_t cash, bool setBank) override
    {
        // The flag is stored as 1 or 0 to fit the array of integers: (500, 200, true) becomes
        // {500, 200, 1}.
        bankAmounts.push_back({bank, cash, setBank ? 1 : 0});
    }
    void BankDeliverReply(const BYTE* data, std::size_t size) override { bankReplies.emplace_back(data, data + size); }
    void BankAllowRequest() override { ++bankAllowed; }
    void SendBankOrder(DWORD userId, const std::u16string& password, bool deposit, std::int64_t amount) override
    {
        bankOrders.push_back({userId, password, deposit, amount});
    }
    void ShowMessageBox(const CString& text) override { messageBoxes.push_back(text.str()); }
    void ToggleSettings(bool gameSound, bool musicOn) override { settingsToggles.push_back({gameSound, musicOn}); }
    void SetSoundButtonImage(const char16_t* file) override { soundButtonImage = file; }
    int Random() override { return CrtRand(); }

    // ITableStateSink
    void RepaintTable() override { ++repaints; }
    void ButtonChanged(int controlId) override { changedButtons.insert(controlId); }
    void StartViewTimer(UINT id, UINT ms) override { viewTimers[id] = ms; }
    void StopViewTimer(UINT id) override { viewTimers.erase(id); }
    std::optional<std::int64_t> TreasureAtViewChair(WORD viewChair) const override
    {
        // Searches through the forward mapping instead of inverting it: with viewShift 3, view
        // chair 1 finds the user at chair 6. An empty seat gives no value, which differs from a
        // treasure of 0.
        for (const auto& [chair, user] : users)
            if (SwitchViewChairID(chair) == viewChair)
                return user.treasure;
        return std::nullopt;
    }
    void ChipFaceChanged(int controlId, int row) override { chipFaces[controlId] = row; }
    void SetStripCards(int strip, const std::vector<BYTE>& cards) override { strips[strip] = cards; }
    void ShowStrip(int strip, bool visible) override { stripVisible[strip] = visible; }
    void SetStripSwing(int hand, bool dragLocked, BYTE swingTurns) override { swings[hand] = {dragLocked, swingTurns}; }
    void SetStripCovered(int hand, bool covered) override { covered_[hand] = covered; }
    void SetStripAutoReveal(int hand, bool on) override { autoReveals.push_back({hand, on}); }
    void DealSound() override { ++dealSounds; }
    void HandRevealed(BYTE kind, BYTE subKind) override { revealedHands.push_back({kind, subKind}); }

    // Seating someone at a taken chair replaces the earlier user. The chair is both the map's key
    // and a field of the user, and the two must agree.
    void Seat(WORD chair, DWORD userId, std::u16string nickname, std::int64_t treasure, std::int64_t bank = 0)
    {
        users[chair] = SeatUser{userId, std::move(nickname), chair, treasure, bank};
    }
    // Returns end() when nobody matches; "Anna" finds "ANNA". The iterator is good only until the
    // list next changes.
    std::vector<ApplicantRow>::iterator FindApplicant(const std::u16string& nickname)
    {
        return std::find_if(applicants.begin(), applicants.end(), [&](const ApplicantRow& row) {
            return CString(row.nickname).CompareNoCase(nickname.c_str()) == 0;
        });
    }

    BYTE status = 0;
    WORD myChair = 2;
    int viewShift = 0;
    bool lookon = false;
    bool moneyScale = false;
    // Stands still until a test changes it, so elapsed time is exactly what the test sets.
    DWORD tick = 100000;
    std::map<WORD, SeatUser> users;
    std::map<std::u16string, std::u16string> texts;
    std::set<std::u16string> soundFiles;

    std::vector<SentMessage> sent;
    std::vector<std::u16string> chat;
    std::map<UINT, UINT> gameTimers;
    std::map<UINT, UINT> windowTimers;
    std::map<UINT, UINT> viewTimers;
    std::vector<std::u16string> effects;
    std::vector<std::u16string> music;
    std::vector<ApplicantRow> applicants;
    std::vector<std::array<std::int64_t, 3>> bankAmounts;
    std::vector<std::vector<BYTE>> bankReplies;
    int bankAllowed = 0;
    std::vector<BankOrderCall> bankOrders;
    std::vector<std::u16string> messageBoxes;
    std::vector<std::pair<bool, bool>> settingsToggles;
    std::u16string soundButtonImage;
    int repaints = 0;
    // Repeated changes of one button leave a single entry; a test must clear the set to notice a
    // later change.
    std::set<int> changedButtons;
    std::map<int, int> chipFaces;
    std::map<int, std::vector<BYTE>> strips;
    std::map<int, bool> stripVisible;
    std::map<int, std::pair<bool, BYTE>> swings;
    std::map<int, bool> covered_;
    std::vector<std::pair<int, bool>> autoReveals;
    int dealSounds = 0;
    std::vector<std::pair<BYTE, BYTE>> revealedHands;
};

} // namespace bullhand_test
