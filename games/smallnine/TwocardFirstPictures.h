// The twocard10 client's first pictures: the skin files its window names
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

namespace smallnine {

inline constexpr const char16_t* kFirstPicturesSkin = u"smallnine10";
inline constexpr const char16_t* kFirstPaintPictures[] = {
    u"Hand.PNG",
    u"VIEW_BACK.PNG",
    u"GameStatusTip.png",
    u"BtListDown.bmp",
    u"BtListUp.bmp",
    u"ManualShowCard.bmp",
    u"AutoShowCard.bmp",
    u"BT_SCORE_MOVE_R.bmp",
    u"BT_SCORE_MOVE_L.bmp",
    u"BackSoundC.PNG",
    u"BT_APPLY_BANKER.PNG",
    u"500W.bmp",
    u"100W.bmp",
    u"10W.bmp",
    u"1W.bmp",
    u"1000.bmp",
};
inline constexpr const char16_t* kLaterPictures[] = {
    u"GAME_CARD.png",
    u"SCORE_R.PNG",
    u"ShunMen.PNG",
    u"DaoMen.PNG",
    u"DuiMen.PNG",
    u"AllLoseFrame.PNG",
    u"ScoreInfo.png",
    u"Scoretip.png",
    u"1000W.bmp",
    u"BT_CANCEL_BANKER.PNG",
    u"BT_BANK.bmp",
    u"BANK_DLG_BACK.PNG",
    u"btn_ok.PNG",
    u"btn_cancel.PNG",
    u"btn_close.PNG",
    u"BT_CANCEL_APPLY.PNG",
};
inline constexpr FirstPictureLists kFirstPictures{kFirstPaintPictures, kLaterPictures};

} // namespace smallnine
