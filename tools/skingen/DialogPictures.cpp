/*
 * Paints the backgrounds and button strips of four small windows onto canvases sized by the
 * caller. The dark windows share darkPanel() and differ in the height of their title band, while
 * the phone window paints its own light panel. The buttons are left to the shared button painters,
 * which get a colour, a glyph and mostly a glyph scale.
 */
#include "DialogPictures.h"

#include <QImage>
#include <QLinearGradient>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Palette.h"
#include "Pictograms.h"

namespace dialogs {

namespace {

// A dark panel with a slightly darker title band of `band` pixels.
void darkPanel(QImage& canvas, int band)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF whole(0, 0, canvas.width(), canvas.height());
    FillGradient(painter, whole, skin::kDeepBlue, skin::kNavy);
    // A band of 0 means no title. With 26, rows 0 to 25 take the lighter gradient and row 26 the
    // dark dividing line.
    if (band > 0) {
        FillGradient(painter, QRectF(0, 0, canvas.width(), band), skin::kBlue, skin::kDeepBlue);
        painter.fillRect(QRectF(0, band, canvas.width(), 1), skin::kNavy.darker(140));
    }
    painter.setPen(QPen(skin::kSky, 1));
    painter.setBrush(Qt::NoBrush);
    // The outline comes last because the gradient and the band both run to the picture's edge. The
    // half-pixel inset centres the one-pixel pen on the border pixels.
    painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace

void MessageBoxBackground(QImage& canvas) { darkPanel(canvas, 26); }
void MessageBoxOk(QImage& canvas) { PaintSolidButtons(canvas, skin::kGreen, Glyph::Check, 0.78); }
void MessageBoxCancel(QImage& canvas) { PaintSolidButtons(canvas, skin::kSlate, Glyph::Cross, 0.7); }
void MessageBoxClose(QImage& canvas) { PaintGhostButtons(canvas, skin::kGlyph, skin::kRed, Glyph::Cross, 0.8); }

void StatusBackground(QImage& canvas)
{
    // darkPanel() ends its own painter before it returns; Qt allows one active painter per image,
    // so the second can only start after this call.
    darkPanel(canvas, 0);
    QPainter painter;
    BeginPainting(painter, canvas);
    // The square from (10, 10) to (42, 42) holds the waiting sign.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(10, 10, 32, 32), 6, 6);
    // The 26-pixel glyph leaves 3 pixels free on each side of the 32-pixel square.
    DrawGlyph(painter, Glyph::Hourglass, QRectF(13, 13, 26, 26), skin::kGold);
}

void StatusCancel(QImage& canvas) { PaintSolidButtons(canvas, skin::kSlate, Glyph::Cross, 0.7); }

void SwitchBackground(QImage& canvas) { darkPanel(canvas, 30); }
void SwitchChooseAccount(QImage& canvas)
{
    // The caption is part of the picture, so changing its wording means painting the strip again.
    PaintCaptionedButtons(canvas, skin::kBlue, Glyph::Switch, QStringLiteral("切换帐号"));
}
void SwitchChooseExit(QImage& canvas)
{
    PaintCaptionedButtons(canvas, skin::kRed, Glyph::Power, QStringLiteral("退出游戏"));
}

void PhoneBackground(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF whole(0, 0, canvas.width(), canvas.height());
    FillGradient(painter, whole, skin::kPaper, skin::kLogonBack);
    FillGradient(painter, QRectF(0, 0, canvas.width(), 32), skin::kBlue, skin::kDeepBlue);
    // The 24-pixel phone sits in the 32-pixel band with 4 pixels above and below, so it has to
    // follow the band's gradient.
    DrawGlyph(painter, Glyph::Phone, QRectF(8, 4, 24, 24), skin::kGlyph);
    painter.setPen(QPen(skin::kNavy, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(whole.adjusted(0.5, 0.5, -0.5, -0.5));
}

void PhoneOk(QImage& canvas) { PaintSolidButtons(canvas, skin::kGreen, Glyph::Check, 0.78); }
void PhoneCancel(QImage& canvas) { PaintSolidButtons(canvas, skin::kSlate, Glyph::Cross, 0.7); }

} // namespace dialogs
