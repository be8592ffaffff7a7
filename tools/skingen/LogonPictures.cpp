/*
 * Paints the logon and registration dialogs' artwork into images the caller supplies. Each public
 * function takes just a canvas and passes it, with fixed colours, a glyph or a number, to a shared
 * painter. The two backgrounds differ only in where their field inset ends, and the ten digit
 * icons only in their digit. No state is kept between calls, so they can run in any order.
 */
#include "LogonPictures.h"

#include <QImage>
#include <QLinearGradient>

#include "ButtonPainters.h"
#include "PaintKit.h"
#include "Palette.h"
#include "Pictograms.h"
#include "SegmentDigits.h"

namespace logon {

namespace {

// A shaped dialog: rounded outline, a dark title band, the light body in the
// labels' colour and a pale inset where the fields sit; see the README for
// the zones.
void dialogBackground(QImage& canvas, int insetBottom)
{
    // Layers go from back to front, so order matters: each fill covers what lies beneath it, and
    // the button row, painted last, would cover an inset that reached into the bottom 52 pixels.
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF whole(0, 0, canvas.width(), canvas.height());
    const qreal radius = 12;
    painter.setPen(Qt::NoPen);
    painter.setBrush(skin::kNavy);
    painter.drawRoundedRect(whole, radius, radius);
    painter.setBrush(skin::kLogonBack);
    // Drawing the body 2 pixels inside the navy shape leaves a navy rim; the radius shrinks by the
    // same 2 so the corners stay concentric.
    painter.drawRoundedRect(whole.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    painter.save();
    // The clip cuts the body's own rounded shape at y = 44, giving the band rounded top corners
    // and a straight lower edge.
    painter.setClipRect(QRectF(0, 0, canvas.width(), 44));
    QLinearGradient band(0, 0, 0, 44);
    band.setColorAt(0, skin::kBlue);
    band.setColorAt(1, skin::kDeepBlue);
    painter.setBrush(band);
    painter.drawRoundedRect(whole.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    // Drops the clip; otherwise nothing below y = 44 would appear.
    painter.restore();
    painter.fillRect(QRectF(2, 44, canvas.width() - 4, 1), skin::kNavy);
    // The emblem's gold marks the title band's left end.
    painter.setBrush(skin::kGold);
    painter.drawEllipse(QPointF(24, 22), 7, 7);
    painter.setBrush(skin::kGlyph);
    painter.drawEllipse(QPointF(24, 22), 3, 3);
    PaintPanel(painter, QRectF(16, 62, canvas.width() - 32, insetBottom - 62), 8, skin::kPanel, skin::kPanel,
               skin::kMist.darker(110));
    // The button row along the bottom.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xb9, 0xdb, 0xf6));
    painter.drawRoundedRect(QRectF(2, canvas.height() - 52, canvas.width() - 4, 50), radius - 2, radius - 2);
    // Squares off the row's upper corners: 12 pixels of fill cover the 10-pixel radius, so only
    // the lower corners stay round.
    painter.fillRect(QRectF(2, canvas.height() - 52, canvas.width() - 4, 12), QColor(0xb9, 0xdb, 0xf6));
    painter.fillRect(QRectF(2, canvas.height() - 52, canvas.width() - 4, 1), skin::kMist.darker(110));
}

void digitIcon(QImage& canvas, int digit)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const qreal w = canvas.width();
    const qreal h = canvas.height();
    PaintPanel(painter, QRectF(0, 0, w, h), w / 6, skin::kPaper, skin::kLogonBack, skin::kMist.darker(120));
    // A few crossing lines make the code harder to read by machine.
    painter.setPen(QPen(QColor(0x5a, 0x9b, 0xe0, 110), std::max<qreal>(1, w / 20)));
    // The slope depends on the digit: 0 runs down from 0.3h to 0.75h, 5 is level at 0.55h, and 9
    // rises from 0.75h to 0.39h.
    painter.drawLine(QPointF(w * 0.1, h * (0.3 + 0.05 * digit)), QPointF(w * 0.9, h * (0.75 - 0.04 * digit)));
    painter.save();
    // Moves the origin to the centre, so the digit turns about its own middle.
    painter.translate(w / 2, h / 2);
    // Tilts by remainder: 0, 3, 6 and 9 turn 7 degrees anticlockwise, 1, 4 and 7 stay upright, and
    // 2, 5 and 8 turn 7 degrees clockwise.
    painter.rotate((digit % 3 - 1) * 7);
    const QColor ink = digit % 2 ? skin::kDeepBlue : skin::kNavy;
    DrawSegmentDigit(painter, digit, QRectF(-w * 0.26, -h * 0.36, w * 0.52, h * 0.72), ink);
    painter.restore();
}

} // namespace

// The number is the inset's bottom edge, not its height: from y = 62 to 262 is 200 pixels.
void LogonBackground(QImage& canvas) { dialogBackground(canvas, 262); }
void RegisterBackground(QImage& canvas) { dialogBackground(canvas, 336); }

void GoButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kAmber, Glyph::Go, 0.78); }
void CloseButton(QImage& canvas) { PaintGhostButtons(canvas, skin::kGlyph, skin::kRed, Glyph::Cross, 0.8); }
void RegisterButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kTeal, Glyph::PersonPlus, 0.78); }
void ClearButton(QImage& canvas) { PaintGhostButtons(canvas, skin::kSlate, skin::kMist, Glyph::Eraser, 0.8); }
void PasswordButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kBlue, Glyph::Key, 0.78); }
void AccountModeButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kSky, Glyph::Person, 0.72); }
void IdModeButton(QImage& canvas) { PaintSolidButtons(canvas, skin::kSky, Glyph::IdCard, 0.78); }

void ComboButton(QImage& canvas)
{
    QPainter painter;
    BeginPainting(painter, canvas);
    const QRectF box(0, 0, canvas.width(), canvas.height());
    PaintButtonBody(painter, box, ButtonState::Normal, skin::kSky, 3);
    DrawGlyph(painter, Glyph::ChevronDown, box.adjusted(2, 2, -2, -2), skin::kGlyph);
}

void DigitIcon0(QImage& canvas) { digitIcon(canvas, 0); }
void DigitIcon1(QImage& canvas) { digitIcon(canvas, 1); }
void DigitIcon2(QImage& canvas) { digitIcon(canvas, 2); }
void DigitIcon3(QImage& canvas) { digitIcon(canvas, 3); }
void DigitIcon4(QImage& canvas) { digitIcon(canvas, 4); }
void DigitIcon5(QImage& canvas) { digitIcon(canvas, 5); }
void DigitIcon6(QImage& canvas) { digitIcon(canvas, 6); }
void DigitIcon7(QImage& canvas) { digitIcon(canvas, 7); }
void DigitIcon8(QImage& canvas) { digitIcon(canvas, 8); }
void DigitIcon9(QImage& canvas) { digitIcon(canvas, 9); }

} // namespace logon
