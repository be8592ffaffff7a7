// A picture as large as the view that holds the still parts of a table,
// laid again only when its size or what it shows changes and otherwise
// copied whole at each paint. `shown` is the caller's key of what was laid
// (the texts and values drawn); `laying` counts the layings, so a layer
// made from this one knows when to follow it.
#pragma once

#include <memory>
#include <string>

#include "CDC.h"
#include "GdiObjects.h"

struct OpaqueLayer {
    // The bitmap outlives the context it is selected into.
    CBitmap bitmap;
    CDC dc;
    int width = 0;
    int height = 0;
    std::u16string shown;
    unsigned laying = 0;

    bool Fits(int wantedWidth, int wantedHeight) const { return width == wantedWidth && height == wantedHeight; }
};

// Makes `layer` anew when there is none or its size differs (a new one has
// nothing laid yet); false, with no layer left, when no picture can be made.
inline bool PrepareOpaqueLayer(std::unique_ptr<OpaqueLayer>& layer, CDC* dc, int width, int height)
{
    if (layer && layer->Fits(width, height))
        return true;
    auto made = std::make_unique<OpaqueLayer>();
    if (!made->dc.CreateCompatibleDC(dc) || !made->bitmap.CreateCompatibleBitmap(dc, width, height)) {
        layer.reset();
        return false;
    }
    made->dc.SelectObject(&made->bitmap);
    made->width = width;
    made->height = height;
    layer = std::move(made);
    return true;
}
