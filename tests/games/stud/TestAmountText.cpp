// The amount text the stud and mahjong clients share.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "AmountText.h"

namespace {

// Pairs an amount with its expected text, and the one test below compares each pair with what
// FormatAmountText returns.
struct AmountCase {
    std::int64_t amount;
    const char* text;
};

TEST(AmountText, SetsTheLastFourDigitsApartFromTenThousandOn)
{
    // Negative amounts stay ungrouped, even -50000; the lowest value is included because its
    // positive counterpart does not fit in 64 bits.
    const AmountCase cases[] = {
        {0, "0"},
        {7, "7"},
        {9999, "9999"},
        {10000, "1 0000"},
        {123456789, "12345 6789"},
        {-50000, "-50000"},
        {-1, "-1"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477 5807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const AmountCase& c : cases)
        EXPECT_EQ(stud::FormatAmountText(c.amount).ToUtf8(), c.text) << c.amount;
}

} // namespace
