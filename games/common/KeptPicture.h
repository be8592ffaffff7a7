// A picture a view composes once and copies whole each frame, composed
// again only when what it shows (its key: the texts and values drawn)
// changes or its size does: a number of digit cells or a panel with its
// texts is one copy per frame instead of a copy per digit or a text laid
// out anew each frame.
#pragma once

#include <functional>
#include <string>

#include "CDC.h"
#include "GdiObjects.h"

class KeptPicture {
public:
    // Copies the picture of width x height to (x, y) of dc with the magenta
    // key left out, composing it first with `compose` (which draws on the
    // picture's own device context, filled with the key) when `shown`
    // differs from what it shows or its size changed. False when no picture
    // can be made; nothing is drawn then.
    bool Draw(CDC* dc, int x, int y, int width, int height, const std::u16string& shown,
              const std::function<void(CDC&)>& compose);

private:
    // The bitmap outlives the context it is selected into.
    CBitmap m_bitmap;
    CDC m_dc;
    int m_width = 0;
    int m_height = 0;
    std::u16string m_shown;
    bool m_composed = false;
};
