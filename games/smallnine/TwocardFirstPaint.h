// The skin pictures the twocard10 client's first paint draws, in the order it
// first draws them (a picture the window reads the pixels of before it is
// shown comes first); client_first_pictures_test checks the list against
// what the window decodes up to the end of its first paint.
#pragma once

namespace smallnine {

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

} // namespace smallnine
