// The carrowel10 client's first pictures: the skin files its window names
// before it is first shown. Those its first paint draws are listed in
// CarrowelFirstPaint.h, in the order it draws them: the client has them decoded
// before the window is shown, and the start-up benchmark's floor decodes the
// same files. The rest, listed here in the order the window names them, are
// drawn later; the client decodes them in the background.
#pragma once

#include "FirstPictureLists.h"
#include "CarrowelFirstPaint.h"

namespace carwheel {

inline constexpr const char16_t* kFirstPicturesSkin = u"carrowel10";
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
