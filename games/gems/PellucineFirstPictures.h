// The pellucine10 client's first pictures: the skin files its window loads
// before it is first shown, in the order it loads them. The client decodes
// them ahead while it starts; the start-up benchmark's floor decodes the
// same files.
#pragma once

namespace gems {

inline constexpr const char16_t* kFirstPicturesSkin = u"pellucine10";
inline constexpr const char16_t* kFirstPictures[] = {
    u"JETTON.png",
    u"CHANGE_1.PNG",
    u"CHANGE_3.PNG",
    u"CHANGE_2.PNG",
    u"CHANGE_4.PNG",
    u"touming.png",
    u"Gold.PNG",
    u"元素1.png",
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
    u"BT_JETTON_1.bmp",
    u"BT_JETTON_2.bmp",
    u"BT_JETTON_3.bmp",
    u"BT_JETTON_4.bmp",
    u"BT_JETTON_5.bmp",
    u"BT_JETTON_6.bmp",
    u"BT_JETTON_7.bmp",
    u"BT_JETTON_8.bmp",
    u"BT_JETTON_ALL.png",
    u"fll1.PNG",
    u"fll2.PNG",
    u"fll3.PNG",
    u"bc1.PNG",
    u"bc2.PNG",
    u"bc3.PNG",
    u"bm1.PNG",
    u"bm2.PNG",
    u"LEAVE.PNG",
    u"SET.PNG",
    u"CANCEL.PNG",
};

} // namespace gems
