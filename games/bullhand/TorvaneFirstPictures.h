// The torvane10 client's first pictures: the skin files its window names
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

namespace bullhand {

inline constexpr const char16_t* kFirstPicturesSkin = u"torvane10";
inline constexpr const char16_t* kFirstPaintPictures[] = {
    u"Hand.PNG",
    u"VIEW_BACK.PNG",
    u"Banker.bmp",
    u"GameStatusTip.png",
    u"BackSoundC.PNG",
    u"BtListDown.bmp",
    u"BtListUp.bmp",
    u"ManualShowCard.PNG",
    u"AutoShowCard.PNG",
    u"BT_SCORE_MOVE_R.PNG",
    u"BT_SCORE_MOVE_L.PNG",
    u"1000W.bmp",
    u"500W.bmp",
    u"100W.bmp",
    u"50W.bmp",
    u"10W.bmp",
    u"1W.bmp",
    u"1000.bmp",
    u"100.bmp",
};
inline constexpr const char16_t* kLaterPictures[] = {
    u"GAME_CARD.png",
    u"WIN_FLAGS.PNG",
    u"BT_APPLY_BANKER.PNG",
    u"BT_CANCEL_BANKER.PNG",
    u"BT_KeepUseCard.PNG",
    u"BT_BANK.PNG",
    u"BANK_DLG_BACK.PNG",
    u"btn_ok.PNG",
    u"btn_cancel.PNG",
    u"btn_close.PNG",
    u"BT_CANCEL_APPLY.PNG",
};
inline constexpr FirstPictureLists kFirstPictures{kFirstPaintPictures, kLaterPictures};

} // namespace bullhand
