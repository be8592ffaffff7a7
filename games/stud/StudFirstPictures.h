// The studpoker client's first pictures: the skin files its window names
// before it is first shown. Those its first paint draws are listed in
// StudFirstPaint.h, in the order it draws them: the client has them decoded
// before the window is shown, and the start-up benchmark's floor decodes the
// same files. The rest, listed here in the order the window names them, are
// drawn later; the client decodes them in the background.
#pragma once

#include "FirstPictureLists.h"
#include "StudFirstPaint.h"

namespace stud {

inline constexpr const char16_t* kFirstPicturesSkin = u"stud14";
inline constexpr const char16_t* kLaterPictures[] = {
    u"studpoker.PNG",
    u"btn_start.png",
    u"btn_leave.png",
    u"btn_follow.bmp",
    u"btn_giveup.bmp",
    u"btn_Chips.bmp",
    u"btn_studpoker.bmp",
    u"TableLock.bmp",
};
inline constexpr FirstPictureLists kFirstPictures{kFirstPaintPictures, kLaterPictures};

} // namespace stud
