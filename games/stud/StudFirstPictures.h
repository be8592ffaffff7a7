// The studpoker client's first pictures: the skin files its window names
// before it is first shown. kFirstPaintPictures are those its first paint
// draws, in the order it first draws them (a picture the window reads the
// pixels of before it is shown comes first): the client has them decoded
// before the window is shown, the start-up benchmark's floor decodes the
// same files, and client_first_pictures_test checks the list against what
// the window decodes up to the end of its first paint. kLaterPictures, in
// the order the window names them, are drawn later; the client decodes
// them in the background.
#pragma once

#include "FirstPictureLists.h"

namespace stud {

inline constexpr const char16_t* kFirstPicturesSkin = u"stud14";
inline constexpr const char16_t* kFirstPaintPictures[] = {
    u"VIEW_FILL.png",
    u"background.PNG",
    u"TITLE.PNG",
    u"table_score.png",
    u"TableUnLock.bmp",
};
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
