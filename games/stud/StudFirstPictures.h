// The studpoker client's first pictures: the skin files its window loads
// before it is first shown, in the order it loads them. The client decodes
// them ahead while it starts; the start-up benchmark's floor decodes the
// same files.
#pragma once

namespace stud {

inline constexpr const char16_t* kFirstPicturesSkin = u"stud14";
inline constexpr const char16_t* kFirstPictures[] = {
    u"studpoker.PNG",
    u"btn_start.png",
    u"btn_leave.png",
    u"btn_follow.bmp",
    u"btn_giveup.bmp",
    u"btn_Chips.bmp",
    u"btn_studpoker.bmp",
    u"TableLock.bmp",
    u"TableUnLock.bmp",
};

} // namespace stud
