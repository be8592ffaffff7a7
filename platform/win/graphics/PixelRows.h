// Row helpers shared by the picture copies and the device context's copies:
// moving a run of 32-bit pixels whole, with an opaque target's alpha byte
// forced on, eight pixels at a time.
#pragma once

#include <cstdint>
#include <cstring>

#include <QRgb>

// Copies `count` pixels from `from` to `to` (which do not overlap), each
// OR-ed with `forced` (0xFF000000 keeps an opaque target opaque, 0 copies
// the words as they are).
inline void CopyPixelRow(QRgb* to, const QRgb* from, int count, QRgb forced)
{
    if (count <= 0)
        return;
    if (forced == 0) {
        std::memcpy(to, from, std::size_t(count) * sizeof(QRgb));
        return;
    }
    using EightPixels = std::uint32_t __attribute__((vector_size(32)));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        EightPixels pixels;
        std::memcpy(&pixels, from + x, sizeof pixels);
        pixels |= forced;
        std::memcpy(to + x, &pixels, sizeof pixels);
    }
    for (; x < count; ++x)
        to[x] = from[x] | forced;
}
