// The torvane10 client's first pictures: the skin files its window loads
// before it is first shown, in the order it loads them. The client decodes
// them ahead while it starts; the start-up benchmark's floor decodes the
// same files.
#pragma once

namespace bullhand {

inline constexpr const char16_t* kFirstPicturesSkin = u"torvane10";
inline constexpr const char16_t* kFirstPictures[] = {
    u"GAME_CARD.png",
    u"WIN_FLAGS.PNG",
    u"Hand.PNG",
    u"BackSoundC.PNG",
    u"100.bmp",
    u"1000.bmp",
    u"1W.bmp",
    u"10W.bmp",
    u"50W.bmp",
    u"100W.bmp",
    u"500W.bmp",
    u"1000W.bmp",
    u"BT_APPLY_BANKER.PNG",
    u"BT_CANCEL_BANKER.PNG",
    u"BT_SCORE_MOVE_L.PNG",
    u"BT_SCORE_MOVE_R.PNG",
    u"AutoShowCard.PNG",
    u"ManualShowCard.PNG",
    u"BT_KeepUseCard.PNG",
    u"BtListUp.bmp",
    u"BtListDown.bmp",
    u"BT_BANK.PNG",
    u"BANK_DLG_BACK.PNG",
    u"btn_ok.PNG",
    u"btn_cancel.PNG",
    u"btn_close.PNG",
    u"BT_CANCEL_APPLY.PNG",
};

} // namespace bullhand
