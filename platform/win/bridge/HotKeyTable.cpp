/*
 * Holds the registered hot keys and answers which one a key press belongs to. An entry is
 * identified by window and id, but pressed by virtual key and modifiers. Put does not check for
 * clashes between the two, so Conflicting has to be asked first. Lookups return copies, which stay
 * valid when the table changes.
 */
#include "HotKeyTable.h"

#include <algorithm>

#include "HotKeys.h"

// Drops MOD_NOREPEAT and other flags, so Ctrl+A with and without it count as the same keys.
UINT KeyModifiers(UINT modifiers)
{
    return modifiers & (MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN);
}

std::optional<HotKey> HotKeyTable::Conflicting(const HotKey& key) const
{
    for (const HotKey& held : m_keys) {
        bool sameKeys = held.virtualKey == key.virtualKey && KeyModifiers(held.modifiers) == KeyModifiers(key.modifiers);
        // An entry's own earlier registration is no conflict, so it can be registered again with
        // the same keys.
        bool sameOwner = held.window == key.window && held.id == key.id;
        if (sameKeys && !sameOwner)
            return held;
    }
    return std::nullopt;
}

std::optional<HotKey> HotKeyTable::Find(DWORD window, int id) const
{
    for (const HotKey& held : m_keys) {
        if (held.window == window && held.id == id)
            return held;
    }
    return std::nullopt;
}

void HotKeyTable::Put(const HotKey& key)
{
    Remove(key.window, key.id);
    m_keys.push_back(key);
}

bool HotKeyTable::Remove(DWORD window, int id)
{
    auto gone = std::remove_if(m_keys.begin(), m_keys.end(),
                               [&](const HotKey& held) { return held.window == window && held.id == id; });
    bool removed = gone != m_keys.end();
    m_keys.erase(gone, m_keys.end());
    return removed;
}

std::optional<HotKey> HotKeyTable::Match(UINT modifiers, UINT virtualKey, bool repeated) const
{
    for (const HotKey& held : m_keys) {
        if (held.virtualKey != virtualKey || KeyModifiers(held.modifiers) != KeyModifiers(modifiers))
            continue;
        // A held-down key ends the search here, without trying later entries.
        if (repeated && (held.modifiers & MOD_NOREPEAT))
            return std::nullopt;
        return held;
    }
    return std::nullopt;
}
