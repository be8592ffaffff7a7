// The registered hot keys of this program: which window and id a key with
// its modifiers belongs to. Plain bookkeeping, kept apart from the desktop
// so that its rules are tested without one.
#pragma once

#include <optional>
#include <vector>

#include "WinTypes.h"

struct HotKey {
    DWORD window = 0;
    int id = 0;
    UINT modifiers = 0;   // MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN, and MOD_NOREPEAT
    UINT virtualKey = 0;
};

class HotKeyTable {
public:
    // The hot key already registered with these keys by another window or
    // id (it blocks a new registration), if any.
    std::optional<HotKey> Conflicting(const HotKey& key) const;
    // The hot key this window holds under this id, if any.
    std::optional<HotKey> Find(DWORD window, int id) const;
    // Adds the hot key, replacing the window's hot key of that id.
    void Put(const HotKey& key);
    bool Remove(DWORD window, int id);
    // The hot key for a press of these modifiers and key; a repeated press
    // matches only a hot key without MOD_NOREPEAT.
    std::optional<HotKey> Match(UINT modifiers, UINT virtualKey, bool repeated) const;

private:
    std::vector<HotKey> m_keys;
};

// The modifiers that pick the key (MOD_NOREPEAT and unknown bits left out).
UINT KeyModifiers(UINT modifiers);
