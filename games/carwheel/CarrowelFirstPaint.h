// The skin pictures the carrowel10 client's first paint draws, in the order it
// first draws them (a picture the window reads the pixels of before it is
// shown comes first); client_first_pictures_test checks the list against
// what the window decodes up to the end of its first paint.
#pragma once

namespace carwheel {

inline constexpr const char16_t* kFirstPaintPictures[] = {
    u"VIEW_BACK.PNG",
    u"BT_SCORE_MOVE_R.PNG",
    u"BT_SCORE_MOVE_L.PNG",
    u"BtListDown.bmp",
    u"BtListUp.bmp",
    u"BT_BANK_STORE.PNG",
    u"BT_BANK_GET.PNG",
    u"BT_APPLY_BANKER.PNG",
    u"BT_JETTON_6.bmp",
    u"BT_JETTON_5.bmp",
    u"BT_JETTON_4.bmp",
    u"BT_JETTON_3.bmp",
    u"BT_JETTON_2.bmp",
    u"BT_JETTON_1.bmp",
};

} // namespace carwheel
