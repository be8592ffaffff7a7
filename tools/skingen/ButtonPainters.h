// The button looks of the skin, each painting a four-state strip.
#pragma once

#include <QColor>
#include <QString>

#include "Pictograms.h"

class QImage;

// A solid rounded body in the base colour with the glyph in light colour.
void PaintSolidButtons(QImage& canvas, const QColor& base, Glyph glyph, qreal glyphShare = 0.62);
// The same body with the glyph at its left and a caption in the system's
// language beside it, for the buttons whose words say what they do.
void PaintCaptionedButtons(QImage& canvas, const QColor& base, Glyph glyph, const QString& caption);
// No body at rest, a soft plate under the mouse and when pressed: for
// buttons that sit on a painted band (title bar, toolbar, web buttons).
void PaintGhostButtons(QImage& canvas, const QColor& glyphColour, const QColor& plate, Glyph glyph,
                       qreal glyphShare = 0.62);
// A tab with rounded top corners; the caption is the program's.
void PaintTabButtons(QImage& canvas);
