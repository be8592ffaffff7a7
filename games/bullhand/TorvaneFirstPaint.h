// The skin pictures the torvane10 client's first paint draws, in the order it
// first draws them (a picture the window reads the pixels of before it is
// shown comes first); client_first_pictures_test checks the list against
// what the window decodes up to the end of its first paint.
#pragma once

namespace bullhand {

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

} // namespace bullhand
