// The text of a profile (INI) file as lines, with the lookup and update
// rules of the platform's profile calls. Pure logic: no file access.
//
// Rules: a line whose first non-blank character is `;` is a comment (a `;`
// later in a line belongs to the value); `[name]` starts a section; other
// lines are `key=value`. Section and key names match without regard to
// case; blanks (spaces and tabs) around names and values are trimmed. Lines
// before the first section and lines without `=` are ignored. When a key
// appears more than once, the first one in the file wins, also across two
// sections of the same name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
public:
    static IniDocument Parse(std::u16string_view text);

    // The trimmed value of the first matching key, or nothing.
    std::optional<std::u16string> Find(std::u16string_view section, std::u16string_view key) const;

    // Replaces the value of the key that Find would return, or adds the key
    // at the end of the first matching section, or adds the section at the
    // end. Every other line stays as it was. Refuses (false, nothing changed)
    // names and values that would not read back as written: a line break
    // anywhere, an empty or bracketed section name, a key that is empty,
    // holds `=` or starts with `;` or `[`.
    bool Set(std::u16string_view section, std::u16string_view key, std::u16string_view value);

    // The text with the line breaks it was read with ("\r\n" for a new text).
    std::u16string Serialize() const;

private:
    struct Location {
        size_t line;
        size_t keyStart;
        size_t keyLength;
    };
    std::optional<Location> locate(std::u16string_view section, std::u16string_view key) const;

    std::vector<std::u16string> m_lines;
    std::u16string m_newline = u"\r\n";
    bool m_endsWithNewline = true;
};

// The leading decimal number of a value as the profile integer call reads
// it: optional blanks, an optional sign, then digits; "12abc" gives 12,
// a text with no digits gives 0. Values beyond the 32-bit range saturate.
int ParseProfileInteger(std::u16string_view text);
