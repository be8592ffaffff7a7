// Row helpers shared by the picture copies, the device context's copies and
// fills and the window surfaces: moving a run of 32-bit pixels whole, with
// an opaque target's alpha byte forced on or not, by vectors of four pixels
// or, where the processor has them, of eight (WidePixelRows.h).
//
// A row is never handed to memcpy. From 4 KiB up (a row 1024 pixels wide)
// the C library copies with the processor's string move, which some
// processors run several times slower when the source and the target lie
// at about the same offset within their pages: exactly the case of two
// pictures of one width, or of one picture's rows copied down it. A table
// client's repaint took eight times as long when its layers fell so.
// Where the string move keeps up in every such placement, a long row
// copied as it is still takes it (MoveLongPixelRow): a processor with fast
// string moves writes the target's cache lines without reading them in
// first, so a whole frame moves in two thirds of the memory traffic.
#pragma once

#include <cstdint>
#include <cstring>

#include <QRgb>

#include "WidePixelRows.h"

// Rows from this many pixels on, copied as they are, go to MoveLongPixelRow.
constexpr int kLongPixelRow = 512;

// Copies `count` pixels from `from` to `to` (which do not overlap), each
// OR-ed with `forced`, by vectors of four.
inline void CopyPixelRowByFours(QRgb* to, const QRgb* from, int count, QRgb forced)
{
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

// Copies `count` pixels from `from` to `to` (which do not overlap), each
// OR-ed with `forced`, by the widest vectors in use.
inline void CopyPixelRowByVectors(QRgb* to, const QRgb* from, int count, QRgb forced)
{
    const int done = count >= 8 && g_widePixelRows ? CopyPixelEightsWide(to, from, count, forced) : 0;
    CopyPixelRowByFours(to + done, from + done, count - done, forced);
}

// Copies `count` pixels (at least kLongPixelRow) from `from` to `to`, which
// do not overlap, as they are: by the processor's string move where it was
// found to keep up with the vectors in every placement tried, else by the
// vectors.
void MoveLongPixelRow(QRgb* to, const QRgb* from, int count);

// Copies `count` pixels from `from` to `to` (which do not overlap), each
// OR-ed with `forced` (0xFF000000 keeps an opaque target opaque, 0 copies
// the words as they are).
inline void CopyPixelRow(QRgb* to, const QRgb* from, int count, QRgb forced)
{
    if (forced == 0 && count >= kLongPixelRow)
        MoveLongPixelRow(to, from, count);
    else
        CopyPixelRowByVectors(to, from, count, forced);
}
