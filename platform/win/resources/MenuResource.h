// A menu resource: the entries of a menu (commands, separators and popups
// holding entries of their own) as a program file carries them, and the
// small text form that the build compiles into it.
//
// Bytes, little-endian:
//   0  u16  format, 1
//   2  u16  number of top-level entries
//   4       the entries, each followed at once by its popup's entries:
//     0  u8   kind (0 command, 1 separator, 2 popup)
//     1  u8   state: 1 grayed, 2 checked (no other bit)
//     2  u16  command id (0 for a separator or a popup)
//     4  u16  text length in UTF-16 units (at most kMaxMenuTextLength; 0 for a separator)
//     6  u16  number of entries of the popup (0 unless a popup)
//     8       the text, UTF-16LE, without a zero unit
// At most kMaxMenuEntries entries in all, popups nested at most
// kMaxMenuDepth deep; nothing may follow the last entry.
//
// Text form, one entry a line, two spaces of indent per level under the
// popup that holds it; blank lines and lines starting with '#' are skipped:
//   popup 道具
//     item 32777 使用
//     separator
//     item 32778 [grayed] 购买
// An item's text is the rest of the line after its id and an optional
// bracketed list of states (grayed, checked, separated by commas).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WinTypes.h"

enum class MenuEntryKind : BYTE {
    Command = 0,
    Separator = 1,
    Popup = 2,
};

struct MenuEntry {
    MenuEntryKind kind = MenuEntryKind::Command;
    bool grayed = false;
    bool checked = false;
    WORD id = 0;
    std::u16string text;
    std::vector<MenuEntry> entries;   // a popup's entries

    bool operator==(const MenuEntry&) const = default;
};

constexpr WORD kMenuResourceFormat = 1;
constexpr size_t kMenuHeaderSize = 4;
constexpr size_t kMenuEntryHeadSize = 8;
constexpr size_t kMaxMenuEntries = 1024;
constexpr size_t kMaxMenuDepth = 8;
constexpr size_t kMaxMenuTextLength = 256;

// Nothing when the menu breaks a limit or an entry is inconsistent (a
// separator with a text, id or entries; a command or separator with entries).
std::optional<std::vector<BYTE>> PackMenuResource(const std::vector<MenuEntry>& menu);
std::optional<std::vector<MenuEntry>> ParseMenuResource(const BYTE* data, size_t size);

// The menu of a text in the form above (UTF-8); nothing, with the line
// number in `errorLine` when given, for a line it cannot read.
std::optional<std::vector<MenuEntry>> ParseMenuText(std::string_view text, size_t* errorLine = nullptr);
