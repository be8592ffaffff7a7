/*
 * Turns a round's score changes into the chat summary and picks the chair that receives the
 * losers' chips; RoundResultText builds its lines with ScoreText, and no state is kept between
 * calls.
 */
#include "RoundResult.h"

#include <string>

namespace stud {

CString ScoreText(std::int64_t amount, bool decimalMode, bool plusSign)
{
    std::string text;
    if (amount < 0)
        text = "-";
    else if (amount > 0 && plusSign)
        text = "+";
    // The magnitude is taken unsigned so that the lowest amount has one too.
    std::uint64_t magnitude = amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    if (!decimalMode) {
        text += std::to_string(magnitude);
    } else {
        std::uint64_t fraction = magnitude % 1000;
        text += std::to_string(magnitude / 1000);
        text += '.';
        // The two digits are written one by one to keep a leading zero, and the last digit is
        // dropped: 1059 has fraction 59, which gives 0 and 5, so "1.05".
        text += static_cast<char>('0' + fraction / 100);
        text += static_cast<char>('0' + fraction / 10 % 10);
    }
    return CString::FromUtf8(text);
}

WORD WinnerChair(const RoundEndRecord& end)
{
    WORD winner = kNoChair;
    // There is no early exit, so a later winner replaces an earlier one.
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        if (end.scoreChanges[chair] > 0)
            winner = chair;
    }
    return winner;
}

CString RoundResultText(const RoundEndRecord& end, const std::array<std::u16string, kChairCount>& names,
                        bool decimalMode)
{
    CString text(u"胜负情况\n");
    for (WORD chair = 0; chair < kChairCount; ++chair) {
        std::int64_t change = end.scoreChanges[chair];
        // A winner passes even without a name; its line then starts with the colon.
        if (change <= 0 && names[chair].empty())
            continue;
        text += CString(names[chair]);
        text += u':';
        text += ScoreText(change, decimalMode, true);
        text += u'\n';
    }
    return text;
}

} // namespace stud
