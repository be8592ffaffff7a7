/*
 * Paints the pictures of a tree view: the row of item images, the expand and collapse boxes, two
 * badges and the scroll bar's sheet. The public functions each open a painter on the canvas they
 * get, directly or through expandButton(), and draw with the shared glyphs and palette.
 * ScrollBar() is the one that combines the helpers, calling them cell by cell with a button state
 * for each column.
 */
#include "TreePictures.h"

#include <QImage>

#include "PaintKit.h"
#include "Palette.h"
#include "Pictograms.h"

namespace tree {

namespace {

constexpr int kScrollCell = 16;

// Both boxes share the horizontal bar; the collapsed one adds the vertical bar and so shows a
// plus, the expanded one a minus. The middle is taken from the width for both directions, so the
// canvas has to be square.
void expandButton(QImage& canvas, bool expanded)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box(0, 0, canvas.width(), canvas.height());
    PaintButtonBody(painter, box, ButtonState::Normal, expanded ? skin::kBlue : skin::kSky, 2);
    // Flat caps end the bars exactly 2.5 pixels from the border.
    painter.setPen(QPen(skin::kGlyph, 1.6, Qt::SolidLine, Qt::FlatCap));
    const qreal c = canvas.width() / 2.0;
    painter.drawLine(QPointF(2.5, c), QPointF(canvas.width() - 2.5, c));
    if (!expanded)
        painter.drawLine(QPointF(c, 2.5), QPointF(c, canvas.height() - 2.5));
}

void scrollArrow(QPainter& painter, const QRectF& cell, ButtonState state, Glyph glyph)
{
    PaintButtonBody(painter, cell.adjusted(0, 0, 0, 0), state, skin::kSky, 3);
    DrawGlyph(painter, glyph, cell.translated(PressOffset(state)), GlyphColour(state));
}

// The body is narrowed by 2 pixels across the direction of travel and keeps its full length along
// it. The grip stays in place when pressed, unlike the arrows' glyphs.
void scrollThumb(QPainter& painter, const QRectF& cell, ButtonState state, bool vertical)
{
    const QRectF body = vertical ? cell.adjusted(2, 0, -2, 0) : cell.adjusted(0, 2, 0, -2);
    PaintButtonBody(painter, body, state, skin::kBlue, 4);
    DrawGlyph(painter, Glyph::Grip, cell, QColor(255, 255, 255, state == ButtonState::Disabled ? 90 : 150));
}

void scrollTrack(QPainter& painter, const QRectF& cell, ButtonState state, bool vertical)
{
    // Disabled falls through to the panel colour here but is replaced by its own grey in the fill
    // below.
    const QColor base = state == ButtonState::Pressed ? skin::kMist : state == ButtonState::Hover
                                                                          ? skin::kLogonBack
                                                                          : skin::kPanel;
    painter.fillRect(cell, state == ButtonState::Disabled ? QColor(0xe1, 0xe4, 0xe8) : base);
    const QRectF line = vertical ? QRectF(cell.left(), cell.top(), 1, cell.height())
                                 : QRectF(cell.left(), cell.top(), cell.width(), 1);
    painter.fillRect(line, skin::kMist.darker(110));
}

} // namespace

void ItemImages(QImage& canvas)
{
    struct Cell {
        Glyph glyph;
        QColor colour;
    };
    // An image's index is its position here, so reordering entries changes which picture an index
    // shows. A new entry also needs the array size, the loop bound and the canvas width raised.
    const Cell cells[11] = {
        {Glyph::Home, skin::kBlue},      {Glyph::Folder, skin::kAmber},  {Glyph::Server, skin::kDeepBlue},
        {Glyph::Download, skin::kSlate}, {Glyph::Gamepad, skin::kTeal},  {Glyph::Table, skin::kGreen},
        {Glyph::Cards, skin::kSky},      {Glyph::Dice, skin::kAmber},    {Glyph::Lock, skin::kSlate},
        {Glyph::Globe, skin::kBlue},     {Glyph::Star, skin::kGold},
    };
    QPainter painter;
    BeginPainting(painter, canvas);
    // Cells are squares of the canvas height, so the width must be eleven times the height.
    const int side = canvas.height();
    for (int i = 0; i < 11; ++i)
        DrawGlyph(painter, cells[i].glyph, QRectF(i * side, 0, side, side), cells[i].colour);
}

void CollapsedButton(QImage& canvas) { expandButton(canvas, false); }
void ExpandedButton(QImage& canvas) { expandButton(canvas, true); }

void HotBadge(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawGlyph(painter, Glyph::Flame, QRectF(0, 0, canvas.width(), canvas.height()), QColor(0xe8, 0x4a, 0x2a));
}

void NewBadge(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    DrawGlyph(painter, Glyph::Star, QRectF(0, 0, canvas.width(), canvas.height()), skin::kAmber);
}

void ScrollBar(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const Glyph arrows[4] = {Glyph::TriangleUp, Glyph::TriangleDown, Glyph::TriangleLeft, Glyph::TriangleRight};
    for (int column = 0; column < kButtonStates; ++column) {
        // The column number becomes the state directly, so the columns follow the order of the
        // enum's values.
        const ButtonState state = ButtonState(column);
        // Rows are 0 to 3 arrows, 4 and 5 thumbs, 6 and 7 tracks, 8 the corner. Row 5 in column 2
        // starts at (32, 80), and the nine rows need a height of 144.
        auto cell = [column](int row) {
            return QRectF(column * kScrollCell, row * kScrollCell, kScrollCell, kScrollCell);
        };
        painter.save();
        for (int row = 0; row < 4; ++row)
            scrollArrow(painter, cell(row), state, arrows[row]);
        scrollThumb(painter, cell(4), state, true);
        scrollThumb(painter, cell(5), state, false);
        scrollTrack(painter, cell(6), state, true);
        scrollTrack(painter, cell(7), state, false);
        // The corner ignores the state and is repeated alike in every column.
        painter.fillRect(cell(8), skin::kPanel);
        DrawGlyph(painter, Glyph::Grip, cell(8), skin::kMist.darker(130));
        painter.restore();
    }
}

} // namespace tree
