// The pellucine10 client's first pictures: the skin files its window names
// before it is first shown. Those its first paint draws are listed in
// PellucineFirstPaint.h, in the order it draws them: the client has them decoded
// before the window is shown, and the start-up benchmark's floor decodes the
// same files. The rest, listed here in the order the window names them, are
// drawn later; the client decodes them in the background.
#pragma once

#include "FirstPictureLists.h"
#include "PellucineFirstPaint.h"

namespace gems {

inline constexpr const char16_t* kFirstPicturesSkin = u"pellucine10";
inline constexpr const char16_t* kLaterPictures[] = {
    u"CHANGE_4.PNG",
    u"touming.png",
    u"Gold.PNG",
    u"BT_JETTON_1.bmp",
    u"BT_JETTON_8.bmp",
    u"SET.PNG",
};
inline constexpr FirstPictureLists kFirstPictures{kFirstPaintPictures, kLaterPictures};

} // namespace gems
