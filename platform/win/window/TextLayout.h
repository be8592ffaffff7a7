// The line layout of DrawText: prefix characters, line breaks, tab
// expansion, word wrapping and end ellipses, measured with the font's
// metrics. Vertical placement follows the platform: DT_VCENTER and DT_BOTTOM
// apply to single-line text only.
#pragma once

#include <string>
#include <vector>

#include <QFontMetrics>

#include "WinTypes.h"

struct TextLine {
    std::u16string text;
    int width = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    int lineHeight = 0;
    int widest = 0;
};

class TextLayout {
public:
    TextLayout(const QFontMetrics& metrics, UINT format);

    // Lays the text out for a rectangle of the given width and height.
    TextLayoutResult Layout(std::u16string_view text, int width, int height) const;
    // The width of one line with tabs expanded as the format says.
    int LineWidth(std::u16string_view line) const;
    // The x offsets of the pieces between tabs, for drawing.
    std::vector<std::pair<int, std::u16string>> Pieces(std::u16string_view line) const;

private:
    std::u16string StripPrefixes(std::u16string_view text) const;
    std::vector<std::u16string> Wrap(const std::u16string& paragraph, int width) const;
    std::u16string Elide(const std::u16string& line, int width) const;
    int TabStop() const;

    const QFontMetrics& m_metrics;
    UINT m_format;
};
