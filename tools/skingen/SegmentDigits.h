// The digits of the skin's number strips and of the chip faces that carry
// their values in figures: seven bars on whole pixels, joined where they
// meet, so each digit is one shape of even strokes at every size the skin
// draws it, down to bars one pixel thick. The one is a stem in the middle
// with a nose and a foot; two bars standing alone at the right would read
// as a colon at these sizes.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

// Draws `digit` (0 to 9) filling `box`, whose edges are rounded to whole
// pixels of the painter's coordinates.
void DrawSegmentDigit(QPainter& painter, int digit, const QRectF& box, const QColor& colour);
