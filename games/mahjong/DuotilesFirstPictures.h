// The duotiles12 client's first pictures: the skin files its window loads
// before it is first shown, in the order it loads them. The client decodes
// them ahead while it starts; the start-up benchmark's floor decodes the
// same files.
#pragma once

namespace mahjong {

inline constexpr const char16_t* kFirstPicturesSkin = u"duotiles12";
inline constexpr const char16_t* kFirstPictures[] = {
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
    u"START_TRUSTEE.bmp",
    u"CARD_USER_BOTTOM.bmp",
    u"CARD_TABLE_TOP.bmp",
    u"CARD_TABLE_LEFT.bmp",
    u"CARD_TABLE_RIGHT.bmp",
    u"CARD_TABLE_BOTTOM.bmp",
};

} // namespace mahjong
