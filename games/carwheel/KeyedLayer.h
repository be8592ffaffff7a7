// A picture the view composes once and copies whole with its magenta key
// left out, composed again only when what it shows changes: a number of
// digit cells or a panel with its texts is one copy per frame instead of a
// copy per digit or a text laid out anew each frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "CDC.h"
#include "GdiObjects.h"

namespace carwheel {

class KeyedLayer {
public:
    // Copies the layer of width x height to (x, y) of dc, composing it
    // first with `compose` (which draws on the layer's own device context,
    // filled with the key) when `shown` differs from what it shows or its
    // size changed. False when no layer can be made; nothing is drawn then.
    bool Draw(CDC* dc, int x, int y, int width, int height, const std::u16string& shown,
              const std::function<void(CDC&)>& compose);

private:
    struct Surface {
        CDC dc;
        CBitmap bitmap;
        int width = 0;
        int height = 0;
    };
    std::unique_ptr<Surface> m_surface;
    std::u16string m_shown;
};

} // namespace carwheel
