/*
 * Turns a DrawText string into measured lines. Layout strips the prefix characters, splits the
 * text into paragraphs, wraps them if asked, shortens what does not fit and finally measures each
 * line. All widths go through LineWidth, which builds on Pieces, so wrapping, elision and drawing
 * agree on where tabs land. Nothing is kept between calls except the format and a reference to the
 * metrics.
 */
#include "TextLayout.h"

#include <algorithm>

#include <QString>
#include <QTextBoundaryFinder>

#include "DrawingConstants.h"

namespace {

QString ToQt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

const std::u16string kEllipsis = u"...";

}

// The metrics are held by reference, not copied, so the caller's QFontMetrics must outlive this
// object.
TextLayout::TextLayout(const QFontMetrics& metrics, UINT format) : m_metrics(metrics), m_format(format) {}

int TextLayout::TabStop() const
{
    // Eight average characters, or the count in the format's high byte
    // with DT_TABSTOP.
    int characters = (m_format & DT_TABSTOP) ? int((m_format >> 8) & 0xFF) : 8;
    // Both factors are at least 1, because Pieces divides by the result and a zero stop would fail
    // there.
    return std::max(1, characters) * std::max(1, m_metrics.averageCharWidth());
}

std::vector<std::pair<int, std::u16string>> TextLayout::Pieces(std::u16string_view line) const
{
    std::vector<std::pair<int, std::u16string>> pieces;
    bool expand = (m_format & DT_EXPANDTABS) != 0;
    int x = 0;
    size_t start = 0;
    // The comparison is <= so that an empty line, or the end after a trailing tab, still gives one
    // empty piece. The result therefore has at least one entry.
    while (start <= line.size()) {
        size_t tab = expand ? line.find(u'\t', start) : std::u16string_view::npos;
        std::u16string piece(line.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start));
        pieces.emplace_back(x, piece);
        x += m_metrics.horizontalAdvance(ToQt(piece));
        if (tab == std::u16string_view::npos)
            break;
        int stop = TabStop();
        // Moves to the next stop strictly to the right. With stops every 40, x = 35 goes to 40 and
        // x = 40 goes to 80, so a tab always takes some room.
        x = (x / stop + 1) * stop;
        start = tab + 1;
    }
    return pieces;
}

int TextLayout::LineWidth(std::u16string_view line) const
{
    auto pieces = Pieces(line);
    if (pieces.empty())
        return 0;
    return pieces.back().first + m_metrics.horizontalAdvance(ToQt(pieces.back().second));
}

// For example "a&&b&c" becomes "a&bc", and an ampersand at the very end is dropped.
std::u16string TextLayout::StripPrefixes(std::u16string_view text) const
{
    if (m_format & DT_NOPREFIX)
        return std::u16string(text);
    // "&&" shows one ampersand; a single "&" marks the next character and
    // is not shown.
    std::u16string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                result += u'&';
                ++i;
            }
            continue;
        }
        result += text[i];
    }
    return result;
}

// Greedy wrapping over Qt's line-break positions. Where "aa bb" fits but "aa bb cc" does not, the
// boundaries are 3, 6 and 8: 3 and 6 fit, 8 does not, so "aa bb" is stored, the next line starts
// at 6, and "cc" is added after the loop.
std::vector<std::u16string> TextLayout::Wrap(const std::u16string& paragraph, int width) const
{
    std::vector<std::u16string> lines;
    QString text = ToQt(paragraph);
    // Spaces at the end of a line do not count towards its width.
    auto piece = [&](qsizetype from, qsizetype to) {
        QString part = text.mid(from, to - from);
        while (part.endsWith(u' '))
            part.chop(1);
        return part.toStdU16String();
    };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype lineStart = 0;
    // The last boundary at which the current line still fits; -1 while none has been found since
    // lineStart.
    qsizetype lastFit = -1;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        if (at == lineStart)
            continue;
        if (LineWidth(piece(lineStart, at)) <= width) {
            lastFit = at;
            continue;
        }
        if (lastFit != -1) {
            lines.push_back(piece(lineStart, lastFit));
            lineStart = lastFit;
            lastFit = -1;
            // The boundary that overflowed the old line is tried again on the new one, or its word
            // would be skipped.
            if (LineWidth(piece(lineStart, at)) <= width) {
                lastFit = at;
                continue;
            }
        }
        // A word wider than the line stands on a line of its own.
        lines.push_back(piece(lineStart, at));
        lineStart = at;
    }
    // An empty paragraph still gives one empty line, which keeps blank lines in the text.
    if (lineStart < text.size() || lines.empty())
        lines.push_back(piece(lineStart, text.size()));
    return lines;
}

// Drops characters from the end until the rest fits together with the dots. If not even the dots
// fit, they are returned alone and may be wider than `width`.
std::u16string TextLayout::Elide(const std::u16string& line, int width) const
{
    if (LineWidth(line) <= width)
        return line;
    std::u16string kept = line;
    while (!kept.empty() && LineWidth(kept + kEllipsis) > width)
        kept.pop_back();
    return kept + kEllipsis;
}

TextLayoutResult TextLayout::Layout(std::u16string_view text, int width, int height) const
{
    TextLayoutResult result;
    result.lineHeight = m_metrics.ascent() + m_metrics.descent();
    if (m_format & DT_EXTERNALLEADING)
        result.lineHeight += m_metrics.leading();
    std::u16string plain = StripPrefixes(text);
    bool ellipsis = (m_format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0;
    bool calculating = (m_format & DT_CALCRECT) != 0;

    std::vector<std::u16string> lines;
    if (m_format & DT_SINGLELINE) {
        std::u16string line;
        for (char16_t c : plain) {
            // Line breaks are removed, not replaced by spaces: "a\r\nb" becomes "ab".
            if (c != u'\r' && c != u'\n')
                line += c;
        }
        lines.push_back(line);
    } else {
        size_t start = 0;
        while (true) {
            size_t end = plain.find_first_of(u"\r\n", start);
            std::u16string paragraph = plain.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
            if (m_format & DT_WORDBREAK) {
                for (std::u16string& wrapped : Wrap(paragraph, width))
                    lines.push_back(std::move(wrapped));
            } else {
                lines.push_back(paragraph);
            }
            if (end == std::u16string::npos)
                break;
            // "\r\n" counts as one break, a lone '\r' or '\n' as one each. A break at the very end
            // leaves one more, empty, line.
            start = end + ((plain[end] == u'\r' && end + 1 < plain.size() && plain[end + 1] == u'\n') ? 2 : 1);
        }
    }

    // With DT_CALCRECT the lines stay whole, so the measured size is that of the full text.
    if (ellipsis && !calculating) {
        // When the lines do not all fit, the last one that does ends in an
        // ellipsis; lines wider than the rectangle end in one too.
        if (!(m_format & DT_SINGLELINE) && result.lineHeight > 0) {
            // At least one line is kept, even in a rectangle lower than a line. A height of 50
            // with lines of 16 keeps 3.
            size_t fitting = size_t(std::max(1, height / result.lineHeight));
            if (lines.size() > fitting) {
                lines.resize(fitting);
                std::u16string& last = lines.back();
                // The dots are added before eliding, so a last line that is short enough to fit
                // still shows that text was cut.
                last = Elide(last + kEllipsis, width);
            }
        }
        for (std::u16string& line : lines)
            line = Elide(line, width);
    }

    for (std::u16string& line : lines) {
        TextLine laid;
        // The width must be taken before the text is moved out of `line`.
        laid.width = LineWidth(line);
        laid.text = std::move(line);
        result.widest = std::max(result.widest, laid.width);
        result.lines.push_back(std::move(laid));
    }
    return result;
}
