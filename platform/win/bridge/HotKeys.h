// Hot keys: a key with modifiers that reaches one window as WM_HOTKEY
// (wParam the id, lParam the modifiers in its low word and the virtual key
// in its high word), whichever window has the keyboard.
//
// On an X11 desktop the key is grabbed on the root window, so it works while
// any program is in front. Where the desktop allows no grab (no X11, such as
// the offscreen platform or Wayland without XWayland) it becomes a shortcut
// of this program: it works while a window of this program has the
// keyboard. HotKeyReachOfDesktop says which of the two is in use.
//
// A window keeps one hot key per id: registering an id again replaces its
// key. Call these on the user-interface thread; from another thread they
// are carried there.
#pragma once

#include "WinTypes.h"
#include "WindowHandle.h"

constexpr UINT MOD_ALT = 0x0001;
constexpr UINT MOD_CONTROL = 0x0002;
constexpr UINT MOD_SHIFT = 0x0004;
constexpr UINT MOD_WIN = 0x0008;
// A key held down gives one WM_HOTKEY, not one per repeat.
constexpr UINT MOD_NOREPEAT = 0x4000;

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_HOTKEY_ALREADY_REGISTERED = 1409;
constexpr DWORD ERROR_HOTKEY_NOT_REGISTERED = 1419;

enum class HotKeyReach {
    DesktopGrab,       // grabbed on the X11 desktop: works whichever program is in front
    ProgramShortcut,   // a shortcut of this program: works while one of its windows has the keyboard
};

// How hot keys are registered on this desktop.
HotKeyReach HotKeyReachOfDesktop();

// FALSE with ERROR_INVALID_WINDOW_HANDLE for a handle that is not a window
// of this program, with ERROR_HOTKEY_ALREADY_REGISTERED when that key and
// modifiers are taken (by another hot key or, on X11, another program), and
// with ERROR_INVALID_PARAMETER for a key the desktop cannot grab.
BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
// FALSE with ERROR_HOTKEY_NOT_REGISTERED when the window has no hot key
// with that id.
BOOL UnregisterHotKey(HWND window, int id);
