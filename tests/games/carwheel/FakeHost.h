// A recording stand-in for everything around the car-emblem game's logic:
// the frame, the dialogs, the applicant list, the sounds and the timers.
// Tests and the fuzz target read what the game asked of it.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GameSession.h"
#include "TableState.h"

namespace carwheel_test {

using namespace carwheel;

// Builds raw message records byte by byte and implements the game's host interface on plain public
// members. What the game does lands in two kinds of store: vectors such as sent, boxes and
// bankOrders keep calls in order, while status, the timer maps and the applicant list hold only
// the current state. What the game asks for, such as seats, its own chair and random numbers,
// comes from members a test sets beforehand. Nothing is cleared between steps, so earlier calls
// stay in the vectors until a test removes them.
constexpr BYTE kFiller = 0xA5;

// A record as the server would send it, every byte the client does not
// read filled so that a reader at a wrong offset shows.
class RecordBytes {
public:
    explicit RecordBytes(std::size_t size) : m_bytes(size, kFiller) {}
    // The record never grows: at() throws std::out_of_range past its end, so a wrong offset in a
    // test stops at once. Returning the record lets the setters be chained.
    RecordBytes& u8(std::size_t at, BYTE value)
    {
        m_bytes.at(at) = value;
        return *this;
    }
    // Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
    RecordBytes& u16(std::size_t at, WORD value)
    {
        m_bytes.at(at) = BYTE(value);
        m_bytes.at(at + 1) = BYTE(value >> 8);
        return *this;
    }
    RecordBytes& u32(std::size_t at, DWORD value)
    {
        for (std::size_t i = 0; i < 4; ++i)
            m_bytes.at(at + i) = BYTE(value >> (8 * i));
        return *this;
    }
    RecordBytes& i64(std::size_t at, std::int64_t value)
    {
        // Shifting the unsigned form gives the two's complement bytes of a negative amount: -70000
        // becomes 90 EE FE followed by five FF.
        for (std::size_t i = 0; i < 8; ++i)
            m_bytes.at(at + i) = BYTE(static_cast<std::uint64_t>(value) >> (8 * i));
        return *this;
    }
    // Fills exactly the given number of UTF-16 units: a shorter value is padded with zeros, a
    // longer one is cut, and one that fits exactly gets no terminator.
    RecordBytes& text(std::size_t at, const std::u16string& value, std::size_t characters)
    {
        for (std::size_t i = 0; i < characters; ++i)
            u16(at + 2 * i, i < value.size() ? value[i] : 0);
        return *this;
    }
    // Slots after the last area keep their old bytes. Nine areas at 129 with the count at 149
    // leave 138 to 148 untouched.
    RecordBytes& history(std::size_t at, std::size_t countAt, const std::vector<BYTE>& areas)
    {
        for (std::size_t i = 0; i < areas.size(); ++i)
            u8(at + i, areas[i]);
        return u8(countAt, BYTE(areas.size()));
    }
    std::vector<BYTE>& bytes() { return m_bytes; }
    const BYTE* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }

private:
    std::vector<BYTE> m_bytes;
};

struct SentMessage {
    WORD sub;
    std::vector<BYTE> data;
    bool operator==(const SentMessage&) const = default;
};

struct BankOrderCall {
    DWORD userId;
    std::u16string password;
    bool deposit;
    std::int64_t amount;
    bool operator==(const BankOrderCall&) const = default;
};

struct ApplicantRow {
    std::u16string nickname;
    std::int64_t amount;
    bool operator==(const ApplicantRow&) const = default;
};

class FakeHost : public IGameHost {
public:
    void SendData(WORD sub, const std::vector<BYTE>& data) override { sent.push_back({sub, data}); }
    void SetGameStatus(BYTE value) override { status = value; }
    BYTE GetGameStatus() const override { return status; }
    WORD GetMeChairID() const override { return myChair; }
    // A fixed turn by three seats, so a mix-up of table and view chairs shows: chair 2 is seen at
    // 5, chair 6 at 1.
    WORD SwitchViewChairID(WORD chair) const override { return WORD((chair + 3) % 8); }
    bool IsLookonMode() const override { return lookon; }
    std::optional<SeatUser> UserAt(WORD chair) const override
    {
        const auto found = users.find(chair);
        if (found == users.end())
            return std::nullopt;
        return found->second;
    }
    // Timers never fire by themselves. Setting an id again replaces its time, and killing an id
    // that is not set does nothing.
    void SetGameTimer(UINT id, UINT seconds) override { gameTimers[id] = seconds; }
    void KillGameTimer(UINT id) override { gameTimers.erase(id); }
    void StartWindowTimer(UINT id, UINT ms) override { windowTimers[id] = ms; }
    void StopWindowTimer(UINT id) override { windowTimers.erase(id); }
    void StartViewTimer(UINT id, UINT ms) override { viewTimers[id] = ms; }
    void RedrawTable() override { ++redraws; }
    CString GameText(const char16_t*, const char16_t* builtIn) const override { return CString(builtIn); }
    void ShowMessageBox(const CString& text) override { boxes.push_back(text.str()); }
    void PlayEffect(const std::u16string& file) override { effects.push_back(file); }
    void PlayMusic(const std::u16string& file) override { music.push_back(file); }
    // Stops go into the same list as the starts, so their order can be checked.
    void StopMusic() override { music.push_back(u"stop"); }
    void AddApplicant(const std::u16string& nickname, std::int64_t amount) override
    {
        // The first entry wins: a second add of a listed nickname keeps the old amount.
        if (Find(nickname) == applicants.end())
            applicants.push_back({nickname, amount});
    }
    void RemoveApplicant(const std::u16string& nickname) override
    {
        const auto found = Find(nickname);
        if (found != applicants.end())
            applicants.erase(found);
    }
    void UpdateApplicant(const std::u16string& nickname, std::int64_t amount) override
    {
        const auto found = Find(nickname);
        if (found != applicants.end())
            found->amount = amount;
    }
    void BankSetAmounts(std::int64_t bank, std::int64_t cash, bool setBank) override
    {
        // Each entry holds bank, cash, then the flag as 1 or 0.
        bankAmounts.push_back({bank, cash, setBank ? 1 : 0});
    }
    // Only the size is kept; the reply's bytes are never read.
    void BankDeliverReply(const BYTE*, std::size_t size) override { bankReplies.push_back(size); }
    void BankAllowRequest() override { ++bankAllowed; }
    void SendBankOrder(DWORD userId, const std::u16string& password, bool deposit, std::int64_t amount) override
    {
        bankOrders.push_back({userId, password, deposit, amount});
    }
    int Random() override
    {
        // The list repeats when used up: {4, 9} gives 4, 9, 4. An empty list gives 0, and randomAt
        // still counts the call.
        const int value = randoms.empty() ? 0 : randoms[randomAt % randoms.size()];
        ++randomAt;
        return value;
    }

    void Seat(WORD chair, DWORD userId, const std::u16string& nickname, std::int64_t treasure, std::int64_t bank = 0)
    {
        users[chair] = SeatUser{userId, nickname, chair, treasure, bank};
    }

    BYTE status = kStatusFree;
    WORD myChair = 2;
    bool lookon = false;
    std::map<WORD, SeatUser> users;
    std::vector<SentMessage> sent;
    std::map<UINT, UINT> gameTimers, windowTimers, viewTimers;
    int redraws = 0;
    std::vector<std::u16string> boxes, effects, music;
    std::vector<ApplicantRow> applicants;
    std::vector<std::array<std::int64_t, 3>> bankAmounts;
    std::vector<std::size_t> bankReplies;
    int bankAllowed = 0;
    std::vector<BankOrderCall> bankOrders;
    std::vector<int> randoms;
    std::size_t randomAt = 0;

private:
    // Gives end() for an unlisted nickname, which callers must test before using it. Adding or
    // erasing rows may invalidate the iterator, so it is not kept.
    std::vector<ApplicantRow>::iterator Find(const std::u16string& nickname)
    {
        return std::find_if(applicants.begin(), applicants.end(),
                            [&](const ApplicantRow& row) { return row.nickname == nickname; });
    }
};

} // namespace carwheel_test
