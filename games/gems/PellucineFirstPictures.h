// The pellucine10 client's first pictures: the skin files its window names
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

namespace gems {

inline constexpr const char16_t* kFirstPicturesSkin = u"pellucine10";
inline constexpr const char16_t* kFirstPaintPictures[] = {
    u"JETTON.png",
    u"VIEW_BACK.PNG",
    u"元素1.png",
    u"BT_JETTON_1.bmp",
    u"BT_JETTON_8.bmp",
    u"SCORE_NUMBER.PNG",
    u"ME_SCORE_NUMBER.PNG",
    u"CANCEL.PNG",
    u"LEAVE.PNG",
    u"bm2.PNG",
    u"bm1.PNG",
    u"bc3.PNG",
    u"bc2.PNG",
    u"bc1.PNG",
    u"fll3.PNG",
    u"fll2.PNG",
    u"fll1.PNG",
    u"BT_JETTON_ALL.png",
    u"BT_JETTON_7.bmp",
    u"BT_JETTON_6.bmp",
    u"BT_JETTON_5.bmp",
    u"BT_JETTON_4.bmp",
    u"BT_JETTON_3.bmp",
    u"BT_JETTON_2.bmp",
};
inline constexpr const char16_t* kLaterPictures[] = {
    u"CHANGE_1.PNG",
    u"CHANGE_3.PNG",
    u"CHANGE_2.PNG",
    u"CHANGE_4.PNG",
    u"touming.png",
    u"Gold.PNG",
    u"元素2.png",
    u"元素3.png",
    u"元素4.png",
    u"元素5.png",
    u"元素6.png",
    u"元素7.png",
    u"元素8.png",
    u"元素9.png",
    u"元素10.png",
    u"元素11.png",
    u"SET.PNG",
};
inline constexpr FirstPictureLists kFirstPictures{kFirstPaintPictures, kLaterPictures};

} // namespace gems
