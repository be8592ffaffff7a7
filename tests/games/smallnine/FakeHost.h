// A recording stand-in for everything around the small-nine game's logic:
// the frame, the dialogs and the view's windows, and a record writer that
// puts fields at their byte offsets. Tests read what the game asked for.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "GameSession.h"

namespace smallnine_test {

using namespace smallnine;

// A record of `size` zero bytes written field by field at explicit offsets.
struct Record {
    // The buffer keeps this size for good, and bytes that no setter touches stay zero. Each setter
    // gets only the data pointer, not the length, so the caller must keep offset plus field width
    // within `size`: an I64 in a 16-byte record can start at 8 at the latest.
    explicit Record(std::size_t size) : bytes(size, 0) {}
    Record& U8(std::size_t at, BYTE v) { WriteU8(bytes.data(), at, v); return *this; }
    Record& U16(std::size_t at, WORD v) { WriteU16(bytes.data(), at, v); return *this; }
    Record& U32(std::size_t at, DWORD v) { WriteU32(bytes.data(), at, v); return *this; }
    Record& I64(std::size_t at, std::int64_t v) { WriteI64(bytes.data(), at, v); return *this; }
    // Writes one 16-bit unit per character and no terminator; the zero fill ends the text if room
    // is left after it. Three characters at offset 2 fill bytes 2 to 7.
    Record& Text(std::size_t at, const std::u16string& text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            WriteU16(bytes.data(), at + 2 * i, WORD(text[i]));
        return *this;
    }
    const BYTE* data() const { return bytes.data(); }
    std::size_t size() const { return bytes.size(); }
    std::vector<BYTE> bytes;
};

// One SendData call, with its own copy of the payload, so it can be compared after the sender's
// buffer is gone.
struct Sent {
    WORD sub;
    std::vector<BYTE> data;
};

// An order the session had the bank send.
struct BankOrder {
    DWORD userId = 0;
    std::u16string password;
    bool deposit = false;
    std::int64_t amount = 0;
    // Compares all four fields, so a test can check a whole order in one expectation.
    bool operator==(const BankOrder&) const = default;
};

// Nothing here runs by itself: timers are only noted and the clock stands still, so a test has to
// fire the timers and move `tick`. Setters overwrite the last value, while the vectors keep every
// call in order.
class FakeHost : public IGameHost {
public:
    void SendData(WORD sub, const std::vector<BYTE>& data) override { sent.push_back({sub, data}); }
    void SetGameStatus(BYTE value) override { status = value; }
    WORD GetMeChairID() const override { return myChair; }
    // Turns the table by one seat and wraps at eight: chair 2 is seen at 3 and chair 7 at 0. No
    // chair maps to itself, so a chair used without the conversion gives a different number.
    WORD SwitchViewChairID(WORD chair) const override { return WORD((chair + 1) % 8); }
    bool IsLookonMode() const override { return lookon; }
    std::optional<SeatUser> UserAt(WORD chair) const override
    {
        // Looks up with find, because operator[] would seat an empty user on each chair asked
        // about.
        const auto found = users.find(chair);
        if (found == users.end())
            return std::nullopt;
        return found->second;
    }
    void InsertChatLine(const CString& text) override { chat.push_back(text.GetString()); }
    // An id is in the map exactly while its timer is set; setting it again replaces the seconds.
    // Frame timers count in seconds, window timers in milliseconds.
    void SetGameTimer(UINT id, UINT seconds) override { gameTimers[id] = seconds; }
    void KillGameTimer(UINT id) override { gameTimers.erase(id); }
    void StartWindowTimer(UINT id, UINT ms) override { windowTimers[id] = ms; }
    void StopWindowTimer(UINT id) override { windowTimers.erase(id); }
    DWORD TickCount() const override { return tick; }
    CString GameText(const char16_t* key, const char16_t* builtIn) const override
    {
        // A test overrides a text by putting its key into `texts`; any other key gives the
        // caller's built-in wording.
        const auto found = texts.find(key);
        return CString(found != texts.end() ? found->second.c_str() : builtIn);
    }
    void PlaySound(const std::u16string& file) override { sounds.push_back(file); }
    void PlayMusic(const std::u16string& file, bool) override { music.push_back(file); }
    // Goes into the same list as the files played, so a test sees whether the stop came before or
    // after a tune.
    void StopMusic() override { music.push_back(u"stop"); }
    void BankSetAmounts(std::int64_t, std::int64_t, bool) override { ++bankAmountCalls; }
    void BankDeliverReply(const BYTE*, std::size_t) override { ++bankReplies; }
    void BankAllowRequest() override { ++bankAllowed; }
    void SendBankOrder(DWORD userId, const std::u16string& password, bool deposit, std::int64_t amount) override
    {
        bankOrders.push_back({userId, password, deposit, amount});
    }
    void ShowMessageBox(const CString& text) override { boxes.push_back(text.GetString()); }
    void ToggleSettings(bool, bool) override { ++settingsToggles; }
    void SetSoundButtonImage(const char16_t* file) override { soundImage = file; }
    // Keeps the arguments of the latest deal only; `deals` tells whether there was more than one.
    void StartDeal(const Hands& hands, BYTE keyCard, BYTE startSeat) override
    {
        dealt = hands;
        dealKey = keyCard;
        dealSeat = startSeat;
        ++deals;
    }
    void ShowHands(const Hands& hands) override { shownHands = hands; }
    void ClearCards() override { ++cardClears; }
    void StopAnimations() override {}
    void SetWinBlink(bool on) override { blinking = on; }
    void Repaint() override { ++repaints; }
    // Counts up from nextRandom instead of drawing, so results repeat from run to run; a test sets
    // nextRandom to choose the next value.
    int Random() override { return nextRandom++; }

    // Seating someone on a taken chair replaces the earlier user.
    void Seat(WORD chair, DWORD id, const std::u16string& name, std::int64_t money)
    {
        users[chair] = {id, name, money, 0};
    }

    WORD myChair = 2;
    bool lookon = false;
    BYTE status = 0;
    DWORD tick = 1000;
    std::map<WORD, SeatUser> users;
    std::map<std::u16string, std::u16string> texts;
    std::vector<Sent> sent;
    std::vector<std::u16string> chat, sounds, music, boxes;
    std::map<UINT, UINT> gameTimers, windowTimers;
    int bankAmountCalls = 0, bankReplies = 0, bankAllowed = 0, settingsToggles = 0, deals = 0, cardClears = 0,
        repaints = 0;
    std::vector<BankOrder> bankOrders;
    bool blinking = false;
    std::u16string soundImage;
    Hands dealt{}, shownHands{};
    BYTE dealKey = 0, dealSeat = 0;
    int nextRandom = 0;
};

} // namespace smallnine_test
