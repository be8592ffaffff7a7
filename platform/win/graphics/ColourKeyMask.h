// Which pixels of a picture a colour-keyed copy draws: every pixel whose
// colour differs from the key, kept per row as runs of drawn pixels, so a
// copy moves whole runs and never tests a pixel. The mask is computed once
// per picture and key colour and shared from a small cache, keyed by the
// picture's QImage::cacheKey (which changes whenever the picture's pixels
// are written through QImage: bits(), scanLine(), setPixel(), fill(), a
// QPainter) and the key colour.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "WinTypes.h"

// Drawn pixels [start, end) of one row.
struct MaskRun {
    int start = 0;
    int end = 0;
};

class ColourKeyMask {
public:
    // The key's high byte and the pixels' alpha take no part. 32-bit
    // pictures (ARGB32, its premultiplied form, RGB32) are read as stored;
    // other formats as converted to ARGB32.
    ColourKeyMask(const QImage& picture, COLORREF key);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool drawn(int x, int y) const;
    // The runs of row y, left to right, never touching.
    const MaskRun* rowBegin(int y) const { return m_runs.data() + m_rowStarts[std::size_t(y)]; }
    const MaskRun* rowEnd(int y) const { return m_runs.data() + m_rowStarts[std::size_t(y) + 1]; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<MaskRun> m_runs;
    std::vector<std::uint32_t> m_rowStarts;  // height + 1 indexes into m_runs
};

// The mask of a picture for a key, computed on first use and kept for the
// most recently used pictures. Safe to call from any thread.
std::shared_ptr<const ColourKeyMask> ColourKeyMaskFor(const QImage& picture, COLORREF key);
