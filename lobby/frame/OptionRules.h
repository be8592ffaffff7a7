// What the options dialog's pages read from their controls, apart from the
// windows: the rates, the boss key, the account rule, the score limits and
// the refusals of the table-rule page, and where the page bar's items lie.
#pragma once

#include <string_view>

#include "Geometry.h"
#include "WinTypes.h"

// A rate typed as a percent with two decimals ("12.345"), read as the C
// library reads a number, times 100, truncated toward zero to 32 bits; its
// low 16 bits modulo 10000 are the rate in hundredths of a percent.
WORD ReadOptionRate(std::u16string_view text);
// The shown text of a rate: the rate divided by 100 as "%.2f".
std::u16string ShowOptionRate(WORD rate);
// The boss key: the first character of the text with blanks trimmed at both
// ends, 'Q' when nothing is left.
WORD ReadBossKey(std::u16string_view text);
// The account save rule: 3 save account and password, 2 the account only,
// 1 nothing.
int ReadAccountRule(bool saveBoth, bool saveAccount);
// A score limit typed as a signed 32-bit number (the C library's reading);
// a negative limit stays negative in its 64 bits.
LONGLONG ReadScoreLimit(std::u16string_view text);
// An unsigned number as the C library reads it, its low 16 bits.
WORD ReadDelay(std::u16string_view text);

enum class TableRuleRefusal { None, ScoreRange, NoPassword };
// The table-rule page's check: with the range on, the lower limit must lie
// below the upper one; with the password on, a password must be typed.
TableRuleRefusal CheckTableRule(bool scoreRangeOn, LONGLONG lower, LONGLONG upper, bool passwordOn,
                                std::u16string_view password);

// The page bar: item i lies from y = 10 + 24 i for 22 pixels over the
// whole width; a point more than 2 pixels inside both edges hits it. -1
// for no item.
constexpr int kOptionBarItemTop = 10;
constexpr int kOptionBarItemPitch = 24;
constexpr int kOptionBarItemHeight = 22;
int OptionBarHitTest(CPoint point, int barWidth, int pageCount);
