/*
 * Draws button strips, button bodies, gradient fills and bordered panels with QPainter.
 * PaintButtonStrip walks the four state cells and hands each to a callback, which can combine
 * PaintButtonBody, GlyphColour and PressOffset using the state it receives. PaintButtonBody takes
 * its colour from StateColour, so a change there shifts both the body and its rim.
 */
#include "PaintKit.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>

#include "Palette.h"

void BeginPainting(QPainter& painter, QImage& canvas)
{
    painter.begin(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, true);
}

void PaintButtonStrip(QImage& canvas, const CellPainter& paintCell)
{
    // Whole-number division keeps cell edges on pixel boundaries: a 90-pixel strip gives cells of
    // 22 and leaves its last 2 columns unpainted.
    const qreal cellWidth = canvas.width() / kButtonStates;
    QPainter painter;
    BeginPainting(painter, canvas);
    for (int i = 0; i < kButtonStates; ++i) {
        // Each cell gets its own saved state and clip, so an overhanging shape or a changed pen
        // cannot reach the next cell.
        painter.save();
        painter.setClipRect(QRectF(i * cellWidth, 0, cellWidth, canvas.height()));
        paintCell(painter, QRectF(i * cellWidth, 0, cellWidth, canvas.height()), ButtonState(i));
        painter.restore();
    }
}

QColor StateColour(const QColor& base, ButtonState state)
{
    switch (state) {
    case ButtonState::Normal:
        return base;
    case ButtonState::Hover:
        return base.lighter(118);
    case ButtonState::Pressed:
        return base.darker(122);
    case ButtonState::Disabled: {
        // One part the base's own grey to two parts kDisabled: kBlue has grey 98, so its disabled
        // colour is (141, 146, 152).
        const int grey = qGray(base.rgb());
        return QColor((grey + 2 * skin::kDisabled.red()) / 3, (grey + 2 * skin::kDisabled.green()) / 3,
                      (grey + 2 * skin::kDisabled.blue()) / 3);
    }
    }
    return base;
}

QColor GlyphColour(ButtonState state)
{
    return state == ButtonState::Disabled ? QColor(0xe4, 0xe8, 0xec) : skin::kGlyph;
}

QPointF PressOffset(ButtonState state)
{
    return state == ButtonState::Pressed ? QPointF(1, 1) : QPointF(0, 0);
}

void FillGradient(QPainter& painter, const QRectF& box, const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(box, gradient);
}

void PaintPanel(QPainter& painter, const QRectF& box, qreal radius, const QColor& top, const QColor& bottom,
                const QColor& border)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(QPen(border, 1));
    painter.setBrush(gradient);
    // The half-pixel inset puts the one-pixel border on pixel centres, so antialiasing does not
    // smear it over two rows.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void PaintButtonBody(QPainter& painter, const QRectF& box, ButtonState state, const QColor& base, qreal radius)
{
    const QColor colour = StateColour(base, state);
    const QRectF body = box.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(body.topLeft(), body.bottomLeft());
    // Pressed reverses the shading, dark at the top and light below, so the body looks sunk.
    if (state == ButtonState::Pressed) {
        gradient.setColorAt(0, colour.darker(110));
        gradient.setColorAt(1, colour.lighter(108));
    } else {
        gradient.setColorAt(0, colour.lighter(128));
        gradient.setColorAt(0.5, colour);
        gradient.setColorAt(1, colour.darker(112));
    }
    painter.setPen(QPen(colour.darker(150), 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(body, radius, radius);
    if (state != ButtonState::Pressed && body.height() > 8) {
        // A thin highlight under the top rim gives the body its raised look.
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(body.left() + radius, body.top() + 1.5), QPointF(body.right() - radius, body.top() + 1.5));
    }
}
