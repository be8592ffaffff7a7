// The colour-scheme popup: its background and the sliders' channel and
// thumb bitmaps.
#pragma once

class QImage;

namespace colorset {

void Background(QImage& canvas);
void HueChannel(QImage& canvas);
void SaturationChannel(QImage& canvas);
void BrightnessChannel(QImage& canvas);
// Its top-left pixel is magenta: the slider takes its key colour from there.
void Thumb(QImage& canvas);

} // namespace colorset
