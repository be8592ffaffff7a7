/*
 * Splits the packed value by its decimal digits into slider positions, then scales those linearly
 * into the tint.
 */
#include "FrameColourScheme.h"

FrameTint TintOfColourValue(LONGLONG value)
{
    const ColourSliderValues sliders = SliderValuesOfColourValue(value);
    FrameTint tint;
    // Multiplying before dividing keeps the 3.6 degrees per step: colour 55 gives 198 - 180 = 18.
    tint.hueShift = int(sliders.colour * 36 / 10 - 180);
    tint.saturation = int(sliders.saturation * 2 - 100);
    tint.lightness = int(sliders.brightness - 50);
    return tint;
}

ColourSliderValues SliderValuesOfColourValue(LONGLONG value)
{
    ColourSliderValues sliders;
    sliders.colour = value % 1000;
    sliders.saturation = (value % 1000000) / 1000;
    sliders.brightness = (value / 1000000) / 2 * 2;
    return sliders;
}
