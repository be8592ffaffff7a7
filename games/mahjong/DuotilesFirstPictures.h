// The duotiles12 client's first pictures: the skin files its window names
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

namespace mahjong {

inline constexpr const char16_t* kFirstPicturesSkin = u"duotiles12";
inline constexpr const char16_t* kFirstPaintPictures[] = {
    u"VIEW_BACK.png",
    u"VIEW_CENTER.png",
    u"START_TRUSTEE.bmp",
};
inline constexpr const char16_t* kLaterPictures[] = {
    u"GAME_SCORE_FLAG.png",
    u"ACTIONANI.png",
    u"DISC.png",
    u"GAME_SCORE.bmp",
    u"closescore.bmp",
    u"ting.bmp",
    u"giveup.bmp",
    u"hu.bmp",
    u"btn_chips.bmp",
    u"btn_start.bmp",
    u"btn_leave.bmp",
    u"CARD_USER_BOTTOM.bmp",
    u"CARD_TABLE_TOP.bmp",
    u"CARD_TABLE_LEFT.bmp",
    u"CARD_TABLE_RIGHT.bmp",
    u"CARD_TABLE_BOTTOM.bmp",
};
inline constexpr FirstPictureLists kFirstPictures{kFirstPaintPictures, kLaterPictures};

} // namespace mahjong
