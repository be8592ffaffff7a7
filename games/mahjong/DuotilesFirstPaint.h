// The skin pictures the duotiles12 client's first paint draws, in the order it
// first draws them (a picture the window reads the pixels of before it is
// shown comes first); client_first_pictures_test checks the list against
// what the window decodes up to the end of its first paint.
#pragma once

namespace mahjong {

inline constexpr const char16_t* kFirstPaintPictures[] = {
    u"VIEW_BACK.png",
    u"VIEW_CENTER.png",
    u"START_TRUSTEE.bmp",
};

} // namespace mahjong
