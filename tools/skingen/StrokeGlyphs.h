// The drawn letters and suits the card tables' pictures share (no font
// involved): a stroke alphabet, text of it, the suits' outlines and the
// ranks' texts. Each table spaces its letters and shapes its hearts and
// spades its own way, so those come as arguments.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

namespace stroke_glyphs {

// Each character is polylines on a 4 x 6 grid, top-left origin; a
// character the alphabet lacks has none.
std::vector<std::vector<QPointF>> StrokesOf(char c);

// In grid units: from one character's left edge to the next one's, and the
// gap after the last that the centring leaves out.
struct LetterSpacing {
    qreal advance;
    qreal gap;
};

// Draws text of the stroke alphabet centred on `centre`, each character
// `height` high.
void DrawStrokeText(QPainter& painter, const std::string& text, QPointF centre, qreal height, const QColor& colour,
                    qreal weight, LetterSpacing spacing);

// Where the heart's and the spade's curves bend and the spade's stem and
// foot stand, in suit sizes from the centre (y grows downwards).
struct SuitProportions {
    qreal heartOuterY;
    qreal heartInnerX;
    qreal heartInnerY;
    qreal spadeOuterY;
    qreal spadeInnerX;
    qreal spadeInnerY;
    qreal spadeWaistY;
    qreal stemTop;
    qreal footTop;
    qreal footHeight;
};

// Suits: 0 diamond, 1 club, 2 heart, 3 spade (the card byte's colour),
// centred on `c`, `s` from the centre to the tip.
QPainterPath SuitPath(int suit, QPointF c, qreal s, const SuitProportions& shape);

// A card value 1 to 13 as its rank's text.
std::string RankText(int value);

} // namespace stroke_glyphs
