/*
 * Paints the main window's borders, bands, logo and button strips, each onto a canvas the caller
 * has sized. Pictures that lie next to each other take their colours from a shared helper:
 * headerBand() for the three top pictures and bandGradient() for the panel head and the button
 * band. The helper paints the background first, and the picture's own details go over it. Title,
 * toolbar and splitter buttons differ mainly in their glyph, so one helper per kind paints all the
 * states.
 */
#include "FramePictures.h"

#include <cmath>

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Palette.h"
#include "Pictograms.h"

namespace frame {

namespace {

// The header band: the same gradient in every top picture, so the corner
// pictures and the stretched middle meet without a seam.
void headerBand(QPainter& painter, int width, int height)
{
    // The colours depend on the row and the height alone, not on the width. Top pictures therefore
    // match row for row only when they are equally tall; a different height in one would move its
    // stops and show a step at the join.
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, skin::kBlue);
    gradient.setColorAt(0.62, skin::kDeepBlue);
    gradient.setColorAt(1, skin::kNavy);
    painter.fillRect(QRectF(0, 0, width, height), gradient);
    painter.fillRect(QRectF(0, 0, width, 1), skin::kSky);
    painter.fillRect(QRectF(0, height - 1, width, 1), skin::kNavy.darker(130));
}

// The band behind the hall and room buttons and beside the panel head.
void bandGradient(QPainter& painter, const QRectF& box)
{
    // The gradient spans the box's full height, so the panel head and the button band agree row
    // for row only at equal heights.
    FillGradient(painter, box, skin::kDeepBlue.lighter(112), skin::kNavy);
}

// Like the other suit helpers, it appends to the caller's path instead of painting, so suits of
// one colour can share a single fill. The size s is half the height: the tip is at c.y - s and the
// stem ends at c.y + s.
void suitSpade(QPainterPath& path, QPointF c, qreal s)
{
    QPainterPath shape;
    shape.moveTo(c.x(), c.y() - s);
    shape.cubicTo(c.x() + s * 1.2, c.y() - s * 0.1, c.x() + s * 0.9, c.y() + s * 0.9, c.x(), c.y() + s * 0.35);
    shape.cubicTo(c.x() - s * 0.9, c.y() + s * 0.9, c.x() - s * 1.2, c.y() - s * 0.1, c.x(), c.y() - s);
    shape.addRect(QRectF(c.x() - s * 0.12, c.y() + s * 0.2, s * 0.24, s * 0.8));
    path.addPath(shape);
}

void suitDiamond(QPainterPath& path, QPointF c, qreal s)
{
    // s is the half-height and 0.75 s the half-width. addPolygon leaves the outline open after the
    // fourth corner, and closeSubpath joins it to the first.
    path.addPolygon(QPolygonF({{c.x(), c.y() - s}, {c.x() + s * 0.75, c.y()}, {c.x(), c.y() + s}, {c.x() - s * 0.75, c.y()}}));
    path.closeSubpath();
}

void suitClub(QPainterPath& path, QPointF c, qreal s)
{
    const qreal r = s * 0.42;
    path.addEllipse(QPointF(c.x(), c.y() - s * 0.45), r, r);
    path.addEllipse(QPointF(c.x() - s * 0.48, c.y() + s * 0.2), r, r);
    path.addEllipse(QPointF(c.x() + s * 0.48, c.y() + s * 0.2), r, r);
    path.addRect(QRectF(c.x() - s * 0.12, c.y(), s * 0.24, s));
}

void suitHeart(QPainterPath& path, QPointF c, qreal s)
{
    QPainterPath heart;
    heart.moveTo(c.x(), c.y() + s);
    heart.cubicTo(c.x() - s * 1.3, c.y() + s * 0.1, c.x() - s * 0.9, c.y() - s * 1.1, c.x(), c.y() - s * 0.4);
    heart.cubicTo(c.x() + s * 0.9, c.y() - s * 1.1, c.x() + s * 1.3, c.y() + s * 0.1, c.x(), c.y() + s);
    path.addPath(heart);
}

// The suite's emblem: a gold ring around a blue disc with the four suits.
void emblem(QPainter& painter, const QRectF& box)
{
    const QPointF centre = box.center();
    // One pixel is kept free around the ring for its smooth edge. The 72-pixel box of the logo
    // gives radius 35, a blue disc of 29.4 and so a visible gold ring about 5.6 pixels wide.
    const qreal radius = std::min(box.width(), box.height()) / 2 - 1;
    QRadialGradient ring(centre, radius);
    // Inside 0.8 of the radius the ring's colour is constant, and the disc hides everything up to
    // 0.84, so the shading lies almost wholly in the visible gold.
    ring.setColorAt(0.8, skin::kGold.lighter(125));
    ring.setColorAt(1, skin::kGold.darker(135));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ring);
    painter.drawEllipse(centre, radius, radius);
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    disc.setColorAt(0, skin::kSky);
    disc.setColorAt(1, skin::kNavy);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius * 0.84, radius * 0.84);
    // The suits sit on the disc's diagonals. For radius 35 their half-height is 7 and their
    // centres lie 13.3 pixels from the middle both across and down.
    const qreal s = radius * 0.2;
    const qreal d = radius * 0.38;
    // Spade and club share one path and heart and diamond the other, so two fills in two colours
    // paint all four.
    QPainterPath dark;
    suitSpade(dark, centre + QPointF(-d, -d), s);
    suitClub(dark, centre + QPointF(d, d), s);
    QPainterPath red;
    suitHeart(red, centre + QPointF(d, -d), s);
    suitDiamond(red, centre + QPointF(-d, d), s);
    painter.setBrush(skin::kGlyph);
    painter.drawPath(dark);
    painter.setBrush(QColor(0xf2, 0x6b, 0x5b));
    painter.drawPath(red);
}

void toolbarButton(QImage& canvas, Glyph glyph)
{
    PaintGhostButtons(canvas, skin::kGlyph, QColor(255, 255, 255, 60), glyph, 0.58);
}

void titleButton(QImage& canvas, Glyph glyph, const QColor& hover)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        // Normal and disabled buttons get no plate, so the header band behind them shows through
        // and only the glyph is drawn.
        if (state == ButtonState::Hover || state == ButtonState::Pressed) {
            painter.setPen(Qt::NoPen);
            // darker() lowers the brightness but keeps the alpha, so a translucent white hover
            // plate stays translucent when pressed.
            painter.setBrush(state == ButtonState::Hover ? hover : hover.darker(125));
            painter.drawRoundedRect(cell.adjusted(1, 1, -1, -1), 4, 4);
        }
        QRectF box(0, 0, cell.height() * 0.8, cell.height() * 0.8);
        box.moveCenter(cell.center() + PressOffset(state));
        DrawGlyph(painter, glyph, box, state == ButtonState::Disabled ? skin::kDisabled : skin::kGlyph);
    });
}

void splitterBar(QImage& canvas, bool vertical)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The shading runs across the bar's thickness, never along its length: left to right for a
    // vertical bar, top to bottom for a horizontal one. Both edges come out dark with a light
    // ridge between them.
    const int across = vertical ? canvas.width() : canvas.height();
    QLinearGradient gradient(0, 0, vertical ? across : 0, vertical ? 0 : across);
    gradient.setColorAt(0, skin::kNavy);
    gradient.setColorAt(0.3, skin::kMist);
    gradient.setColorAt(0.7, skin::kMist.darker(108));
    gradient.setColorAt(1, skin::kNavy);
    painter.fillRect(canvas.rect(), gradient);
}

void splitButton(QImage& canvas, Glyph arrow)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        // A corner radius of nearly half the width rounds the ends of the narrow button into half
        // circles.
        PaintButtonBody(painter, cell.adjusted(0, 0, 0, 0), state, skin::kBlue, cell.width() / 2 - 0.5);
        QRectF box(0, 0, cell.width() + 2, cell.width() + 2);
        box.moveCenter(cell.center() + PressOffset(state));
        DrawGlyph(painter, arrow, box, GlyphColour(state));
    });
}

} // namespace

void TopLeft(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    headerBand(painter, canvas.width(), canvas.height());
    // A soft light behind the logo fades into the band.
    QRadialGradient glow(QPointF(60, 40), 150);
    glow.setColorAt(0, QColor(255, 255, 255, 46));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    // The glow leaves out the first and last rows, which hold headerBand()'s edge lines; tinting
    // them would break those lines at the join with TopMiddle. The glow reaches zero 150 pixels
    // from (60, 40), so along row 40 it is gone by x 210.
    painter.fillRect(QRectF(0, 1, canvas.width(), canvas.height() - 2), glow);
}

void TopMiddle(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    headerBand(painter, canvas.width(), canvas.height());
}

void TopRight(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    headerBand(painter, canvas.width(), canvas.height());
    // The plate under the title buttons, which sit 109 to 8 pixels from the right.
    const QRectF plate(canvas.width() - 114, -6, 110, 38);
    // The plate starts 6 pixels above the picture, which cuts off its upper rounded corners, so it
    // seems to hang from the window's top edge down to row 32. It reaches 5 pixels past the
    // buttons on the left and 4 on the right.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.setBrush(QColor(0, 0, 0, 50));
    painter.drawRoundedRect(plate, 8, 8);
}

void LeftBorder(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), skin::kDeepBlue);
    // The outer edge gets the darkest line and the inner edge a milder one. Both are one pixel
    // wide whatever the canvas width.
    painter.fillRect(QRectF(0, 0, 1, canvas.height()), skin::kNavy.darker(130));
    painter.fillRect(QRectF(canvas.width() - 1, 0, 1, canvas.height()), skin::kNavy);
}

void RightBorder(QImage& canvas)
{
    // The frame draws this picture stretched far wider than itself, so it
    // is one colour across.
    canvas.fill(skin::kDeepBlue);
}

void ButtonBand(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    bandGradient(painter, canvas.rect());
}

void PanelHead(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    bandGradient(painter, canvas.rect());
    // The face is drawn at (24, 30) here, 40 pixels square: a ring around it.
    const QPointF faceCentre(44, 50);
    painter.setPen(QPen(skin::kGold, 2));
    painter.setBrush(QColor(0, 0, 0, 60));
    // The 48-pixel square leaves 4 pixels around the face on each side. The pen is 2 wide and
    // centred on the outline, so 3 of them stay clear between gold and face.
    painter.drawRoundedRect(QRectF(faceCentre.x() - 24, faceCentre.y() - 24, 48, 48), 6, 6);
    // The information lines are drawn in white from x 163, at 28-pixel steps
    // from y 40; the block holds the four lines and a coin count of nine
    // digits.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    painter.drawRoundedRect(QRectF(154, 32, 142, 114), 6, 6);
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    // The text lines start at 40, 68, 96 and 124, so each rule lies 22 pixels below the start of
    // one line and 6 above the next. These rows must move together with the text.
    for (int y : {62, 90, 118})
        painter.drawLine(QPointF(160, y + 0.5), QPointF(290, y + 0.5));
    painter.fillRect(QRectF(0, canvas.height() - 1, canvas.width(), 1), skin::kNavy.darker(130));
}

void Logo(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    emblem(painter, QRectF(10, 8, 72, 72));
    // Three suit-coloured bars beside the emblem stand for the hall's games.
    const QColor bars[3] = {skin::kGold, skin::kGlyph, QColor(0xf2, 0x6b, 0x5b)};
    for (int i = 0; i < 3; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(bars[i]);
        // The bars shorten by 30 each, to 120, 90 and 60 pixels, and span rows 26 to 61, which
        // centres them on the emblem's middle at row 44 to within half a pixel.
        painter.drawRoundedRect(QRectF(94, 26 + i * 14, 120 - i * 30, 7), 3.5, 3.5);
    }
}

void AppIcon(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The emblem scales with the canvas: at 32 pixels the ring's radius is 15 and a suit is only 6
    // pixels tall.
    emblem(painter, QRectF(0, 0, canvas.width(), canvas.height()));
}

void MinimiseButton(QImage& canvas) { titleButton(canvas, Glyph::Minus, QColor(255, 255, 255, 70)); }
void MaximiseButton(QImage& canvas) { titleButton(canvas, Glyph::Maximise, QColor(255, 255, 255, 70)); }
void RestoreButton(QImage& canvas) { titleButton(canvas, Glyph::Restore, QColor(255, 255, 255, 70)); }
// Red is opaque, unlike the translucent white of the other title buttons, so this plate hides the
// band behind it.
void CloseButton(QImage& canvas) { titleButton(canvas, Glyph::Cross, skin::kRed); }
void ColourButton(QImage& canvas) { titleButton(canvas, Glyph::Palette, QColor(255, 255, 255, 70)); }

void ToolbarHome(QImage& canvas) { toolbarButton(canvas, Glyph::Home); }
void ToolbarNews(QImage& canvas) { toolbarButton(canvas, Glyph::News); }
void ToolbarBank(QImage& canvas) { toolbarButton(canvas, Glyph::Bank); }
void ToolbarPay(QImage& canvas) { toolbarButton(canvas, Glyph::Pay); }
void ToolbarService(QImage& canvas) { toolbarButton(canvas, Glyph::Service); }
void ToolbarFriends(QImage& canvas) { toolbarButton(canvas, Glyph::Friends); }

void TabButton(QImage& canvas) { PaintTabButtons(canvas); }
void SwitchAccountButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kSky, Glyph::Switch, 0.7); }
void OptionsButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kSky, Glyph::Gear, 0.7); }
void CopyIdButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kTeal, Glyph::Copy, 0.75); }

void SplitterVertical(QImage& canvas) { splitterBar(canvas, true); }
void SplitterHorizontal(QImage& canvas) { splitterBar(canvas, false); }
void SplitButtonLeft(QImage& canvas) { splitButton(canvas, Glyph::TriangleLeft); }
void SplitButtonRight(QImage& canvas) { splitButton(canvas, Glyph::TriangleRight); }

} // namespace frame
