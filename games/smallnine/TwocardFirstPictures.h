// The twocard10 client's first pictures: the skin files its window loads
// before it is first shown, in the order it loads them. The client decodes
// them ahead while it starts; the start-up benchmark's floor decodes the
// same files.
#pragma once

namespace smallnine {

inline constexpr const char16_t* kFirstPicturesSkin = u"smallnine10";
inline constexpr const char16_t* kFirstPictures[] = {
    u"GAME_CARD.png",
    u"SCORE_R.PNG",
    u"ShunMen.PNG",
    u"DaoMen.PNG",
    u"DuiMen.PNG",
    u"AllLoseFrame.PNG",
    u"ScoreInfo.png",
    u"Scoretip.png",
    u"Hand.PNG",
    u"1000.bmp",
    u"1W.bmp",
    u"10W.bmp",
    u"100W.bmp",
    u"500W.bmp",
    u"1000W.bmp",
    u"BT_APPLY_BANKER.PNG",
    u"BT_CANCEL_BANKER.PNG",
    u"BackSoundC.PNG",
    u"BT_SCORE_MOVE_L.bmp",
    u"BT_SCORE_MOVE_R.bmp",
    u"AutoShowCard.bmp",
    u"ManualShowCard.bmp",
    u"BT_BANK.bmp",
    u"BtListUp.bmp",
    u"BtListDown.bmp",
    u"BANK_DLG_BACK.PNG",
    u"btn_ok.PNG",
    u"btn_cancel.PNG",
    u"btn_close.PNG",
    u"BT_CANCEL_APPLY.PNG",
};

} // namespace smallnine
