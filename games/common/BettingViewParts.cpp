/*
 * Draws the numbers, count-down and score board of a betting table, and the fill around its
 * picture. The functions that take a KeptPicture give it a text key for what is shown and a
 * callback that paints it in the layer's own coordinates. When its Draw returns false, they paint
 * the same content straight onto the dc. Both ways of drawing digits take their cells from
 * PlaceDigitCells, so the layout is the same either way.
 */
#include "BettingViewParts.h"

#include <string>

#include "CSkinImage.h"
#include "GameFrameView.h"
#include "GdiObjects.h"
#include "KeptPicture.h"

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);

}

std::vector<DigitCell> PlaceDigitCells(std::int64_t value, int x, int y, int cellWidth, int cellHeight)
{
    if (value < 0)
        value = 0;
    // Starts at 1 so that 0 still gets a cell; the result is therefore never empty.
    int count = 1;
    for (std::int64_t rest = value / 10; rest > 0; rest /= 10)
        ++count;
    std::vector<DigitCell> cells;
    // Places the last digit's cell and then walks left. With value 305, x 100 and cells 20 wide,
    // left starts at 100 + 30 - 20 = 110. The digits 5, 0 and 3 go to 110, 90 and 70 with sourceX
    // 100, 0 and 60, and together span 70 to 130.
    int left = x + (count * cellWidth) / 2 - cellWidth;
    const int top = y - cellHeight / 2;
    for (int i = 0; i < count; ++i) {
        cells.push_back({left, top, int(value % 10) * cellWidth});
        value /= 10;
        left -= cellWidth;
    }
    return cells;
}

void DrawDigitImage(CDC* dc, CSkinImage& strip, std::int64_t value, int x, int y)
{
    if (!dc || strip.IsNull())
        return;
    const int cellWidth = strip.GetWidth() / 10;
    const int cellHeight = strip.GetHeight();
    for (const DigitCell& cell : PlaceDigitCells(value, x, y, cellWidth, cellHeight))
        strip.AlphaDrawImage(dc, cell.x, cell.y, cellWidth, cellHeight, cell.sourceX, 0, kTransparent);
}

void DrawKeptDigits(CDC* dc, KeptPicture& kept, CSkinImage& strip, std::int64_t value, int x, int y)
{
    if (!dc || strip.IsNull())
        return;
    const int cellWidth = strip.GetWidth() / 10;
    const int cellHeight = strip.GetHeight();
    const std::vector<DigitCell> cells = PlaceDigitCells(value, x, y, cellWidth, cellHeight);
    // The leftmost cell is the last.
    const int left = cells.back().x, top = cells.back().y;
    const std::string digits = std::to_string(value);
    // The decimal text is the key, so a change of value changes the key. The picture is just as
    // wide as the cells together.
    const bool drawn = kept.Draw(dc, left, top, cellWidth * int(cells.size()), cellHeight,
                                 std::u16string(digits.begin(), digits.end()), [&](CDC& layer) {
                                     // Subtracting left moves the leftmost digit to the layer's
                                     // column 0. The cells share one top, which is the layer's row
                                     // 0.
                                     for (const DigitCell& cell : cells)
                                         strip.AlphaDrawImage(&layer, cell.x - left, 0, cellWidth, cellHeight,
                                                              cell.sourceX, 0, kTransparent);
                                 });
    if (!drawn)
        DrawDigitImage(dc, strip, value, x, y);
}

void TileFillAroundPicture(CDC* dc, int width, int height, CSkinImage& fill, CSkinImage& back)
{
    CRect picture;
    if (!back.IsNull())
        picture = CRect(CPoint((width - back.GetWidth()) / 2, (height - back.GetHeight()) / 2),
                        CSize(back.GetWidth(), back.GetHeight()));
    const int tileWidth = fill.IsNull() ? 0 : fill.GetWidth();
    const int tileHeight = fill.IsNull() ? 0 : fill.GetHeight();
    // A missing fill has tile size 0 and must leave here, because the loops below step by that
    // size and would never end.
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    const CRect client(0, 0, width, height);
    for (int y = 0; y < height; y += tileHeight)
        for (int x = 0; x < width; x += tileWidth) {
            CRect shown;
            // Clipping to the view lets a tile that hangs over the edge be judged by its visible
            // part. In a view 250 wide with tiles of 100, the third tile counts as 200 to 250.
            shown.IntersectRect(CRect(x, y, x + tileWidth, y + tileHeight), client);
            CRect covered;
            covered.IntersectRect(shown, picture);
            if (covered != shown)
                fill.BitBlt(dc, x, y);
        }
}

namespace {

constexpr COLORREF kPictureKey = RGB(255, 0, 255);
constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

}

void DrawKeptCountDown(CDC* dc, KeptPicture& kept, CSkinImage& back, CGameFrameView& view, int x, int y,
                       WORD seconds)
{
    constexpr int kMargin = 24;
    const int width = back.GetWidth() + 2 * kMargin, height = back.GetHeight() + 2 * kMargin;
    std::u16string shown;
    for (const char c : std::to_string(seconds))
        shown.push_back(char16_t(c));
    // The layer begins kMargin above and left of (x, y), so the back lies at (24, 24) in it and
    // the face at (36, 40). On the dc that is (x, y) and (x + 12, y + 16), the same places as in
    // the branch without a kept picture.
    const bool drawn = kept.Draw(dc, x - kMargin, y - kMargin, width, height, shown, [&](CDC& layer) {
        back.AlphaDrawImage(&layer, kMargin, kMargin, kPictureKey);
        view.DrawUserTimer(&layer, 12 + kMargin, 16 + kMargin, seconds, 99);
    });
    if (!drawn) {
        back.AlphaDrawImage(dc, x, y, kPictureKey);
        view.DrawUserTimer(dc, x + 12, y + 16, seconds, 99);
    }
}

void DrawKeptScoreBoard(CDC* dc, KeptPicture& kept, CSkinImage& board, CFont& font, COLORREF colour, int x, int y,
                        const CString& mine, const CString& banker, const CRect& mineRect, const CRect& bankerRect)
{
    // Shared by both ways of drawing: the layer passes offset (0, 0), the dc passes the board's
    // corner. The rectangles are copied because OffsetRect changes them in place.
    auto scores = [&](CDC& target, int left, int top) {
        const COLORREF oldColour = target.SetTextColor(colour);
        CRect mineAt(mineRect), bankerAt(bankerRect);
        mineAt.OffsetRect(left, top);
        bankerAt.OffsetRect(left, top);
        target.DrawText(mine, &mineAt, kCentredLine);
        target.DrawText(banker, &bankerAt, kCentredLine);
        target.SetTextColor(oldColour);
    };
    // The separator keeps the two scores apart in the key. Without it "1" with "23" and "12" with
    // "3" would both give "123", and the old picture would stay.
    const bool drawn = kept.Draw(dc, x, y, board.GetWidth(), board.GetHeight(), mine.str() + u'\x1f' + banker.str(),
                                 [&](CDC& layer) {
                                     board.AlphaDrawImage(&layer, 0, 0, kPictureKey);
                                     CFont* oldFont = layer.SelectObject(&font);
                                     const int oldMode = layer.SetBkMode(TRANSPARENT);
                                     scores(layer, 0, 0);
                                     layer.SetBkMode(oldMode);
                                     layer.SelectObject(oldFont);
                                 });
    if (!drawn) {
        board.AlphaDrawImage(dc, x, y, kPictureKey);
        scores(*dc, x, y);
    }
}
