/*
 * Paints button looks as strips of cells, one button state to a cell. Each painter hands a lambda
 * to PaintButtonStrip, which calls it with a painter, a cell and a state; the lambda draws the
 * body first and the glyph or caption over it. The state shows in the colours and, except on tabs,
 * in the PressOffset that shifts what lies on the body.
 */
#include "ButtonPainters.h"

#include <algorithm>

#include <QFont>
#include <QImage>
#include <QPainterPath>

#include "PaintKit.h"
#include "Palette.h"

namespace {

// Sized by the shorter side, so the glyph fits wide and tall cells alike: 40 by 24 with a share of
// 0.62 gives a side of 14.88.
QRectF glyphBox(const QRectF& cell, qreal share, ButtonState state)
{
    const qreal side = std::min(cell.width(), cell.height()) * share;
    QRectF box(0, 0, side, side);
    box.moveCenter(cell.center() + PressOffset(state));
    return box;
}

} // namespace

void PaintSolidButtons(QImage& canvas, const QColor& base, Glyph glyph, qreal glyphShare)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        // Low buttons get smaller corners: 12 high gives 4, and from 18 up the radius stays at 6.
        const qreal radius = std::min<qreal>(6, cell.height() / 3);
        PaintButtonBody(painter, cell.adjusted(0, 0, 0, 0), state, base, radius);
        DrawGlyph(painter, glyph, glyphBox(cell, glyphShare, state), GlyphColour(state));
    });
}

void PaintCaptionedButtons(QImage& canvas, const QColor& base, Glyph glyph, const QString& caption)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        const qreal radius = std::min<qreal>(6, cell.height() / 3);
        PaintButtonBody(painter, cell, state, base, radius);
        const QPointF offset = PressOffset(state);
        const qreal side = cell.height() * 0.55;
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(int(cell.height() * 0.4));
        font.setBold(true);
        // The font must be set before the width is measured, as fontMetrics reads the painter's
        // current font.
        painter.setFont(font);
        // The glyph and the caption together, centred in the body.
        const qreal gap = side / 3;
        const qreal captionWidth = painter.fontMetrics().horizontalAdvance(caption);
        // A cell 30 high has a glyph of 16.5 and a gap of 5.5; with a caption 40 wide the group is
        // 62 wide and starts 31 left of the centre.
        const qreal left = cell.center().x() - (side + gap + captionWidth) / 2;
        const QRectF glyphArea(left, cell.center().y() - side / 2, side, side);
        DrawGlyph(painter, glyph, glyphArea.translated(offset), GlyphColour(state));
        const QRectF captionArea(glyphArea.right() + gap, cell.top(), captionWidth + 1, cell.height());
        painter.setPen(GlyphColour(state));
        painter.drawText(captionArea.translated(offset), Qt::AlignLeft | Qt::AlignVCenter, caption);
    });
}

void PaintGhostButtons(QImage& canvas, const QColor& glyphColour, const QColor& plate, Glyph glyph, qreal glyphShare)
{
    PaintButtonStrip(canvas, [&](QPainter& painter, const QRectF& cell, ButtonState state) {
        const qreal radius = std::min<qreal>(6, cell.height() / 4);
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        // At rest and when disabled no plate is drawn, so the canvas shows through around the
        // glyph.
        if (state == ButtonState::Hover || state == ButtonState::Pressed) {
            QColor fill = state == ButtonState::Hover ? plate : plate.darker(125);
            painter.setPen(QPen(fill.darker(130), 1));
            painter.setBrush(fill);
            painter.drawRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        }
        const QColor colour = state == ButtonState::Disabled ? skin::kDisabled : glyphColour;
        DrawGlyph(painter, glyph, glyphBox(cell, glyphShare, state), colour);
    });
}

void PaintTabButtons(QImage& canvas)
{
    PaintButtonStrip(canvas, [](QPainter& painter, const QRectF& cell, ButtonState state) {
        QColor top = skin::kPaper;
        QColor bottom = skin::kMist.lighter(112);
        if (state == ButtonState::Hover) {
            top = QColor(255, 255, 255).darker(101);
            bottom = skin::kLogonBack;
        } else if (state == ButtonState::Pressed) {
            top = skin::kMist;
            bottom = skin::kPaper;
        } else if (state == ButtonState::Disabled) {
            top = QColor(0xd5, 0xd9, 0xde);
            bottom = QColor(0xc2, 0xc8, 0xcf);
        }
        // The sides run to the cell's lower edge, while the top leaves 3.5 free.
        const QRectF body = cell.adjusted(1.5, 3.5, -1.5, 0.5);
        QPainterPath tab;
        const qreal r = 6;
        // The path stays open at the bottom: the fill closes it by itself, but no outline is
        // stroked there.
        tab.moveTo(body.bottomLeft());
        tab.lineTo(body.left(), body.top() + r);
        tab.quadTo(body.topLeft(), QPointF(body.left() + r, body.top()));
        tab.lineTo(body.right() - r, body.top());
        tab.quadTo(body.topRight(), QPointF(body.right(), body.top() + r));
        tab.lineTo(body.bottomRight());
        QLinearGradient gradient(body.topLeft(), body.bottomLeft());
        gradient.setColorAt(0, top);
        gradient.setColorAt(1, bottom);
        painter.setPen(QPen(skin::kNavy, 1));
        painter.setBrush(gradient);
        painter.drawPath(tab);
    });
}
