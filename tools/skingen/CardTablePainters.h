// What the card tables' pictures share: a stroke alphabet for ranks and
// chip values (no font involved), the card faces and backs and their sheet,
// the rubbing hand, the chips with their buttons and cursors, the segment
// digits, the felt and the dark panels. The bull-hand and small-nine tables
// draw with these, each on its own felt.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "PaintKit.h"
#include "Pictograms.h"
#include "StrokeGlyphs.h"

namespace card_table_skin {

using stroke_glyphs::RankText;

// The table's golds and the panels' ink.
inline const QColor kGold{0xe8, 0xc1, 0x5a};
inline const QColor kGoldDark{0x9a, 0x72, 0x20};
inline const QColor kPanelInk{0x0a, 0x24, 0x1a, 210};
inline const QColor kCream{0xfb, 0xf6, 0xe8};
inline const QColor kWood{0x6b, 0x3a, 0x1c};
inline const QColor kWoodLight{0xa0, 0x62, 0x2e};
// The plain buttons' bodies.
inline const QColor kButtonGold{0xc9, 0x8a, 0x1c};
inline const QColor kButtonRed{0xb8, 0x3a, 0x36};
inline const QColor kButtonBlue{0x2f, 0x6d, 0xb5};
inline const QColor kButtonGreen{0x2f, 0x8a, 0x52};

// Card sheet cells.
constexpr int kCardWidth = 70;
constexpr int kCardHeight = 95;

// Draws text of the stroke alphabet centred on `centre`, each character
// `height` high.
void DrawStrokeText(QPainter& painter, const std::string& text, QPointF centre, qreal height, const QColor& colour,
                    qreal weight);
// Suits: 0 diamond, 1 club, 2 heart, 3 spade (the card byte's colour).
QPainterPath SuitPath(int suit, QPointF c, qreal s);
QColor SuitColour(int suit);
void PaintCardBack(QPainter& painter, const QRectF& cell);
void PaintCardFace(QPainter& painter, const QRectF& cell, int value, int suit);
// The 13 x 5 sheet: four suits of faces, then a row of backs, on `background`.
void CardSheet(QImage& canvas, const QColor& background);
// The hand that covers the cards while they are rubbed open.
void HandPicture(QImage& canvas);

// Chips. Each value has its colour; the rim carries light notches and the
// centre the value in the stroke alphabet.
struct ChipLook {
    int value;
    QColor colour;
    const char* label;
};

inline const std::array<ChipLook, 13> kChips = {{
    {5, QColor(0x8f, 0x99, 0xa6), "5"},        {10, QColor(0x3f, 0x8f, 0xd6), "10"},
    {50, QColor(0x2f, 0xa3, 0x6b), "50"},      {100, QColor(0x1f, 0x5f, 0xb8), "100"},
    {500, QColor(0x8b, 0x4b, 0xb8), "500"},    {1000, QColor(0xd4, 0x8a, 0x1e), "1K"},
    {5000, QColor(0xc8, 0x3c, 0x7a), "5K"},    {10000, QColor(0xc9, 0x2f, 0x2f), "1W"},
    {100000, QColor(0x26, 0x26, 0x2e), "10W"}, {500000, QColor(0x0f, 0x8a, 0x8a), "50W"},
    {1000000, QColor(0xb8, 0x91, 0x1c), "100W"}, {5000000, QColor(0x6b, 0x2a, 0x8a), "500W"},
    {10000000, QColor(0x9c, 0x1b, 0x1b), "1000W"},
}};

void PaintChip(QPainter& painter, QPointF centre, qreal radius, const ChipLook& chip, qreal glow = 0);
// The sprite strip: 13 chips of 30 x 30, in ChipImageTable order.
void ChipSprites(QImage& canvas);

template <int Row>
void ChipButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        ChipLook look = kChips[Row];
        if (state == ButtonState::Disabled)
            look.colour = StateColour(look.colour, state);
        else if (state == ButtonState::Hover)
            look.colour = look.colour.lighter(115);
        const QPointF centre = cell.center() + PressOffset(state);
        PaintChip(painter, centre, cell.height() / 2 - 3, look, state == ButtonState::Hover ? 1.0 : 0.0);
        if (state == ButtonState::Disabled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(40, 40, 40, 90));
            painter.drawEllipse(centre, cell.height() / 2 - 3, cell.height() / 2 - 3);
        }
    });
}

template <int Row>
void ChipCursor(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintChip(painter, QPointF(18, 18), 13, kChips[Row]);
    // The pointer's tip at the hot spot, the top-left corner.
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(9, 3);
    tip.lineTo(3, 9);
    tip.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(tip);
}

// Digits: ten cells side by side, bevelled segment digits.
void DigitStrip(QImage& canvas, const QColor& face, const QColor& edge);
void ScoreNumbers(QImage& canvas);
void MyScoreNumbers(QImage& canvas);

// The felt's three shades, from the middle of the table outwards.
struct FeltShades {
    QColor light;
    QColor mid;
    QColor dark;
};
void Felt(QPainter& painter, const QRectF& box, const FeltShades& shades);
void DarkPanel(QPainter& painter, const QRectF& box, qreal radius = 8);

// The tables' frames, panels, banners and plain buttons.
// A glowing frame that lights one area (or all four); keyed inside.
void AreaFrame(QImage& canvas, const QColor& colour);
// The count-down's plate behind the frame's clock face.
void TimerBack(QImage& canvas);
// Status tips: betting (chips), free time (hourglass), dealing (cards),
// settlement (star), each a badge of 100 x 30. The view copies a cell
// without a key, so the badge sits on the felt's colour.
void StatusTips(QImage& canvas);
void Crown(QPainter& painter, const QRectF& box, const QColor& colour);
void Arrows(QPainter& painter, QPointF centre, qreal radius, const QColor& colour);
// The banker notices at a table's centre (opaque): a dark gold-edged banner
// on the table's felt, with me as banker, a change of banker, or no banker.
void NoticeBanner(QPainter& painter, const QRectF& all, const QColor& felt);
void MeBankerNotice(QImage& canvas, const QColor& felt);
void ChangeBankerNotice(QImage& canvas, const QColor& felt);
void NoBankerNotice(QImage& canvas, const QColor& felt);
// The score board: my line (person) over the banker's line (crown).
void ScoreBoard(QImage& canvas);
// --- Buttons.
void TextlessButton(QImage& canvas, const QColor& base, Glyph glyph, Glyph second = Glyph::Plus, bool pair = false);
void ApplyBanker(QImage& c);
void CancelApply(QImage& c);
void CancelBanker(QImage& c);
void AutoReveal(QImage& c);
void ManualReveal(QImage& c);
void BankButton(QImage& c);
void HistoryLeft(QImage& c);
void HistoryRight(QImage& c);
void ListUp(QImage& c);
void ListDown(QImage& c);
void OkButton(QImage& c);
void CancelButton(QImage& c);
void CloseButton(QImage& c);
void Speaker(QPainter& painter, const QRectF& box, const QColor& colour, bool on);
template <bool On>
void SoundButton(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        PaintButtonBody(painter, body, state, On ? kButtonGreen : kButtonRed, body.height() / 2);
        Speaker(painter, body.adjusted(5, 5, -5, -5).translated(PressOffset(state)), GlyphColour(state), On);
    });
}
// --- The shared dialogs' backgrounds in the game's folder.
void DialogBack(QImage& canvas, Glyph emblem);
void BankDialogBack(QImage& c);
void SettingsDialogBack(QImage& c);
// The program's icon: a crown over two cards.
void ProgramIcon(QImage& canvas);

} // namespace card_table_skin
