// The skin re-tint over a picture held as a QImage, the way the frame, the
// plaza page and the splitter hold their skin pictures: the whole picture is
// taken as 32-bit blue, green, red, alpha pixels, adjusted in place and
// given back in its own format.
#pragma once

class QImage;

// Applies AdjustImageColor (ImageColorAdjust.h) to the whole picture.
// Returns false, leaving the picture as it was, for a null picture.
bool AdjustImageColor(QImage& picture, int hueShift, int saturationPercent, int lightnessPercent);
