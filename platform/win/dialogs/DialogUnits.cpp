/*
 * Derives a font's base units by arithmetic from its name and point size alone, and scales dialog
 * units to pixels with them.
 */
#include "DialogUnits.h"

#include <array>
#include <cstdlib>

namespace {

// value * numerator / denominator, rounded to the nearest integer with
// halves away from zero.
int ScaleRounded(int value, int numerator, int denominator)
{
    long long product = static_cast<long long>(value) * numerator;
    long long half = denominator / 2;
    // Integer division drops the fraction towards zero, so a negative product is rounded as a
    // positive one and negated again: -7 * 6 / 4 gives -(44 / 4) = -11.
    long long rounded = product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
    return static_cast<int>(rounded);
}

// Only ASCII letters are folded; other characters must match exactly.
bool SameFace(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x - u'A' + u'a');
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y - u'A' + u'a');
        if (x != y)
            return false;
    }
    return true;
}

bool IsSongFamily(std::u16string_view face)
{
    constexpr std::array<std::u16string_view, 4> faces = {u"宋体", u"SimSun", u"新宋体", u"NSimSun"};
    for (std::u16string_view known : faces) {
        if (SameFace(face, known))
            return true;
    }
    return false;
}

}

int FontPixelHeight(int pointSize)
{
    // 9 points give 12 pixels; 8 points give 10.67, rounded to 11.
    return ScaleRounded(pointSize, 96, 72);
}

DialogBaseUnits BaseUnitsForFont(std::u16string_view faceName, int pointSize)
{
    int em = FontPixelHeight(pointSize > 0 ? pointSize : 8);
    DialogBaseUnits units;
    units.x = (em + 1) / 2;
    // At 8 points em is 11, so a Latin face gets 11 + 2 = 13, while the other family keeps 11.
    units.y = IsSongFamily(faceName) ? em : em + em / 4;
    if (units.x < 1)
        units.x = 1;
    if (units.y < 1)
        units.y = 1;
    return units;
}

int DialogUnitsToPixelsX(int units, DialogBaseUnits base)
{
    return ScaleRounded(units, base.x, 4);
}

int DialogUnitsToPixelsY(int units, DialogBaseUnits base)
{
    return ScaleRounded(units, base.y, 8);
}

// Edges are converted one by one, so controls that share an edge still meet. Equal widths can then
// differ by a pixel: at base 6, units 1 to 2 become pixels 2 to 3, and units 2 to 3 become 3 to 5.
void MapDialogRect(RECT& rect, DialogBaseUnits units)
{
    rect.left = DialogUnitsToPixelsX(rect.left, units);
    rect.right = DialogUnitsToPixelsX(rect.right, units);
    rect.top = DialogUnitsToPixelsY(rect.top, units);
    rect.bottom = DialogUnitsToPixelsY(rect.bottom, units);
}
