/*
 * Converts a menu tree to a packed byte record and back, and builds the same tree from indented
 * text. PackMenuResource() checks the whole tree with CheckEntries() before AppendEntries() writes
 * it. ParseMenuResource() walks the bytes with MenuReader, which applies the same rules as it goes
 * and must finish exactly at the last byte. ParseMenuText() adds entries line by line, then runs
 * the same check that packing does.
 */
#include "MenuResource.h"

#include <charconv>

#include "ByteOrder.h"
#include "TextCodec.h"

// The header is the format and the number of top-level entries. An entry head is kind, state, id,
// text length and child count. The code below reads at fixed offsets, so a constant that no longer
// agrees stops the build.
static_assert(kMenuHeaderSize == 2 + 2);
static_assert(kMenuEntryHeadSize == 1 + 1 + 2 + 2 + 2);

namespace {

constexpr BYTE kStateGrayed = 1;
constexpr BYTE kStateChecked = 2;

// Counts the entries and checks each one; false when the menu breaks a limit.
bool CheckEntries(const std::vector<MenuEntry>& entries, size_t depth, size_t& count)
{
    // Depth 0 is the menu itself, and the bound also limits the recursion. Each list's length goes
    // into a 16-bit field, hence 0xFFFF.
    if (depth > kMaxMenuDepth || entries.size() > 0xFFFF)
        return false;
    for (const MenuEntry& entry : entries) {
        // `count` is shared by all levels through the reference, so the limit is on the whole tree
        // and not on each list.
        if (++count > kMaxMenuEntries || entry.text.size() > kMaxMenuTextLength
            || entry.text.find(u'\0') != std::u16string::npos)
            return false;
        if (entry.kind != MenuEntryKind::Popup && !entry.entries.empty())
            return false;
        if (entry.kind == MenuEntryKind::Separator && (!entry.text.empty() || entry.id != 0))
            return false;
        if (entry.kind == MenuEntryKind::Popup && entry.id != 0)
            return false;
        if (entry.kind == MenuEntryKind::Popup && !CheckEntries(entry.entries, depth + 1, count))
            return false;
    }
    return true;
}

void AppendEntries(std::vector<BYTE>& out, const std::vector<MenuEntry>& entries)
{
    // Entries go out depth first: a popup, then everything inside it, then its next sibling. The
    // record holds no offsets, so MenuReader depends on this order.
    for (const MenuEntry& entry : entries) {
        out.push_back(BYTE(entry.kind));
        out.push_back(BYTE((entry.grayed ? kStateGrayed : 0) | (entry.checked ? kStateChecked : 0)));
        AppendU16(out, entry.id);
        AppendU16(out, WORD(entry.text.size()));
        AppendU16(out, WORD(entry.entries.size()));
        for (char16_t unit : entry.text)
            AppendU16(out, unit);
        AppendEntries(out, entry.entries);
    }
}

class MenuReader {
public:
    MenuReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    // Reads `count` siblings from m_at on. The call for a popup leaves m_at just after its last
    // descendant, where the next sibling begins. m_at stays at or below m_size, so the
    // subtractions here do not wrap.
    bool ReadEntries(size_t count, size_t depth, std::vector<MenuEntry>& out)
    {
        if (depth > kMaxMenuDepth)
            return false;
        for (size_t i = 0; i < count; ++i) {
            if (++m_count > kMaxMenuEntries || m_size - m_at < kMenuEntryHeadSize)
                return false;
            MenuEntry entry;
            BYTE kind = ReadU8(m_data, m_at);
            BYTE state = ReadU8(m_data, m_at + 1);
            entry.id = ReadU16(m_data, m_at + 2);
            size_t length = ReadU16(m_data, m_at + 4);
            size_t children = ReadU16(m_data, m_at + 6);
            m_at += kMenuEntryHeadSize;
            // The length is in units of two bytes: with 5 bytes left, 5 / 2 = 2 units fit and a
            // length of 3 is refused. State bits other than the two known ones refuse the record
            // as well.
            if (kind > BYTE(MenuEntryKind::Popup) || (state & ~(kStateGrayed | kStateChecked)) != 0
                || length > kMaxMenuTextLength || (m_size - m_at) / 2 < length)
                return false;
            entry.kind = MenuEntryKind(kind);
            entry.grayed = state & kStateGrayed;
            entry.checked = state & kStateChecked;
            for (size_t unit = 0; unit < length; ++unit) {
                const char16_t character = char16_t(ReadU16(m_data, m_at + 2 * unit));
                // A menu item's text ends at its first zero, so a text
                // holding one could not be the text the menu shows.
                if (character == u'\0')
                    return false;
                entry.text.push_back(character);
            }
            m_at += 2 * length;
            if (entry.kind != MenuEntryKind::Popup && children != 0)
                return false;
            if (entry.kind == MenuEntryKind::Separator && (length != 0 || entry.id != 0))
                return false;
            // Nothing is reserved from the child count; one that is too large simply runs out of
            // bytes or reaches the entry limit.
            if (entry.kind == MenuEntryKind::Popup
                && (entry.id != 0 || !ReadEntries(children, depth + 1, entry.entries)))
                return false;
            out.push_back(std::move(entry));
        }
        return true;
    }

    bool AtEnd() const { return m_at == m_size; }
    // Does no check of its own, so the caller must know the bytes are there, as
    // ParseMenuResource() does for the header.
    void Skip(size_t bytes) { m_at += bytes; }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_at = 0;
    size_t m_count = 0;
};

// Only the end is trimmed, because the spaces in front carry the nesting. Dropping '\r' lets lines
// ending in "\r\n" read the same.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The first word of `rest`, which loses it and the spaces after it.
std::string_view NextWord(std::string_view& rest)
{
    size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);
    return word;
}

bool ReadStates(std::string_view list, MenuEntry& entry)
{
    while (!list.empty()) {
        size_t comma = list.find(',');
        // No spaces are allowed around the comma: "grayed,checked" sets both, while in "grayed,
        // checked" the second word starts with a space and fails.
        std::string_view state = list.substr(0, comma);
        if (state == "grayed")
            entry.grayed = true;
        else if (state == "checked")
            entry.checked = true;
        else
            return false;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return true;
}

// One line without its indent; false when it is not an entry.
bool ReadLine(std::string_view line, MenuEntry& entry)
{
    std::string_view keyword = NextWord(line);
    if (keyword == "separator") {
        entry.kind = MenuEntryKind::Separator;
        // A separator takes no text or states, so anything after the word is an error.
        return line.empty();
    }
    if (keyword == "popup") {
        entry.kind = MenuEntryKind::Popup;
    } else if (keyword == "item") {
        std::string_view number = NextWord(line);
        unsigned value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // from_chars() stops at the first character that is not a digit, so comparing `end`
        // refuses "12x". Zero is refused too, and 0xFFFF is the most the 16-bit id can hold.
        if (error != std::errc() || end != number.data() + number.size() || value == 0 || value > 0xFFFF)
            return false;
        entry.id = WORD(value);
    } else {
        return false;
    }
    if (!line.empty() && line.front() == '[') {
        size_t close = line.find(']');
        if (close == std::string_view::npos || !ReadStates(line.substr(1, close - 1), entry))
            return false;
        line.remove_prefix(close + 1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
    }
    entry.text = Utf8ToUtf16(line);
    // Items and popups must both have a text left after the states.
    return !entry.text.empty();
}

}

std::optional<std::vector<BYTE>> PackMenuResource(const std::vector<MenuEntry>& menu)
{
    size_t count = 0;
    if (!CheckEntries(menu, 0, count))
        return std::nullopt;
    std::vector<BYTE> out;
    AppendU16(out, kMenuResourceFormat);
    AppendU16(out, WORD(menu.size()));
    AppendEntries(out, menu);
    return out;
}

std::optional<std::vector<MenuEntry>> ParseMenuResource(const BYTE* data, size_t size)
{
    if (!data || size < kMenuHeaderSize || ReadU16(data, 0) != kMenuResourceFormat)
        return std::nullopt;
    MenuReader reader(data, size);
    reader.Skip(kMenuHeaderSize);
    std::vector<MenuEntry> menu;
    // The count must use up the data exactly, so bytes left over refuse the record.
    if (!reader.ReadEntries(ReadU16(data, 2), 0, menu) || !reader.AtEnd())
        return std::nullopt;
    return menu;
}

std::optional<std::vector<MenuEntry>> ParseMenuText(std::string_view text, size_t* errorLine)
{
    std::vector<MenuEntry> menu;
    // The entry lists open at each level: the menu, then the popup last
    // read at each level above the current line's.
    std::vector<std::vector<MenuEntry>*> open{&menu};
    size_t lineNumber = 0;
    auto fail = [&]() -> std::optional<std::vector<MenuEntry>> {
        if (errorLine)
            *errorLine = lineNumber;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        size_t indent = line.find_first_not_of(' ');
        if (indent == std::string_view::npos || line[indent] == '#')
            continue;
        // Each level is two spaces, and a line can go only one level below an open popup. After a
        // popup at the margin, two lists are open: indent 2 gives level 1 and passes, indent 4
        // gives level 2 and fails.
        if (indent % 2 != 0 || indent / 2 >= open.size())
            return fail();
        // Closes the deeper lists. This also keeps the pointers valid: adding to a list may move
        // its entries, but any open pointer into them has just been dropped.
        open.resize(indent / 2 + 1);
        MenuEntry entry;
        if (!ReadLine(line.substr(indent), entry))
            return fail();
        std::vector<MenuEntry>& into = *open.back();
        into.push_back(std::move(entry));
        if (into.back().kind == MenuEntryKind::Popup)
            open.push_back(&into.back().entries);
    }
    size_t count = 0;
    // This check covers the whole tree after the last line, so a broken limit is reported at that
    // line, wherever the entry stands.
    if (!CheckEntries(menu, 0, count))
        return fail();
    return menu;
}
