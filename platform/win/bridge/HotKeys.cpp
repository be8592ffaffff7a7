/*
 * Keeps the program's hot keys in a table and has a desktop object catch their presses, which come
 * back through a callback and leave as a posted WM_HOTKEY. The free functions carry their work to
 * the user-interface thread, where the single service with its table and desktop object is made
 * and used. Their lambdas write a local result by reference, so the call must have run before it
 * is read.
 */
#include "HotKeys.h"

#include <memory>

#include "CWnd.h"
#include "HotKeyDesktop.h"
#include "HotKeyTable.h"
#include "LastError.h"
#include "UiThread.h"
#include "WindowApi.h"

namespace {

// The program's hot keys and where they are caught, made on the
// user-interface thread at first use.
class HotKeyService {
public:
    static HotKeyService& Instance()
    {
        static HotKeyService service;
        return service;
    }

    HotKeyReach Reach() const { return m_reach; }

    BOOL Register(HWND window, int id, UINT modifiers, UINT virtualKey)
    {
        if (!CWnd::FromHandlePermanent(window)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        HotKey key{HandleValue(window), id, modifiers, virtualKey};
        // The table is asked before the desktop: ProgramShortcuts::Grab accepts any key, so there
        // this check alone keeps two owners off one key.
        if (m_table.Conflicting(key)) {
            SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
            return FALSE;
        }
        std::optional<HotKey> previous = m_table.Find(key.window, id);
        // MOD_NOREPEAT does not count as a change of key. Going from MOD_CONTROL (0x0002) to
        // 0x4002 with the same virtual key keeps the existing grab and replaces just the table
        // entry.
        bool sameKeys = previous && previous->virtualKey == virtualKey
                        && KeyModifiers(previous->modifiers) == KeyModifiers(modifiers);
        if (!sameKeys && !m_desktop->Grab(KeyModifiers(modifiers), virtualKey)) {
            SetLastError(m_reach == HotKeyReach::DesktopGrab ? ERROR_HOTKEY_ALREADY_REGISTERED : ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The old key is let go after the new one is held, so a failed grab leaves the window's
        // previous hot key working.
        if (previous && !sameKeys)
            m_desktop->Ungrab(KeyModifiers(previous->modifiers), previous->virtualKey);
        m_table.Put(key);
        return TRUE;
    }

    BOOL Unregister(HWND window, int id)
    {
        std::optional<HotKey> held = m_table.Find(HandleValue(window), id);
        if (!held) {
            SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
            return FALSE;
        }
        // `held` is a copy, so its keys can still be ungrabbed after the entry is gone.
        m_table.Remove(held->window, id);
        m_desktop->Ungrab(KeyModifiers(held->modifiers), held->virtualKey);
        return TRUE;
    }

private:
    HotKeyService()
    {
        HotKeyPressed pressed = [this](UINT modifiers, UINT virtualKey, bool repeated) {
            return Pressed(modifiers, virtualKey, repeated);
        };
#if JV_HAVE_XCB
        m_desktop = OpenX11KeyGrab(pressed);
#endif
        // Still null when built without XCB or when no X11 grab could be opened.
        if (m_desktop) {
            m_reach = HotKeyReach::DesktopGrab;
        } else {
            m_desktop = std::make_unique<ProgramShortcuts>(pressed);
            m_reach = HotKeyReach::ProgramShortcut;
        }
    }

    // ProgramShortcuts returns this result from its event filter, so true swallows the key press
    // and false lets it go on to the focused widget. For MOD_CONTROL | MOD_SHIFT with key 0x41 the
    // lParam is 0x00410006.
    bool Pressed(UINT modifiers, UINT virtualKey, bool repeated)
    {
        std::optional<HotKey> key = m_table.Match(modifiers, virtualKey, repeated);
        if (!key)
            return false;
        ::PostMessage(HandleFromValue(key->window), WM_HOTKEY, WPARAM(key->id),
                      LPARAM(MAKELONG(WORD(KeyModifiers(key->modifiers)), WORD(key->virtualKey))));
        return true;
    }

    // Declared before m_desktop and so destroyed after it, because the desktop object's callback
    // reads this table.
    HotKeyTable m_table;
    std::unique_ptr<HotKeyDesktop> m_desktop;
    HotKeyReach m_reach = HotKeyReach::ProgramShortcut;
};

}

HotKeyReach HotKeyReachOfDesktop()
{
    HotKeyReach reach = HotKeyReach::ProgramShortcut;
    RunOnUserInterfaceThread([&] { reach = HotKeyService::Instance().Reach(); });
    return reach;
}

BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    BOOL result = FALSE;
    RunOnUserInterfaceThread([&] { result = HotKeyService::Instance().Register(window, id, modifiers, virtualKey); });
    return result;
}

BOOL UnregisterHotKey(HWND window, int id)
{
    BOOL result = FALSE;
    RunOnUserInterfaceThread([&] { result = HotKeyService::Instance().Unregister(window, id); });
    return result;
}
