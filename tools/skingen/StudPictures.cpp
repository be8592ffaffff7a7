/*
 * Paints the stud table's pictures and lists them for the generator. Pictures() at the end ties
 * each output path to a size, a format, a transparency mode, a colour and one of the painting
 * functions above it, which take nothing but the canvas. The painters work with fixed pixel
 * offsets in most places, so a size in that list and the numbers in its painter belong together.
 * Cards, buttons and locks go through shared helpers that paint one cell, while the sheet
 * functions place the cells. Painters that need a ground of their own fill the canvas before they
 * open the painter; the others draw on the canvas as they receive it.
 */
#include "StudPictures.h"

#include <array>
#include <string>
#include <vector>

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include "PaintKit.h"
#include "StrokeGlyphs.h"

namespace stud_skin {

namespace {

using stroke_glyphs::RankText;

// The same red, green and blue as kFelt, here as an integer for the list in Pictures(). A change
// of the cloth's colour has to be made in both.
constexpr unsigned kMatteFelt = 0x1b4f7a;
const QColor kFelt{0x1b, 0x4f, 0x7a};
const QColor kFeltLight{0x2b, 0x6f, 0xa4};
const QColor kFeltDark{0x0d, 0x2a, 0x45};
const QColor kRail{0x5a, 0x2e, 0x16};
const QColor kRailLight{0x8e, 0x52, 0x2a};
const QColor kGold{0xe8, 0xc1, 0x5a};
const QColor kGoldDark{0x9a, 0x72, 0x20};
const QColor kInk{0x0a, 0x18, 0x28, 215};
const QColor kCream{0xfb, 0xf6, 0xe8};

constexpr int kTableWidth = 784;
constexpr int kTableHeight = 738;
constexpr int kCardWidth = 70;
constexpr int kCardHeight = 95;

// Fixes this table's letter spacing: with glyphs 4 units wide, an advance of 5.6 leaves the gap of
// 1.6 that is passed along for the centring.
void DrawStrokeText(QPainter& painter, const std::string& text, QPointF centre, qreal height, const QColor& colour,
                    qreal weight)
{
    stroke_glyphs::DrawStrokeText(painter, text, centre, height, colour, weight, {5.6, 1.6});
}

// Fixes this table's heart and spade; the ten numbers follow the field order of SuitProportions,
// so reordering that struct would silently change the shapes.
QPainterPath SuitPath(int suit, QPointF c, qreal s)
{
    return stroke_glyphs::SuitPath(suit, c, s, {0, 0.7, -1.05, -0.1, 0.7, 0.95, 0.4, 0.3, 0.85, 0.15});
}

// The even suits are diamond (0) and heart (2), in red; the odd ones are club and spade, in near
// black.
QColor SuitColour(int suit)
{
    return suit % 2 == 0 ? QColor(0xc8, 0x1e, 0x2a) : QColor(0x1c, 0x1c, 0x24);
}

// Paints one cell in absolute sheet coordinates, with every offset taken from the cell's top left.
// The offsets suit a cell of 70 x 95 and do not scale with it.
void PaintCardFace(QPainter& painter, const QRectF& cell, int value, int suit)
{
    // One pixel is left free on each side, so the outline does not run into the neighbouring card
    // of the sheet.
    const QRectF card = cell.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x55, 0x55, 0x60), 1));
    painter.setBrush(kCream);
    painter.drawRoundedRect(card, 6, 6);
    const QColor ink = SuitColour(suit);
    // The corner the row leaves uncovered: rank and a small suit.
    DrawStrokeText(painter, RankText(value), cell.topLeft() + QPointF(11, 13), 12, ink, 1.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawPath(SuitPath(suit, cell.topLeft() + QPointF(11, 31), 5));
    // Jack, queen and king get a framed panel with a large rank and a suit below it. The panel
    // starts at 24 from the left, clear of the widest corner text: "10" at height 12 is 19.2 wide
    // around 11 and so ends at 20.6.
    if (value > 10) {
        painter.setPen(QPen(kGoldDark, 1.4));
        painter.setBrush(QColor(0xf6, 0xe2, 0xa8));
        painter.drawRoundedRect(QRectF(cell.left() + 24, cell.top() + 18, 38, 62), 4, 4);
        DrawStrokeText(painter, RankText(value), QPointF(cell.left() + 43, cell.top() + 40), 20, ink, 2.6);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(SuitPath(suit, QPointF(cell.left() + 43, cell.top() + 64), 8));
    } else {
        // Pen and brush are still those set for the small corner suit. The ace's single suit is
        // larger than that of 2 to 10, which show one suit and not a count of pips.
        painter.drawPath(SuitPath(suit, QPointF(cell.left() + 43, cell.top() + 52), value == 1 ? 17 : 13));
    }
}

void PaintCardBack(QPainter& painter, const QRectF& cell)
{
    const QRectF card = cell.adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x30), 1));
    painter.setBrush(kCream);
    painter.drawRoundedRect(card, 6, 6);
    const QRectF inner = card.adjusted(4, 4, -4, -4);
    QLinearGradient gradient(inner.topLeft(), inner.bottomRight());
    gradient.setColorAt(0, QColor(0x9c, 0x1b, 0x2b));
    gradient.setColorAt(1, QColor(0x5e, 0x0d, 0x18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(inner, 4, 4);
    painter.save();
    // The diagonals below start and end outside the inner panel; without the clip they would cross
    // the cream border and reach the neighbouring back.
    painter.setClipRect(inner);
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // Each line moves sideways by the panel's full height, which makes it 45 degrees. Starting one
    // height left of the panel lets the first lines reach its lower left corner: for a 70 x 95
    // cell the panel is 60 x 85, so x starts 85 before its left edge.
    for (qreal x = inner.left() - inner.height(); x < inner.right(); x += 7) {
        painter.drawLine(QPointF(x, inner.top()), QPointF(x + inner.height(), inner.bottom()));
        painter.drawLine(QPointF(x + inner.height(), inner.top()), QPointF(x, inner.bottom()));
    }
    // Drops the clip before the medallion and before the next card is painted.
    painter.restore();
    painter.setPen(QPen(kGold, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(inner.center(), 12, 12);
}

// --- The table's pictures.
void ViewFill(QImage& canvas)
{
    // The diagonals lie 8 pixels apart, so with sides that are multiples of 8, like the 256 x 256
    // in Pictures(), the pattern continues unbroken when copies are laid edge to edge.
    canvas.fill(kFeltDark);
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.setPen(QPen(QColor(255, 255, 255, 10), 1));
    for (int k = -canvas.height(); k < canvas.width(); k += 8)
        painter.drawLine(QPointF(k, 0), QPointF(k + canvas.height(), canvas.height()));
}

void TableBackground(QImage& canvas)
{
    canvas.fill(kFeltDark);
    QPainter painter;
    BeginPainting(painter, canvas);
    // The rail is 748 x 588, leaving 70 pixels above it and 80 below. Its corner radius is half
    // its height, which makes both ends half circles.
    const QRectF rail(18, 70, kTableWidth - 36, kTableHeight - 150);
    QLinearGradient wood(rail.topLeft(), rail.bottomLeft());
    wood.setColorAt(0, kRailLight);
    wood.setColorAt(1, kRail);
    painter.setPen(QPen(kRail.darker(140), 2));
    painter.setBrush(wood);
    painter.drawRoundedRect(rail, rail.height() / 2, rail.height() / 2);
    const QRectF felt = rail.adjusted(22, 22, -22, -22);
    // The gradient's radius is 0.6 of the felt's width, 422.4 for a width of 704. The felt ends
    // 352 from the centre, so the cloth darkens towards kFelt but does not quite reach it at the
    // edge.
    QRadialGradient cloth(felt.center(), felt.width() * 0.6);
    cloth.setColorAt(0, kFeltLight);
    cloth.setColorAt(1, kFelt);
    painter.setPen(QPen(kGoldDark, 2));
    painter.setBrush(cloth);
    painter.drawRoundedRect(felt, felt.height() / 2, felt.height() / 2);
    // A gold line around the pot, where the chips gather.
    painter.setPen(QPen(QColor(0xe8, 0xc1, 0x5a, 140), 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Centred on the whole picture (392, 369) and not on the felt, whose centre is at y 364
    // because the rail's margins differ.
    painter.drawEllipse(QPointF(kTableWidth / 2, kTableHeight / 2), 150, 120);
    DrawStrokeText(painter, "STUD", QPointF(kTableWidth / 2, kTableHeight / 2 - 8), 22, QColor(255, 255, 255, 50), 3);
}

void TitlePanel(QImage& canvas)
{
    canvas.fill(Qt::transparent);
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintPanel(painter, QRectF(0.5, 0.5, canvas.width() - 1, canvas.height() - 1), 8, QColor(0x12, 0x2a, 0x44),
               QColor(0x08, 0x16, 0x26), kGoldDark);
    const char* labels[3] = {"MAX", "ANTE", "POT"};
    // Label and value box share a row pitch of 19: the box starts at 8 and is 16 high, so its
    // middle is 16, the label's centre. The third box ends at 62, within the picture's 66. A
    // fourth row would need a taller picture.
    for (int line = 0; line < 3; ++line) {
        DrawStrokeText(painter, labels[line], QPointF(40, 16 + 19 * line), 9, kGold, 1.4);
        painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
        painter.setBrush(QColor(0, 0, 0, 90));
        painter.drawRoundedRect(QRectF(78, 8 + 19 * line, 64, 16), 3, 3);
    }
}

void ChipTray(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintPanel(painter, QRectF(1, 1, canvas.width() - 2, canvas.height() - 2), 12, QColor(0x10, 0x24, 0x3a, 230),
               QColor(0x06, 0x12, 0x20, 230), kGoldDark);
}

void HistoryPanel(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintPanel(painter, QRectF(1, 1, canvas.width() - 2, canvas.height() - 2), 6, QColor(0x12, 0x2a, 0x44),
               QColor(0x08, 0x16, 0x26), kGoldDark);
    painter.setPen(QPen(QColor(255, 255, 255, 35), 1));
    // Three lines at 22, 42 and 62 divide the height of 84 into four rows of 20 inside a 2 pixel
    // margin; the line at x 92 splits them into two columns.
    for (int k = 1; k < 4; ++k)
        painter.drawLine(QPointF(6, 2 + 20 * k), QPointF(canvas.width() - 6, 2 + 20 * k));
    painter.drawLine(QPointF(92, 4), QPointF(92, canvas.height() - 4));
}

// The chips of the stacks: 500, 100, 50, 10, 5, 1, each a cell of 48 x 41
// seen slightly from above, so a pile of them stands up.
void ChipSheet(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const std::array<QColor, 6> colours = {QColor(0x8b, 0x4b, 0xb8), QColor(0x1f, 0x5f, 0xb8), QColor(0x2f, 0xa3, 0x6b),
                                           QColor(0xc9, 0x2f, 0x2f), QColor(0xd4, 0x8a, 0x1e), QColor(0x8f, 0x99, 0xa6)};
    for (int cell = 0; cell < 6; ++cell) {
        // The chip's face is 42 x 26 around (24, 22). With the edge drawn 4 lower it covers 9 to
        // 39 in height and 3 to 45 in width, so a chip stays inside its cell.
        const QPointF centre(cell * 48 + 24, 22);
        const QColor colour = colours[std::size_t(cell)];
        painter.setPen(QPen(colour.darker(170), 1));
        painter.setBrush(colour.darker(140));
        // The darker ellipse comes first and the face then covers all but its lower rim, which is
        // left showing as the chip's thickness. The order of the ellipses below matters for the
        // same reason.
        painter.drawEllipse(centre + QPointF(0, 4), 21, 13);
        painter.setBrush(colour);
        painter.drawEllipse(centre, 21, 13);
        painter.setPen(QPen(Qt::white, 3, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 17, 10);
        painter.setPen(QPen(colour.lighter(150), 1));
        painter.setBrush(colour.lighter(115));
        painter.drawEllipse(centre, 11, 6.5);
    }
}

void Banner(QImage& canvas)
{
    canvas.fill(Qt::transparent);
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box(6, 16, canvas.width() - 12, canvas.height() - 32);
    QLinearGradient band(box.topLeft(), box.bottomLeft());
    band.setColorAt(0, QColor(0xd8, 0x2a, 0x2a, 235));
    band.setColorAt(1, QColor(0x7a, 0x0c, 0x0c, 235));
    painter.setPen(QPen(kGold, 3));
    painter.setBrush(band);
    painter.drawRoundedRect(box, 18, 18);
    for (int k = 0; k < 12; ++k) {
        // Twelve dots have eleven gaps, hence the division by 11. For a box 348 wide they run from
        // 30 to 330, ending 24 inside both edges.
        const qreal x = box.left() + 24 + k * (box.width() - 48) / 11;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 230, 150, 170));
        painter.drawEllipse(QPointF(x, box.top() + 10), 2.5, 2.5);
        painter.drawEllipse(QPointF(x, box.bottom() - 10), 2.5, 2.5);
    }
    // The shadow is the same text moved by 2 pixels and must be drawn before the gold letters. At
    // height 30 the ten characters take 280 - 8 = 272 pixels, which fits the box of 348.
    DrawStrokeText(painter, "SHOW HAND!", box.center() + QPointF(2, 2), 30, QColor(0, 0, 0, 120), 5);
    DrawStrokeText(painter, "SHOW HAND!", box.center(), 30, QColor(0xff, 0xe0, 0x80), 5);
}

void CardFaces(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The column is the value less one and the row is the suit, so the queen of hearts (12, 2)
    // lies at x 770, y 190. Code that cuts cards out of the sheet depends on this order.
    for (int suit = 0; suit < 4; ++suit)
        for (int value = 1; value <= 13; ++value)
            PaintCardFace(painter, QRectF((value - 1) * kCardWidth, suit * kCardHeight, kCardWidth, kCardHeight), value,
                          suit);
}

// Three backs side by side; the rows and the flying card use the first.
void CardBacks(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    for (int k = 0; k < 3; ++k)
        PaintCardBack(painter, QRectF(k * kCardWidth, 0, kCardWidth, kCardHeight));
}

// --- Buttons: four states side by side.
void LabelButton(QImage& canvas, const QColor& base, const std::string& label)
{
    // The body is painted for each state's cell, and the label takes its shift and colour from the
    // same state so that both change together. An empty label leaves the body alone. The text
    // height follows the cell: 14.28 in a cell 34 high, where "ALL IN" is about 76 wide and fits
    // the 110 of its cell.
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        PaintButtonBody(painter, cell.adjusted(1, 1, -1, -1), state, base, 8);
        if (!label.empty())
            DrawStrokeText(painter, label, cell.center() + PressOffset(state), cell.height() * 0.42,
                           GlyphColour(state), 2.2);
    });
}

void StartButton(QImage& canvas) { LabelButton(canvas, QColor(0x2f, 0x9a, 0x5a), "START"); }
void LeaveButton(QImage& canvas) { LabelButton(canvas, QColor(0x8a, 0x4b, 0x30), "EXIT"); }
void FollowButton(QImage& canvas) { LabelButton(canvas, QColor(0x2f, 0x6d, 0xb5), "CALL"); }
void FoldButton(QImage& canvas) { LabelButton(canvas, QColor(0x70, 0x70, 0x78), "FOLD"); }
// The raise buttons carry their amounts as captions, so their picture is bare.
void RaiseButton(QImage& canvas) { LabelButton(canvas, QColor(0xc8, 0x8a, 0x1e), ""); }
void ShowHandButton(QImage& canvas) { LabelButton(canvas, QColor(0xb8, 0x2a, 0x2a), "ALL IN"); }
// The dialog's buttons keep their captions ("确定", "取消"), so their pictures are bare.
void OkButton(QImage& canvas) { LabelButton(canvas, QColor(0x2f, 0x9a, 0x5a), ""); }
void CancelButton(QImage& canvas) { LabelButton(canvas, QColor(0x70, 0x70, 0x78), ""); }

// Draws both padlocks from one set of offsets around the cell's centre; the flag changes only the
// body's colour and the length of the shackle's right leg.
void LockPicture(QImage& canvas, bool locked)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        PaintButtonBody(painter, cell.adjusted(1, 1, -1, -1), state, locked ? QColor(0xb8, 0x2a, 0x2a)
                                                                            : QColor(0x2f, 0x6d, 0xb5), 6);
        const QPointF c = cell.center() + PressOffset(state);
        painter.setPen(QPen(GlyphColour(state), 2.2));
        painter.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        shackle.moveTo(c + QPointF(-5, -1));
        shackle.lineTo(c + QPointF(-5, -6));
        // Qt measures angles counter-clockwise from three o'clock, so starting at 180 with a sweep
        // of -180 goes from the left leg's end over the top to the right side.
        shackle.arcTo(QRectF(c.x() - 5, c.y() - 11, 10, 10), 180, -180);
        // The lock's body starts at -2. A closed shackle's leg ends at -1, under the body that is
        // painted after it; an open one's ends at -3, above it.
        shackle.lineTo(c + QPointF(5, locked ? -1 : -3));
        painter.drawPath(shackle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(GlyphColour(state));
        painter.drawRoundedRect(QRectF(c.x() - 8, c.y() - 2, 16, 11), 2, 2);
    });
}

void LockButton(QImage& canvas) { LockPicture(canvas, true); }
void UnlockButton(QImage& canvas) { LockPicture(canvas, false); }

// --- Program resources.
void ProgramIcon(QImage& canvas)
{
    canvas.fill(Qt::transparent);
    QPainter painter;
    BeginPainting(painter, canvas);
    // Everything below is laid out on a 32 x 32 grid and scaled by the width alone, so the canvas
    // has to be square.
    const qreal s = canvas.width() / 32.0;
    painter.scale(s, s);
    for (int k = 0; k < 3; ++k) {
        // Each card starts again from the unrotated grid; without the save and restore the turns
        // would add up. The pivot (16, 22) lies just below the cards' lower edge, and the angles
        // are -20, 0 and 20 degrees.
        painter.save();
        painter.translate(16, 22);
        painter.rotate(-20 + 20 * k);
        painter.setPen(QPen(QColor(0x33, 0x33, 0x44), 1));
        painter.setBrush(kCream);
        painter.drawRoundedRect(QRectF(-6, -18, 12, 17), 2, 2);
        painter.setPen(Qt::NoPen);
        // k + 1 picks club, heart and spade; the diamond does not appear.
        painter.setBrush(SuitColour(k + 1));
        painter.drawPath(SuitPath(k + 1, QPointF(0, -11), 3.5));
        painter.restore();
    }
    painter.setPen(QPen(kGoldDark, 1));
    painter.setBrush(kGold);
    painter.drawEllipse(QPointF(25, 26), 5, 3);
    painter.drawEllipse(QPointF(25, 23.5), 5, 3);
}

void GameLogo(QImage& canvas)
{
    // The same drawing as the icon; only the format, transparency and colour in the list differ.
    ProgramIcon(canvas);
}

// The peek cursor: a pointing hand, its fingertip at the top-left hot spot.
void PeekCursor(QImage& canvas)
{
    canvas.fill(Qt::transparent);
    QPainter painter;
    BeginPainting(painter, canvas);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(1, 0, 6, 16), 3, 3);
    hand.addRoundedRect(QRectF(1, 10, 18, 14), 5, 5);
    hand.addRoundedRect(QRectF(7, 7, 5, 9), 2.5, 2.5);
    hand.addRoundedRect(QRectF(12, 8, 5, 8), 2.5, 2.5);
    // The fingers overlap the palm. With the winding rule simplified() merges them into one
    // outline, so the black pen does not draw edges inside the hand.
    hand.setFillRule(Qt::WindingFill);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPath(hand.simplified());
}

constexpr OutputRoot kFolder = OutputRoot::ProgramFolder;
constexpr OutputRoot kResource = OutputRoot::Resources;
constexpr PictureFormat kPng = PictureFormat::Png;
constexpr PictureFormat kBmp = PictureFormat::Bmp24;
constexpr PictureFormat kIco = PictureFormat::Icon;
constexpr Transparency kOpaque = Transparency::Opaque;
constexpr Transparency kKey = Transparency::MagentaKey;
constexpr Transparency kAlpha = Transparency::Alpha;

// A button picture's full width from the width of one state's cell: strip(110) is 440.
constexpr int strip(int cellWidth) { return 4 * cellWidth; }

} // namespace

// Paths under the game's skin folder "Skin/stud14/"; the cards under the
// common skin folder "Skin/Poker/"; the icon, the logo and the cursor are
// resources of studpoker.
std::vector<SkinPicture> Pictures()
{
    // Each row gives root, path, width, height, format, transparency, colour and painter. Sheet
    // sizes follow from their cells, as with the card faces at 13 * 70 by 4 * 95, so cell sizes
    // must change in the painter and here together. The title panel's 0x0d2a45 is kFeltDark, the
    // colour TableBackground() puts around the rail.
    return {
        {kFolder, "Skin/stud14/VIEW_FILL.png", 256, 256, kPng, kOpaque, kMatteFelt, ViewFill},
        {kFolder, "Skin/stud14/background.PNG", kTableWidth, kTableHeight, kPng, kOpaque, kMatteFelt, TableBackground},
        {kFolder, "Skin/stud14/TITLE.PNG", 150, 66, kPng, kOpaque, 0x0d2a45, TitlePanel},
        {kFolder, "Skin/stud14/BtnBackground.PNG", 260, 124, kPng, kKey, kMatteFelt, ChipTray},
        {kFolder, "Skin/stud14/table_score.png", 190, 84, kPng, kKey, kMatteFelt, HistoryPanel},
        {kFolder, "Skin/stud14/studpoker.PNG", 360, 120, kPng, kAlpha, 0, Banner},
        {kFolder, "Skin/stud14/GOLD.PNG", 6 * 48, 41, kPng, kKey, kMatteFelt, ChipSheet},
        {kFolder, "Skin/stud14/btn_start.png", strip(90), 34, kPng, kAlpha, 0, StartButton},
        {kFolder, "Skin/stud14/btn_leave.png", strip(90), 34, kPng, kAlpha, 0, LeaveButton},
        {kFolder, "Skin/stud14/btn_follow.bmp", strip(110), 34, kBmp, kKey, kMatteFelt, FollowButton},
        {kFolder, "Skin/stud14/btn_giveup.bmp", strip(110), 34, kBmp, kKey, kMatteFelt, FoldButton},
        {kFolder, "Skin/stud14/btn_Chips.bmp", strip(110), 34, kBmp, kKey, kMatteFelt, RaiseButton},
        {kFolder, "Skin/stud14/btn_studpoker.bmp", strip(110), 34, kBmp, kKey, kMatteFelt, ShowHandButton},
        {kFolder, "Skin/stud14/TableLock.bmp", strip(28), 28, kBmp, kKey, kMatteFelt, LockButton},
        {kFolder, "Skin/stud14/TableUnLock.bmp", strip(28), 28, kBmp, kKey, kMatteFelt, UnlockButton},
        {kFolder, "Skin/stud14/ok.bmp", strip(70), 22, kBmp, kKey, 0x462921, OkButton},
        {kFolder, "Skin/stud14/cancel.bmp", strip(70), 22, kBmp, kKey, 0x462921, CancelButton},
        {kFolder, "Skin/Poker/Game_Card.PNG", 13 * kCardWidth, 4 * kCardHeight, kPng, kKey, kMatteFelt, CardFaces},
        {kFolder, "Skin/Poker/Game_Card_BACK.PNG", 3 * kCardWidth, kCardHeight, kPng, kKey, kMatteFelt, CardBacks},
        {kResource, "studpoker/icon_128.ico", 32, 32, kIco, kAlpha, 0, ProgramIcon},
        {kResource, "studpoker/cursor_133.ico", 32, 32, kIco, kAlpha, 0, PeekCursor},
        {kResource, "studpoker/bitmap_GAME_LOGO.bmp", 32, 32, kBmp, kKey, 0xffffff, GameLogo},
    };
}

} // namespace stud_skin
