// The frame's colour scheme as numbers: the colour popup sends one packed
// value, brightness × 1000000 + saturation × 1000 + colour (each slider 0 to
// 100). The frame turns it into the three tint settings of the skin re-tint
// and keeps the slider positions in the registry for the popup's next start.
#pragma once

#include "WinTypes.h"

// The re-tint settings of one packed value: a hue shift in degrees and a
// saturation and a lightness change in percent. All three are 0 with every
// slider in the middle (50).
struct FrameTint {
    int hueShift = 0;
    int saturation = 0;
    int lightness = 0;

    bool IsNeutral() const { return hueShift == 0 && saturation == 0 && lightness == 0; }
    bool operator==(const FrameTint&) const = default;
};

// The brightness slider counts in steps of two, so an odd brightness is
// taken as the even number below it (51 gives the lightness of 50).
FrameTint TintOfColourValue(LONGLONG value);

// The slider positions as the registry keeps them (values IntC, IntB and
// IntS of the colour-scheme key), brightness made even as above.
struct ColourSliderValues {
    LONGLONG colour = 0;
    LONGLONG brightness = 0;
    LONGLONG saturation = 0;
    bool operator==(const ColourSliderValues&) const = default;
};

ColourSliderValues SliderValuesOfColourValue(LONGLONG value);
