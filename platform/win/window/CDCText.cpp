// Text drawing with the selected font, colour, background mode and
// alignment. A rotated font (escapement) turns the text about its reference
// point.
#include <algorithm>
#include <vector>

#include <QFontMetrics>
#include <QStaticText>

#include "CDC.h"
#include "DeviceContext.h"
#include "DrawingOps.h"
#include "FontMapping.h"
#include "TextLayout.h"

namespace {

QString ToQt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

std::u16string_view TextOf(LPCTSTR text, int count)
{
    if (!text)
        return {};
    if (count < 0)
        return std::u16string_view(text);
    return std::u16string_view(text, size_t(count));
}

// Draws `text` with its cell's top-left corner at `topLeft` (logical
// coordinates), filling the cell first in opaque mode.
void DrawCell(HDC__& dc, QPainter& painter, QPoint topLeft, const QString& text, int width, const QFontMetrics& metrics)
{
    if (dc.state.bkMode == OPAQUE)
        painter.fillRect(QRect(topLeft, QSize(width, metrics.ascent() + metrics.descent())),
                         QColor::fromRgb(PixelOf(dc.state.bkColour)));
    painter.setPen(QColor::fromRgb(PixelOf(dc.state.textColour)));
    painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
}

// A line of text shaped once in a font: its width, the font's ascent and
// descent, and the glyphs laid out for drawing. Tables draw the same few
// texts in every repaint, an outlined one nine times, so the last lines are
// kept instead of being measured and shaped again at each call.
struct ShapedLine {
    QFont font;
    QString text;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    QStaticText glyphs;
};

const ShapedLine& Shaped(const QFont& font, const QString& text)
{
    constexpr std::size_t kKept = 64;
    // Never destroyed: the lines hold fonts, which must not outlive the
    // application's font database at exit.
    thread_local std::vector<ShapedLine>& kept = *new std::vector<ShapedLine>;
    thread_local std::size_t next = 0;
    for (const ShapedLine& line : kept)
        if (line.text == text && line.font == font)
            return line;
    const QFontMetrics metrics(font);
    ShapedLine line;
    line.font = font;
    line.text = text;
    line.width = metrics.horizontalAdvance(text);
    line.ascent = metrics.ascent();
    line.descent = metrics.descent();
    line.glyphs.setText(text);
    line.glyphs.setTextFormat(Qt::PlainText);
    line.glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
    line.glyphs.prepare(QTransform(), font);
    if (kept.size() < kKept) {
        kept.push_back(std::move(line));
        return kept.back();
    }
    ShapedLine& slot = kept[next];
    next = (next + 1) % kKept;
    slot = std::move(line);
    return slot;
}

// The lines of a DrawText laid out for a font, format and rectangle, with
// the pieces of each line between tabs. A table draws the same boxed
// amounts at every repaint, and wrapping or ending a line in an ellipsis
// measures it again and again, so the last layouts are kept like the lines.
struct LaidText {
    QFont font;
    UINT format = 0;
    int width = 0;
    int height = 0;
    std::u16string text;
    TextLayoutResult laid;
    std::vector<std::vector<std::pair<int, std::u16string>>> pieces;
};

const LaidText& Laid(const QFont& font, UINT format, std::u16string_view text, int width, int height)
{
    constexpr std::size_t kKept = 32;
    // Never destroyed, as the shaped lines are not.
    thread_local std::vector<LaidText>& kept = *new std::vector<LaidText>;
    thread_local std::size_t next = 0;
    for (const LaidText& laid : kept)
        if (laid.width == width && laid.height == height && laid.format == format && laid.text == text
            && laid.font == font)
            return laid;
    const QFontMetrics metrics(font);
    const TextLayout layout(metrics, format);
    LaidText laid;
    laid.font = font;
    laid.format = format;
    laid.width = width;
    laid.height = height;
    laid.text = std::u16string(text);
    laid.laid = layout.Layout(text, width, height);
    for (const TextLine& line : laid.laid.lines)
        laid.pieces.push_back(layout.Pieces(line.text));
    if (kept.size() < kKept) {
        kept.push_back(std::move(laid));
        return kept.back();
    }
    LaidText& slot = kept[next];
    next = (next + 1) % kKept;
    slot = std::move(laid);
    return slot;
}

// DrawCell for a shaped line, unturned.
void DrawShaped(HDC__& dc, QPainter& painter, QPoint topLeft, const ShapedLine& shaped)
{
    if (dc.state.bkMode == OPAQUE)
        painter.fillRect(QRect(topLeft, QSize(shaped.width, shaped.ascent + shaped.descent)),
                         QColor::fromRgb(PixelOf(dc.state.bkColour)));
    painter.setPen(QColor::fromRgb(PixelOf(dc.state.textColour)));
    painter.drawStaticText(topLeft, shaped.glyphs);
}

}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    if (!IsLiveDC(m_hDC))
        return CSize();
    QFontMetrics metrics(m_hDC->state.qtFont);
    return CSize(metrics.horizontalAdvance(ToQt(TextOf(text, count))), metrics.ascent() + metrics.descent());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (!IsLiveDC(m_hDC) || !metrics)
        return FALSE;
    QFontMetrics qt(m_hDC->state.qtFont);
    *metrics = TEXTMETRIC{};
    metrics->tmAscent = qt.ascent();
    metrics->tmDescent = qt.descent();
    metrics->tmHeight = qt.ascent() + qt.descent();
    metrics->tmInternalLeading = std::max(0, metrics->tmHeight - m_hDC->state.qtFont.pixelSize());
    metrics->tmExternalLeading = std::max(0, qt.leading());
    metrics->tmAveCharWidth = qt.averageCharWidth();
    metrics->tmMaxCharWidth = qt.maxWidth();
    metrics->tmWeight = m_hDC->state.fontLog.lfWeight ? m_hDC->state.fontLog.lfWeight : FW_NORMAL;
    metrics->tmItalic = m_hDC->state.fontLog.lfItalic;
    metrics->tmUnderlined = m_hDC->state.fontLog.lfUnderline;
    metrics->tmStruckOut = m_hDC->state.fontLog.lfStrikeOut;
    metrics->tmCharSet = m_hDC->state.fontLog.lfCharSet;
    metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = u' ';
    metrics->tmLastChar = 0xFFFF;
    metrics->tmDefaultChar = u'?';
    metrics->tmBreakChar = u' ';
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!IsLiveDC(m_hDC))
        return FALSE;
    HDC__& dc = *m_hDC;
    const ShapedLine& shaped = Shaped(dc.state.qtFont, ToQt(TextOf(text, count)));
    const int width = shaped.width;
    UINT align = dc.state.textAlign;
    QPoint reference(x, y);
    if (align & TA_UPDATECP)
        reference = dc.state.currentPos;

    // The cell's offset from the reference point, before rotation.
    int dx = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (align & TA_RIGHT)
        dx = -width;
    int dy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -shaped.ascent;
    else if (align & TA_BOTTOM)
        dy = -(shaped.ascent + shaped.descent);

    double rotation = FontRotationDegrees(dc.state.fontLog);
    PaintWith(dc, R2_COPYPEN, [&](QPainter& painter) {
        painter.setFont(dc.state.qtFont);
        painter.translate(reference);
        if (rotation != 0) {
            // A turned line is laid out again for the turn.
            painter.rotate(rotation);
            DrawCell(dc, painter, QPoint(dx, dy), shaped.text, width, QFontMetrics(dc.state.qtFont));
            return;
        }
        DrawShaped(dc, painter, QPoint(dx, dy), shaped);
    });
    if (align & TA_UPDATECP) {
        int advance = ((align & TA_CENTER) == TA_CENTER) ? 0 : ((align & TA_RIGHT) ? -width : width);
        dc.state.currentPos += QPoint(advance, 0);
    }
    return TRUE;
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    if (!IsLiveDC(m_hDC) || !rect)
        return 0;
    HDC__& dc = *m_hDC;
    int width = rect->right - rect->left;
    int height = rect->bottom - rect->top;
    const LaidText& kept = Laid(dc.state.qtFont, format, TextOf(text, count), width, height);
    const TextLayoutResult& laid = kept.laid;
    int total = laid.lineHeight * int(laid.lines.size());

    if (format & DT_CALCRECT) {
        if (!(format & DT_WORDBREAK) || laid.widest > width || laid.lines.size() > 1 || (format & DT_SINGLELINE))
            rect->right = rect->left + laid.widest;
        rect->bottom = rect->top + total;
        return total;
    }

    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = (rect->top + rect->bottom - laid.lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - laid.lineHeight;
    }
    PaintWith(dc, R2_COPYPEN, [&](QPainter& painter) {
        painter.setFont(dc.state.qtFont);
        if (!(format & DT_NOCLIP))
            painter.setClipRect(QRect(rect->left, rect->top, width, height), Qt::IntersectClip);
        int y = top;
        for (std::size_t i = 0; i < laid.lines.size(); ++i) {
            const TextLine& line = laid.lines[i];
            int x = rect->left;
            if (format & DT_CENTER)
                x = rect->left + (width - line.width) / 2;
            else if (format & DT_RIGHT)
                x = rect->right - line.width;
            for (const auto& [offset, piece] : kept.pieces[i]) {
                const ShapedLine& shaped = Shaped(dc.state.qtFont, ToQt(piece));
                DrawShaped(dc, painter, QPoint(x + offset, y), shaped);
            }
            y += laid.lineHeight;
        }
    });
    return (format & DT_SINGLELINE) ? laid.lineHeight + (top - rect->top) : total;
}

int DrawText(HDC dc, LPCTSTR text, int count, LPRECT rect, UINT format)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper ? wrapper->DrawText(text, count, rect, format) : 0;
}

BOOL TextOut(HDC dc, int x, int y, LPCTSTR text, int count)
{
    CDC* wrapper = CDC::FromHandle(dc);
    return wrapper && wrapper->TextOut(x, y, text, count);
}
