// Any bytes as a menu resource, built into a menu as the program builds
// its menus: the bytes are refused (no menu, nothing left behind) or the
// menu holds exactly the parsed entries, in order, with their ids, texts,
// states and popups, and is destroyed whole.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "CMenu.h"
#include "MenuResource.h"
#include "WindowTesting.h"

namespace {

bool SameMenu(HMENU menu, const std::vector<MenuEntry>& entries)
{
    if (GetMenuItemCount(menu) != int(entries.size()))
        return false;
    for (int position = 0; position < int(entries.size()); ++position) {
        const MenuEntry& entry = entries[size_t(position)];
        const UINT state = GetMenuState(menu, UINT(position), MF_BYPOSITION);
        HMENU popup = GetSubMenu(menu, position);
        if ((entry.kind == MenuEntryKind::Popup) != (popup != nullptr))
            return false;
        // A separator is a line: grayed or checked means nothing for it.
        if (entry.kind == MenuEntryKind::Separator) {
            if ((state & MF_SEPARATOR) == 0)
                return false;
            continue;
        }
        if (((state & MF_GRAYED) != 0) != entry.grayed || ((state & MF_CHECKED) != 0) != entry.checked)
            return false;
        CString text;
        GetMenuString(menu, UINT(position), text, MF_BYPOSITION);
        if (text.view() != entry.text)
            return false;
        if (popup ? !SameMenu(popup, entry.entries) : GetMenuItemID(menu, position) != entry.id)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WindowTesting::HeadlessApplication();
    const std::optional<std::vector<MenuEntry>> parsed = ParseMenuResource(data, size);
    HMENU menu = LoadMenuIndirect(data, size);
    if (parsed.has_value() != (menu != nullptr))
        std::abort();
    if (!menu)
        return 0;
    if (!SameMenu(menu, *parsed))
        std::abort();
    if (!DestroyMenu(menu) || IsMenu(menu))
        std::abort();
    return 0;
}
