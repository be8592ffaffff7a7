// The emoticon set's codes in a text: each emoticon of the picker has its
// short text ("/微笑") and its number code ("/:0" to "/:19"); the
// loudspeaker's mark "/:64", which the room puts before a loudspeaker line,
// is one more picture of the set that the picker does not offer. The chat
// views show the picture of each code in its place.
#pragma once

#include <cstddef>
#include <string_view>

// One emoticon of the set: its number code, its short text (null for the
// loudspeaker's mark) and its cell in the picture strip.
struct tagExpressionCode {
    int code;
    const char16_t* text;
    int cell;
};

// The emoticons of the picker, in its order: the index is the picker's.
const tagExpressionCode* PickerExpression(int index);
int PickerExpressionCount();
// Cells in the picture strip: the picker's emoticons, then the
// loudspeaker's mark.
constexpr int kExpressionStripCells = 21;

// A code of the set that starts at `at` of `text`: its strip cell, and its
// length in `length`; -1 when none starts there. The longest code wins.
int ExpressionCodeAt(std::u16string_view text, size_t at, size_t& length);
