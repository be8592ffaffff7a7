// The carrowel10 client's first pictures: the skin files its window names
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

namespace carwheel {

inline constexpr const char16_t* kFirstPicturesSkin = u"carrowel10";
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
inline constexpr const char16_t* kLaterPictures[] = {
    u"BT_CANCEL_BANKER.PNG",
    u"BANK_DLG_BACK.PNG",
    u"btn_ok.PNG",
    u"btn_cancel.PNG",
    u"btn_close.PNG",
    u"BT_CANCEL_APPLY.PNG",
};
inline constexpr FirstPictureLists kFirstPictures{kFirstPaintPictures, kLaterPictures};

} // namespace carwheel
