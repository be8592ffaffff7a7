// The end display's texts: the amounts of the chat summary and the winner
// that the losers' chips move to.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "CString.h"
#include "StudRecords.h"

namespace stud {

// An amount as the end display writes it. In decimal mode the amount is in
// thousandths: sign, whole units, a point, then the hundreds and the tens
// digit (-500 is "-0.50"). With the plus sign, positive amounts carry one.
CString ScoreText(std::int64_t amount, bool decimalMode, bool plusSign);

// The highest chair with a positive change, or kNoChair when nobody won.
WORD WinnerChair(const RoundEndRecord& end);

// "胜负情况\n", then one line per chair: a winner's change with its plus
// sign, every other chair that has a name with its change; a chair with
// neither adds nothing.
CString RoundResultText(const RoundEndRecord& end, const std::array<std::u16string, kChairCount>& names,
                        bool decimalMode);

} // namespace stud
