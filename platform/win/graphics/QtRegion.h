// Regions handed to and from Qt: a Region as a QRegion for clipping and
// window masks, and the keyed region of a QImage.
#pragma once

#include <QImage>
#include <QRegion>

#include "Region.h"

QRegion ToQRegion(const Region& region);

// The pixels of `picture` that differ from `key` (KeyedRegion), scanning
// only the top-left `width` by `height` pixels when those are smaller than
// the picture (negative: the whole picture). The picture is read as 32-bit
// pixels; other formats are converted first.
Region PictureRegion(const QImage& picture, COLORREF key, int width = -1, int height = -1);
