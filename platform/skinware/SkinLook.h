// The values that make up the skin's look, with the default skin's values:
// the palette the default skin's pictures are drawn in (calm blues, a pale
// lavender panel, ink-coloured text), so skinned windows match them.
#pragma once

#include "WinTypes.h"

struct SkinLook {
    COLORREF background = RGB(0xf0, 0xf0, 0xff);      // dialog bodies, statics
    COLORREF text = RGB(0x1f, 0x2a, 0x36);            // labels and button texts
    COLORREF disabledText = RGB(0xa3, 0xab, 0xb4);
    COLORREF frame = RGB(0x21, 0x4d, 0x86);           // window and page outlines
    COLORREF titleBackground = RGB(0x2f, 0x6d, 0xb5); // the title bar
    COLORREF titleText = RGB(0xfb, 0xfd, 0xff);
    COLORREF editBackground = RGB(0xf7, 0xfa, 0xfd);
    COLORREF editText = RGB(0x1f, 0x2a, 0x36);
    COLORREF editFrame = RGB(0x5a, 0x9b, 0xe0);
    int titleHeight = 26;                             // the skinned dialogs' vertical offset
    int fontHeight = 12;                              // character height of the default font, pixels
};
