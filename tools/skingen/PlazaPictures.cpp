/*
 * Paints the plaza page's pictures onto canvases the caller supplies. The strip and the frame
 * pieces share one light band, the buttons pick a colour and a glyph and leave the drawing to the
 * common button painters, and the bullet and the pop-up's background are drawn here in full.
 * Nothing is kept between calls, so the pictures can be painted in any order.
 */
#include "PlazaPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QRadialGradient>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Palette.h"

namespace plaza {

namespace {

// The light band shared by the top strip and the view frame pieces.
void lightBand(QPainter& painter, const QRectF& box)
{
    FillGradient(painter, box, skin::kPaper, skin::kLogonBack);
    // QRectF's bottom() is top plus height, so bottom() - 1 is the last pixel row of the box. The
    // line goes on after the gradient, which would otherwise cover it.
    painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), skin::kMist.darker(115));
}

void webButton(QImage& canvas, Glyph glyph)
{
    PaintGhostButtons(canvas, skin::kBlue, skin::kMist.lighter(110), glyph, 0.72);
}

void frameEdge(QImage& canvas, bool left)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    lightBand(painter, canvas.rect());
    // The upright line takes column 0 or the last column, over the band's bottom line, so the two
    // meet in the corner.
    const qreal x = left ? 0 : canvas.width() - 1;
    painter.fillRect(QRectF(x, 0, 1, canvas.height()), skin::kMist.darker(115));
}

} // namespace

void TopStrip(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    lightBand(painter, canvas.rect());
}

void WebBack(QImage& canvas) { webButton(canvas, Glyph::ArrowLeft); }
void WebForward(QImage& canvas) { webButton(canvas, Glyph::ArrowRight); }
void WebRefresh(QImage& canvas) { webButton(canvas, Glyph::Refresh); }
void WebHome(QImage& canvas) { webButton(canvas, Glyph::Home); }
void WebStop(QImage& canvas) { webButton(canvas, Glyph::Stop); }
void PhotoUpload(QImage& canvas) { PaintSolidButtons(canvas, skin::kTeal, Glyph::Camera, 0.75); }
void CharmExchange(QImage& canvas) { PaintSolidButtons(canvas, skin::kAmber, Glyph::Heart, 0.75); }

void ViewFrameLeft(QImage& canvas) { frameEdge(canvas, true); }
void ViewFrameRight(QImage& canvas) { frameEdge(canvas, false); }
void ViewFrameMiddle(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    lightBand(painter, canvas.rect());
}

void Bullet(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QPointF centre(canvas.width() / 2.0, canvas.height() / 2.0);
    // The gradient's centre sits 1.5 pixels up and left of the disc's, which makes the bullet look
    // lit from there.
    QRadialGradient gradient(centre - QPointF(1.5, 1.5), canvas.width() / 2.0);
    gradient.setColorAt(0, skin::kSky.lighter(140));
    gradient.setColorAt(1, skin::kBlue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    // The 3-pixel margin means the canvas must be wider and higher than 6; 16 by 16 would give a
    // radius of 5.
    painter.drawEllipse(centre, canvas.width() / 2.0 - 3, canvas.height() / 2.0 - 3);
}

void PopupBackground(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    FillGradient(painter, canvas.rect(), skin::kPaper, skin::kLogonBack);
    // Wide, faint light beams keep the large surface from looking flat.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(QColor(255, 255, 255, 26));
        // Beams are 120 wide, start 240 apart and lean 300 to the right on the way down. The first
        // runs from -200 at the top to 100 at the bottom, so the lower left corner is not left
        // bare; the last starts at 1000.
        const qreal x = -200 + i * 240;
        painter.drawPolygon(QPolygonF({{x, 0}, {x + 120, 0}, {x + 420, qreal(canvas.height())}, {x + 300, qreal(canvas.height())}}));
    }
}

} // namespace plaza
