// Which pixels of a picture a colour-keyed copy draws: every pixel whose
// colour differs from the key. The mask is computed once per picture and
// key colour and shared from a small cache, keyed by the picture's
// QImage::cacheKey (which changes whenever the picture's pixels are written
// through QImage) and the key colour.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>

#include "WinTypes.h"

class ColourKeyMask {
public:
    // The key's high byte and the pixels' alpha take no part.
    ColourKeyMask(const QImage& picture, COLORREF key);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool drawn(int x, int y) const { return m_drawn[std::size_t(y) * std::size_t(m_width) + std::size_t(x)] != 0; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_drawn;
};

// The mask of a picture for a key, computed on first use and kept for the
// most recently used pictures. Safe to call from any thread.
std::shared_ptr<const ColourKeyMask> ColourKeyMaskFor(const QImage& picture, COLORREF key);
