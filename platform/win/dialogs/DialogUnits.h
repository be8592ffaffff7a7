// Dialog units. A template measures in units of its font: horizontally a
// quarter of the font's average character width, vertically an eighth of
// its character height. These base units are fixed per template font here,
// not measured from whatever font a machine renders, so a dialog and its
// controls have the same pixel sizes everywhere:
//
//   font                               base units (x, y)
//   宋体 / SimSun / 新宋体, 9 points        6, 12
//   MS Shell Dlg and other Latin faces,
//   8 points                              6, 13
//   Arial, 9 points                       6, 15
//
// Any other face or size follows the same rule as the Latin faces from its
// pixel height e (the point size at 96 dots per inch, rounded): y = e + e/4,
// x = (e + 1)/2; the 宋体 family has no leading, y = e.
#pragma once

#include <string_view>

#include "Geometry.h"

struct DialogBaseUnits {
    int x = 6;
    int y = 13;
};

DialogBaseUnits BaseUnitsForFont(std::u16string_view faceName, int pointSize);
// The font's character height in pixels, as the dialog's font is made.
int FontPixelHeight(int pointSize);
// Converts a rectangle from dialog units to pixels, rounding each edge to
// the nearest pixel (halves away from zero).
void MapDialogRect(RECT& rect, DialogBaseUnits units);
int DialogUnitsToPixelsX(int units, DialogBaseUnits base);
int DialogUnitsToPixelsY(int units, DialogBaseUnits base);
