// A game view that plays the frame's part: it answers from settable fields
// and writes every effect the game state asks for as one line of a log.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "StudGameView.h"
#include "StudRecords.h"

namespace studtest {

// Lets a test run the game state without a window. Questions are answered straight from the public
// fields, which a test may change between calls, while each command is turned into one text line
// and appended to log through add(). Chat texts and sent data are also kept whole in vectors of
// their own, because their log lines say too little to check the content. Nothing in the class
// empties these vectors, so a test that wants the effects of a single call clears log first.
class RecordingStudView : public stud::IStudGameView {
public:
    // An empty optional is a chair nobody sits on. The index is the chair number.
    std::array<std::optional<stud::SeatUser>, stud::kChairCount> users;
    WORD own = 2;
    bool lookingOn = false;
    bool lookonAllowed = false;
    bool dealing = false;
    WORD timeChair = stud::kNoChair;
    std::vector<std::string> log;
    std::vector<CString> systemTexts;
    std::vector<std::vector<BYTE>> sent;  // sub command in the first two bytes, then the data

    const stud::SeatUser* seatUser(WORD chair) const override
    {
        // The range test comes first so that a chair number past the table never indexes the
        // array. Such a chair gives null, just as an empty one does. The pointer leads into users,
        // so a later change to that seat shows through it.
        return chair < users.size() && users[chair] ? &*users[chair] : nullptr;
    }
    WORD ownChair() const override { return own; }
    bool isLookingOn() const override { return lookingOn; }
    bool isLookonAllowed() const override { return lookonAllowed; }
    bool isDealing() const override { return dealing; }
    WORD timerChair() const override { return timeChair; }

    void flashWindow() override { add("flash"); }
    void activateGameFrame() override { add("activate"); }
    void setGameStatus(BYTE status) override { add("status " + num(status)); }
    void setGameTimer(WORD chair, UINT id, UINT seconds) override
    {
        add("timer " + num(id) + " chair " + num(chair) + " " + num(seconds));
    }
    void killGameTimer(UINT id) override { add("kill " + num(id)); }
    void playSound(std::u16string_view file) override { add("sound " + CString(file).ToUtf8()); }
    void insertSystemString(const CString& text) override
    {
        // The text can span several lines, so it is stored here and the log gets the bare word
        // "chat" to keep its place in the order of effects.
        systemTexts.push_back(text);
        add("chat");
    }
    void closeClient() override { add("close"); }

    void finishDeal() override { add("finish deal"); }
    void queueDealCard(WORD chair, BYTE card) override { add("deal " + num(chair) + " " + hex(card)); }
    void setCardRow(WORD chair, const stud::CardRow& row) override
    {
        std::string text = "row " + num(chair) + " [";
        // The separator goes before every card but the first: two cards read "row 1 [0x12 0x16]",
        // and an empty row reads "row 2 []".
        for (int k = 0; k < row.count; ++k)
            text += (k ? " " : "") + hex(row.cards[k]);
        // The suffix is part of the line, so a comparison with logged() must include it whenever
        // the first card is shown.
        add(text + "]" + (row.firstShown ? " shown" : ""));
    }
    void setRowPeekable(WORD chair, bool peekable) override
    {
        add("peekable " + num(chair) + " " + num(peekable));
    }
    void setStacks(WORD chair, std::int64_t roundBet, std::int64_t total) override
    {
        add("stacks " + num(chair) + " " + num(roundBet) + " " + num(total));
    }
    void setSeatStartScore(WORD chair, std::int64_t score) override
    {
        add("start score " + num(chair) + " " + num(score));
    }
    void setStakes(std::int64_t maxScore, std::int64_t cell) override
    {
        add("stakes " + num(maxScore) + " " + num(cell));
    }
    void setDecimalMode(bool decimal) override { add("decimal " + num(decimal)); }
    void setLockButton(bool locked) override { add("lock button " + num(locked)); }
    void animateAnte(WORD chair) override { add("ante " + num(chair)); }
    void animateBet(WORD chair) override { add("bet move " + num(chair)); }
    void animateCollect(WORD chair) override { add("collect " + num(chair)); }
    void animatePayout(WORD chair, WORD target) override { add("payout " + num(chair) + " to " + num(target)); }
    void showAllInBanner(bool shown) override { add("banner " + num(shown)); }
    void setRaiseButtonTexts(const std::array<CString, 3>& texts) override
    {
        add("raise texts " + texts[0].ToUtf8() + "|" + texts[1].ToUtf8() + "|" + texts[2].ToUtf8());
    }
    void showBetButtons(const stud::BetButtonStates& s) override
    {
        add("buttons hand " + num(s.showHandEnabled) + " raises " + num(s.raisesEnabled) + " tray "
            + num(s.chipTrayShown));
    }
    void hideBetButtons() override { add("hide buttons"); }
    void enableFollow() override { add("enable follow"); }
    void showStartButtons(bool shown) override { add("start buttons " + num(shown)); }
    void addHistoryResult(WORD chair, DWORD userId, const std::u16string& name, std::int64_t change) override
    {
        add("history " + num(chair) + " " + num(userId) + " " + CString(name).ToUtf8() + " " + num(change));
    }
    void sendData(WORD sub, const std::vector<BYTE>& data) override
    {
        // The sub command goes in low byte first, so sub 1 with eight data bytes is stored as ten
        // bytes that start 1, 0.
        std::vector<BYTE> bytes{BYTE(sub & 0xFF), BYTE(sub >> 8)};
        bytes.insert(bytes.end(), data.begin(), data.end());
        sent.push_back(bytes);
        // The size counts the data alone, without the two bytes put in front of it in sent.
        add("send " + num(sub) + " size " + num(data.size()));
    }
    void sendUserReady() override { add("ready"); }

    bool logged(const std::string& line) const
    {
        // Whole lines are compared: "timer 201" does not find "timer 201 chair 2 30".
        for (const std::string& entry : log) {
            if (entry == line)
                return true;
        }
        return false;
    }

private:
    // One cast for every argument type makes flags come out as 0 or 1 and a BYTE as a number,
    // while signed amounts keep their minus.
    template <typename T> static std::string num(T value) { return std::to_string(static_cast<long long>(value)); }
    static std::string hex(BYTE value)
    {
        const char* digits = "0123456789abcdef";
        // High half first, always two digits: 0x2D gives digits[2] and digits[13], so "0x2d".
        return std::string("0x") + digits[value >> 4] + digits[value & 15];
    }
    void add(std::string line) { log.push_back(std::move(line)); }
};

} // namespace studtest
