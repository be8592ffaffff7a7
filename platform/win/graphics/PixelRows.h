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
    // Vectors of four: the width every x86-64 processor has in registers
    // (a wider vector type is split through the stack where it has none).
    using FourPixels = std::uint32_t __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        FourPixels low, high;
        std::memcpy(&low, from + x, sizeof low);
        std::memcpy(&high, from + x + 4, sizeof high);
        low |= forced;
        high |= forced;
        std::memcpy(to + x, &low, sizeof low);
        std::memcpy(to + x + 4, &high, sizeof high);
    }
    for (; x < count; ++x)
        to[x] = from[x] | forced;
}
