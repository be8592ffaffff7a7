/*
 * Holds an INI text as a list of lines, so that comments, blank lines and unknown entries survive
 * an edit. Parse splits the text, locate finds a key's line for both Find and Set, and Serialize
 * joins the lines again. Lookups scan the lines from the top each time; there is no index to keep
 * in step. Line ends are not kept per line: one style is chosen for the whole document.
 */
#include "IniDocument.h"

#include <climits>
#include <cstdint>

#include "CString.h"

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

std::u16string_view trim(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::u16string_view a, std::u16string_view b)
{
    return WideCompareNoCase(a, b) == 0;
}

bool hasLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// The section name of a header line, or nothing when the line is no header.
std::optional<std::u16string_view> sectionOf(std::u16string_view line)
{
    std::u16string_view body = trim(line);
    if (body.empty() || body.front() != u'[')
        return std::nullopt;
    body.remove_prefix(1);
    // Text after the bracket is ignored, and a header without a closing bracket takes the rest of
    // the line as its name.
    size_t close = body.find(u']');
    if (close != std::u16string_view::npos)
        body = body.substr(0, close);
    return trim(body);
}

bool isComment(std::u16string_view line)
{
    std::u16string_view body = trim(line);
    return !body.empty() && body.front() == u';';
}

} // namespace

IniDocument IniDocument::Parse(std::u16string_view text)
{
    IniDocument document;
    if (text.empty())
        return document;
    // A text with mixed line ends is written back with CRLF throughout; plain LF is used only when
    // the text has line feeds and none follows a carriage return.
    document.m_newline = text.find(u"\r\n") != std::u16string_view::npos || text.find(u'\n') == std::u16string_view::npos
                             ? u"\r\n"
                             : u"\n";
    // The loop below yields no empty last line for a final line feed, so this flag is what lets
    // Serialize restore it.
    document.m_endsWithNewline = text.back() == u'\n';
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        // Every carriage return before the line feed, or before the end of
        // the text on a last line without one, belongs to the line's end: a
        // value read keeps none of them, so it reads the same after any
        // write has rewritten the file.
        while (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        document.m_lines.emplace_back(line);
        start = end + 1;
    }
    return document;
}

std::optional<IniDocument::Location> IniDocument::locate(std::u16string_view section, std::u16string_view key) const
{
    section = trim(section);
    key = trim(key);
    bool inSection = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        std::u16string_view line = m_lines[i];
        if (auto name = sectionOf(line)) {
            // Scanning goes on past the section's end, so a section that appears twice is searched
            // in both places. The first matching key wins.
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection || isComment(line))
            continue;
        size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos)
            continue;
        std::u16string_view before = line.substr(0, equals);
        std::u16string_view name = trim(before);
        if (!name.empty() && sameName(name, key)) {
            // The trimmed name still points into the line, so the difference is its column: "  Key
            // = 5" gives start 2 and length 3.
            size_t keyStart = static_cast<size_t>(name.data() - line.data());
            return Location{i, keyStart, name.size()};
        }
    }
    return std::nullopt;
}

std::optional<std::u16string> IniDocument::Find(std::u16string_view section, std::u16string_view key) const
{
    auto where = locate(section, key);
    if (!where)
        return std::nullopt;
    std::u16string_view line = m_lines[where->line];
    // Cuts at the first equals sign, which locate has already found, so the value itself may
    // contain more of them.
    return std::u16string(trim(line.substr(line.find(u'=') + 1)));
}

bool IniDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value)
{
    section = trim(section);
    key = trim(key);
    // Names are refused here and below when the written line would read back as something else,
    // such as a comment, a header or a shorter key.
    if (section.empty() || hasLineBreak(section) || section.find(u']') != std::u16string_view::npos)
        return false;
    if (key.empty() || hasLineBreak(key) || key.find(u'=') != std::u16string_view::npos || key.front() == u';'
        || key.front() == u'[')
        return false;
    if (hasLineBreak(value))
        return false;

    if (auto where = locate(section, key)) {
        // Keep the key's own spelling and indentation.
        std::u16string& line = m_lines[where->line];
        // Everything after the key is replaced, including blanks before the equals sign: "  Key =
        // 5" set to 7 becomes "  Key=7".
        line = line.substr(0, where->keyStart + where->keyLength) + u'=' + std::u16string(value);
        return true;
    }

    std::u16string entry = std::u16string(key) + u'=' + std::u16string(value);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto name = sectionOf(m_lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        // After the section's last non-blank line, before the blank lines
        // that separate it from the next section.
        size_t insertAt = i + 1;
        // With the lines "[A]", "x=1", an empty one and "[B]", a new key for A goes in at index 2,
        // and the empty line stays in front of "[B]".
        for (size_t k = i + 1; k < m_lines.size() && !sectionOf(m_lines[k]); ++k) {
            if (!trim(m_lines[k]).empty())
                insertAt = k + 1;
        }
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        if (insertAt == m_lines.size() - 1)
            m_endsWithNewline = true;
        return true;
    }

    m_lines.push_back(u'[' + std::u16string(section) + u']');
    m_lines.push_back(entry);
    m_endsWithNewline = true;
    return true;
}

std::u16string IniDocument::Serialize() const
{
    std::u16string text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i];
        if (i + 1 < m_lines.size() || m_endsWithNewline)
            text += m_newline;
    }
    return text;
}

int ParseProfileInteger(std::u16string_view text)
{
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    int64_t value = 0;
    // Reading stops at the first character that is no digit, so "12abc" gives 12, and a text
    // without leading digits gives 0.
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
        // Capping at every step keeps long digit strings from overflowing. The cap is one above
        // INT_MAX because its negative is exactly INT_MIN; a positive value is lowered to INT_MAX
        // at the end.
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}
