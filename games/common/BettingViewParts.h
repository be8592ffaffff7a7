// Small pieces the betting clients' table views share: the chip sprites of
// a bet area, the drawing of a number with a strip of digit pictures and
// the tiled fill around the table picture.
#pragma once

#include <cstdint>
#include <vector>

#include "ArrayTemplate.h"
#include "WinTypes.h"

class CDC;
class CFont;
class CGameFrameView;
class CSkinImage;
class CString;
class KeptPicture;
class CRect;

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

// Draws the count-down `back` at (x, y) with the frame's face for `seconds`
// on it (12, 16 in from the back's corner) from `kept`, laid again once a
// second. The face's text lies on its opaque disc and the face and its rim
// are drawn without blending, past the back's edges, so the kept picture has
// a margin wide enough for the face and gives the pixels drawn on the table.
void DrawKeptCountDown(CDC* dc, KeptPicture& kept, CSkinImage& back, CGameFrameView& view, int x, int y,
                       WORD seconds);

// Draws the score board `board` at (x, y) with the player's and the banker's
// scores centred in their rectangles (relative to the board) in `colour`,
// from `kept`, laid again when a score changes: the scores lie on the board's
// opaque fields, so laid on the board in `font` they give the pixels they
// give drawn on the table. Where no picture can be kept, both are drawn on
// dc in its own font. The dc's text colour is left as it was.
void DrawKeptScoreBoard(CDC* dc, KeptPicture& kept, CSkinImage& board, CFont& font, COLORREF colour, int x, int y,
                        const CString& mine, const CString& banker, const CRect& mineRect, const CRect& bankerRect);
