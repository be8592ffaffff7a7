// The skin picture files of a program's first window, as the start-up
// prefetch (PicturePrefetch) takes them: those its first paint draws, in
// the order it draws them, which must be decoded before the window is
// shown; and the rest that it names before it is shown, in the order it
// names them, which it draws later (an action, a score board, a dialog).
#pragma once

#include <span>

struct FirstPictureLists {
    std::span<const char16_t* const> firstPaint;
    std::span<const char16_t* const> later;
};
