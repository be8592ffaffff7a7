/*
 * Draws players' faces and small icons as strips of equal cells, where a cell's position in the
 * strip is its index. portrait() is the shared smooth head-and-shoulders picture, used by the boy
 * and girl faces and inside each rank ring. The built-in faces are drawn separately from
 * hard-edged shapes, because blended edge pixels would add colours. The companion strips only
 * place glyphs from a table, so the order of a table is the order of the icons.
 */
#include "FacePictures.h"

#include <cmath>

#include <QImage>
#include <QPainterPath>
#include <QRadialGradient>

#include "PaintKit.h"
#include "Palette.h"
#include "Pictograms.h"

namespace faces {

namespace {

// A head-and-shoulders portrait on a disc, filling the box.
void portrait(QPainter& painter, const QRectF& box, const QColor& disc, const QColor& hair, bool longHair)
{
    // Each measurement below is a fraction of r, so the portrait scales with its box; in RankFaces
    // the box is 32 pixels, r is 16 and the head is about 11.5 by 12.8 pixels. A box that is not
    // square gets a disc as wide as its shorter side.
    const QPointF c = box.center();
    const qreal r = std::min(box.width(), box.height()) / 2;
    QRadialGradient background(c - QPointF(r * 0.3, r * 0.4), r * 1.3);
    background.setColorAt(0, disc.lighter(135));
    background.setColorAt(1, disc.darker(110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawEllipse(c, r, r);
    // The clip to the disc must not outlast the portrait: RankFaces goes on with the same painter
    // and draws stars and further cells outside this disc. IntersectClip also keeps any clip the
    // caller had set.
    painter.save();
    QPainterPath clip;
    clip.addEllipse(c, r, r);
    painter.setClipPath(clip, Qt::IntersectClip);
    const QColor skinTone(0xf3, 0xcf, 0xae);
    // Long hair goes down first, so the shoulders and head painted afterwards cover its middle and
    // it shows only at the sides.
    if (longHair) {
        painter.setBrush(hair);
        painter.drawRoundedRect(QRectF(c.x() - r * 0.48, c.y() - r * 0.5, r * 0.96, r * 1.05), r * 0.4, r * 0.4);
    }
    painter.setBrush(QColor(0xfb, 0xfd, 0xff));
    // The ellipse's centre lies below the disc's lower edge, so the clip leaves just the upper
    // curve visible as shoulders.
    painter.drawEllipse(QPointF(c.x(), c.y() + r * 1.05), r * 0.72, r * 0.55);
    painter.setBrush(skinTone);
    painter.drawEllipse(QPointF(c.x(), c.y() - r * 0.12), r * 0.36, r * 0.4);
    painter.setBrush(hair);
    QPainterPath top;
    top.moveTo(c.x() - r * 0.4, c.y() - r * 0.12);
    // The first curve arches over the head from left to right and the second returns along the
    // forehead, which closes a cap of hair with a fringe.
    top.cubicTo(c.x() - r * 0.45, c.y() - r * 0.75, c.x() + r * 0.45, c.y() - r * 0.75, c.x() + r * 0.4, c.y() - r * 0.12);
    top.cubicTo(c.x() + r * 0.2, c.y() - r * 0.35, c.x() - r * 0.2, c.y() - r * 0.35, c.x() - r * 0.4, c.y() - r * 0.12);
    painter.drawPath(top);
    painter.restore();
}

void genderFace(QImage& canvas, bool girl)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QColor disc = girl ? QColor(0xe8, 0x8f, 0xb0) : skin::kSky;
    const QColor hair = girl ? QColor(0x6b, 0x3a, 0x2a) : QColor(0x3a, 0x2c, 0x24);
    // The one-pixel inset leaves room for the disc's smooth edge inside the canvas.
    portrait(painter, QRectF(1, 1, canvas.width() - 2, canvas.height() - 2), disc, hair, girl);
}

} // namespace

void BuiltInFaces(QImage& canvas)
{
    const QColor skins[4] = {{0xf6, 0xd5, 0xb5}, {0xe9, 0xbb, 0x8e}, {0xc9, 0x90, 0x64}, {0x8d, 0x5a, 0x3b}};
    const QColor hairs[5] = {{0x2a, 0x22, 0x1e}, {0x6b, 0x42, 0x26}, {0xc8, 0x92, 0x3a}, {0x8a, 0x8e, 0x94}, {0xa8, 0x3a, 0x2a}};
    const QColor shirts[8] = {skin::kBlue, skin::kTeal, skin::kGreen, skin::kAmber,
                              skin::kRed,  skin::kSlate, skin::kDeepBlue, QColor(0x8a, 0x5c, 0xb8)};
    const QColor eye(0x23, 0x23, 0x2b);
    const QColor mouth(0xb8, 0x4a, 0x48);
    QPainter painter(&canvas);
    // Without antialiasing the shapes add only flat colours: 4 skins, 5 hairs, 8 shirts, an eye
    // and a mouth, 19 in all. Turning it on would blend new shades along each edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (int face = 0; face < 40; ++face) {
        const int x = face * 40;
        const QColor& tone = skins[face % 4];
        const QColor& hair = hairs[(face / 4) % 5];
        // Skin and hair together repeat after 20 faces, but the shirt then moves on by 60 modulo
        // 8, that is 4 places, so no two of the 40 faces are equal. Face 5 has skin 1, hair 1,
        // shirt 7 and long hair.
        const QColor& shirt = shirts[(face * 3) % 8];
        const bool longHair = face % 2 == 1;
        painter.setBrush(shirt);
        // The ellipse reaches down to row 43, past the 32-row picture, so only its upper part
        // shows, as shoulders.
        painter.drawEllipse(QRect(x + 7, 23, 26, 20));
        if (longHair) {
            painter.setBrush(hair);
            painter.drawRect(QRect(x + 11, 8, 18, 17));
        }
        painter.setBrush(tone);
        painter.drawEllipse(QRect(x + 12, 5, 16, 19));
        painter.setBrush(hair);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock; 180 * 16
        // therefore fills the upper half as a cap of hair.
        painter.drawChord(QRect(x + 11, 3, 18, 12), 0, 180 * 16);
        painter.setBrush(eye);
        painter.drawRect(QRect(x + 16, 13, 2, 2));
        painter.drawRect(QRect(x + 22, 13, 2, 2));
        painter.setBrush(mouth);
        painter.drawRect(QRect(x + 18, 19, 4, 1));
    }
}

void CompanionTreeImages(QImage& canvas)
{
    struct Cell {
        Glyph glyph;
        QColor colour;
    };
    // A new entry belongs at the end, with the loop's count raised; inserting one earlier would
    // shift the index of the icons after it.
    const Cell cells[6] = {{Glyph::Person, skin::kBlue}, {Glyph::Folder, skin::kAmber}, {Glyph::Friends, skin::kTeal},
                           {Glyph::Heart, QColor(0xe0, 0x5a, 0x7a)}, {Glyph::Star, skin::kGold},
                           {Glyph::Person, skin::kGreen}};
    QPainter painter;
    BeginPainting(painter, canvas);
    for (int i = 0; i < 6; ++i)
        DrawGlyph(painter, cells[i].glyph, QRectF(i * 18, 0, 18, 18), cells[i].colour);
}

void CompanionListImages(QImage& canvas)
{
    struct Cell {
        Glyph glyph;
        QColor colour;
    };
    const Cell cells[13] = {
        {Glyph::Person, skin::kBlue},  {Glyph::Friends, skin::kTeal},   {Glyph::Star, skin::kGold},
        {Glyph::Lock, skin::kSlate},   {Glyph::Phone, skin::kDeepBlue}, {Glyph::Globe, skin::kBlue},
        {Glyph::Heart, QColor(0xe0, 0x5a, 0x7a)}, {Glyph::Cards, skin::kSky}, {Glyph::Dice, skin::kAmber},
        {Glyph::Gamepad, skin::kTeal}, {Glyph::Table, skin::kGreen},    {Glyph::Flame, QColor(0xe8, 0x4a, 0x2a)},
        {Glyph::Cross, skin::kRed},
    };
    QPainter painter;
    BeginPainting(painter, canvas);
    for (int i = 0; i < 13; ++i) {
        const QRectF cell(i * 24, 0, 24, 16);
        if (i == 12) {
            // Unwelcome: a red disc with a light cross reads at a glance.
            painter.setPen(Qt::NoPen);
            painter.setBrush(skin::kRed);
            painter.drawEllipse(cell.center(), 7, 7);
            // The insets leave a 12-pixel square in the 24 by 16 cell, inside the 14-pixel disc.
            DrawGlyph(painter, Glyph::Cross, cell.adjusted(6, 2, -6, -2), skin::kGlyph);
            continue;
        }
        DrawGlyph(painter, cells[i].glyph, cell, cells[i].colour);
    }
}

void RankFaces(QImage& canvas)
{
    const QColor tiers[5] = {skin::kBronze, skin::kSilver, skin::kGold, skin::kSky, QColor(0xc8, 0x3a, 0x5a)};
    QPainter painter;
    BeginPainting(painter, canvas);
    for (int level = 0; level < 25; ++level) {
        const QRectF cell(level * 40, 0, 40, 40);
        // Five levels share a tier: level 13 gives tier 2, gold, and 13 % 5 + 1 = 4 stars.
        const QColor tier = tiers[level / 5];
        painter.setPen(Qt::NoPen);
        painter.setBrush(tier.darker(120));
        painter.drawEllipse(cell.center(), 19.5, 19.5);
        painter.setBrush(tier.lighter(115));
        painter.drawEllipse(cell.center(), 18, 18);
        // The inset makes the portrait's radius 16, so the two discs beneath it, of radius 19.5
        // and 18, stay visible as a two-tone ring.
        portrait(painter, cell.adjusted(4, 4, -4, -4), skin::kSky.darker(115), QColor(0x3a, 0x2c, 0x24), false);
        const int stars = level % 5 + 1;
        const qreal starSide = 8;
        // Stars are 8 pixels wide but step by 7, overlapping by one. Five of them start 2.5 pixels
        // into the cell and end at 38.5, so the longest row still fits in 40.
        const qreal startX = cell.center().x() - stars * (starSide - 1) / 2;
        for (int s = 0; s < stars; ++s)
            DrawGlyph(painter, Glyph::Star, QRectF(startX + s * (starSide - 1), 31, starSide, starSide), skin::kGold.lighter(110));
    }
}

void BoyFace(QImage& canvas) { genderFace(canvas, false); }
void GirlFace(QImage& canvas) { genderFace(canvas, true); }

} // namespace faces
