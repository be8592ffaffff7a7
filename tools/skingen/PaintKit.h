// Shared drawing for the skin's painters: button strips with their states,
// button bodies, gradients and panels.
#pragma once

#include <functional>

#include <QColor>
#include <QPainter>
#include <QRectF>

class QImage;

// A button picture holds its states side by side, in this order, each cell
// a quarter of the picture's width.
enum class ButtonState { Normal, Hover, Pressed, Disabled };
inline constexpr int kButtonStates = 4;

using CellPainter = std::function<void(QPainter&, const QRectF& cell, ButtonState)>;

// Splits the canvas into the four state cells and paints each.
void PaintButtonStrip(QImage& canvas, const CellPainter& paintCell);

// The base colour of a button in a state: lighter under the mouse, darker
// pressed, grey when disabled.
QColor StateColour(const QColor& base, ButtonState state);
// The colour of a glyph on a button body.
QColor GlyphColour(ButtonState state);
// Pressed buttons move their content one pixel down and right.
QPointF PressOffset(ButtonState state);

// A rounded button body with a soft vertical gradient and a darker rim.
void PaintButtonBody(QPainter& painter, const QRectF& box, ButtonState state, const QColor& base, qreal radius);
// A vertical two-colour gradient over the rectangle.
void FillGradient(QPainter& painter, const QRectF& box, const QColor& top, const QColor& bottom);
// A rounded panel with a gradient and a one-pixel border.
void PaintPanel(QPainter& painter, const QRectF& box, qreal radius, const QColor& top, const QColor& bottom,
                const QColor& border);
// A painter on the canvas with antialiasing on.
void BeginPainting(QPainter& painter, QImage& canvas);
