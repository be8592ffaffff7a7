/*
 * Paints the popup's background, the three slider channels and their thumb straight onto canvases
 * that the caller has already sized. Each channel function only chooses gradient stops: across()
 * fixes where the gradient starts and ends, and channel() paints the groove with it.
 */
#include "ColorSetPictures.h"

#include <QImage>
#include <QLinearGradient>

#include "PaintKit.h"
#include "Palette.h"

namespace colorset {

namespace {

// The channel's track: the popup's colour around a rounded gradient groove.
void channel(QImage& canvas, const QLinearGradient& groove)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    painter.fillRect(canvas.rect(), skin::kNavy);
    const QRectF track(3, canvas.height() / 2.0 - 3, canvas.width() - 6, 6);
    painter.setPen(QPen(skin::kNavy.darker(150), 1));
    painter.setBrush(groove);
    painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

// The ends match the track in channel(), inset 3 pixels on each side, so the first and last stops
// land exactly on the groove's ends.
QLinearGradient across(const QImage& canvas)
{
    return QLinearGradient(3, 0, canvas.width() - 3, 0);
}

} // namespace

void Background(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    PaintPanel(painter, QRectF(0, 0, canvas.width(), canvas.height()), 8, skin::kDeepBlue, skin::kNavy, skin::kSky);
}

void HueChannel(QImage& canvas)
{
    QLinearGradient groove = across(canvas);
    // Seven stops sit 60 degrees apart: i = 4 puts hue 240 at 0.667. The modulo turns the last 360
    // into 0, because fromHsv accepts hues only up to 359.
    for (int i = 0; i <= 6; ++i)
        groove.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 200, 230));
    channel(canvas, groove);
}

void SaturationChannel(QImage& canvas)
{
    QLinearGradient groove = across(canvas);
    groove.setColorAt(0, QColor(0x9a, 0x9a, 0x9a));
    groove.setColorAt(1, skin::kSky.darker(105));
    channel(canvas, groove);
}

void BrightnessChannel(QImage& canvas)
{
    QLinearGradient groove = across(canvas);
    groove.setColorAt(0, QColor(0x20, 0x20, 0x24));
    groove.setColorAt(1, QColor(0xf4, 0xf6, 0xf8));
    channel(canvas, groove);
}

void Thumb(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    // The body starts at row 1 and stops one row short of the bottom, so the top-left pixel keeps
    // the canvas's own colour.
    PaintButtonBody(painter, QRectF(0, 1, canvas.width(), canvas.height() - 2), ButtonState::Normal, skin::kMist, 3);
}

} // namespace colorset
