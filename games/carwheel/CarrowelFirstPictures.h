// The carrowel10 client's first pictures: the skin files its window loads
// before it is first shown, in the order it loads them. The client decodes
// them ahead while it starts; the start-up benchmark's floor decodes the
// same files.
#pragma once

namespace carwheel {

inline constexpr const char16_t* kFirstPicturesSkin = u"carrowel10";
inline constexpr const char16_t* kFirstPictures[] = {
    u"BT_JETTON_1.bmp",
    u"BT_JETTON_2.bmp",
    u"BT_JETTON_3.bmp",
    u"BT_JETTON_4.bmp",
    u"BT_JETTON_5.bmp",
    u"BT_JETTON_6.bmp",
    u"BT_APPLY_BANKER.PNG",
    u"BT_CANCEL_BANKER.PNG",
    u"BT_BANK_GET.PNG",
    u"BT_BANK_STORE.PNG",
    u"BtListUp.bmp",
    u"BtListDown.bmp",
    u"BT_SCORE_MOVE_L.PNG",
    u"BT_SCORE_MOVE_R.PNG",
    u"BANK_DLG_BACK.PNG",
    u"btn_ok.PNG",
    u"btn_cancel.PNG",
    u"btn_close.PNG",
    u"BT_CANCEL_APPLY.PNG",
};

} // namespace carwheel
