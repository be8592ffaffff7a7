// Small pieces the betting clients' table views share: the chip sprites of
// a bet area, the drawing of a number with a strip of digit pictures and
// the tiled fill around the table picture.
#pragma once

#include <cstdint>
#include <vector>

#include "ArrayTemplate.h"
#include "WinTypes.h"

class CDC;
class CSkinImage;
class KeptPicture;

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

// Tiles `fill` over the view of `width` x `height` only where the table
// picture `back`, centred in the view, leaves it uncovered: the picture is
// copied over the fill afterwards, so under it the fill never shows.
void TileFillAroundPicture(CDC* dc, int width, int height, CSkinImage& fill, CSkinImage& back);

// Draws the value's decimal digits from the strip, centred on (x, y), with
// magenta as the transparent colour. Defined for values of 0 and above.
void DrawDigitImage(CDC* dc, CSkinImage& strip, std::int64_t value, int x, int y);

// Draws the same digits as DrawDigitImage from `kept`, laid again only when
// the value changes: a frame copies one picture per number instead of one
// per digit. The number needs a picture of its own for each place it shows.
void DrawKeptDigits(CDC* dc, KeptPicture& kept, CSkinImage& strip, std::int64_t value, int x, int y);
