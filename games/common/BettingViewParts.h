// Small pieces the betting clients' table views share: the chip sprites of
// a bet area and the drawing of a number with a strip of digit pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "ArrayTemplate.h"
#include "WinTypes.h"

class CDC;
class CSkinImage;

// One chip lying in a bet area.
struct tagJettonInfo {
    int nXPos;          // x offset in the area (pixels)
    int nYPos;          // y offset
    BYTE cbJettonIndex; // the chip's row in the client's chip table
};
using CJettonInfoArray = CArrayTemplate<tagJettonInfo>;

// Where each digit cell of a value goes: the strip holds the digits 0 to 9
// in ten cells of equal width. The digits are centred on (x, y), the
// rightmost first.
struct DigitCell {
    int x;
    int y;
    int sourceX;
};
std::vector<DigitCell> PlaceDigitCells(std::int64_t value, int x, int y, int cellWidth, int cellHeight);

// Draws the value's decimal digits from the strip, centred on (x, y), with
// magenta as the transparent colour. Defined for values of 0 and above.
void DrawDigitImage(CDC* dc, CSkinImage& strip, std::int64_t value, int x, int y);
