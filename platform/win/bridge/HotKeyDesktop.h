// Where hot keys are caught: the desktop's key grab, or this program's own
// key events. Either one reports a press of a key it caught to `pressed`,
// which answers whether a hot key took it.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "WinTypes.h"

using HotKeyPressed = std::function<bool(UINT modifiers, UINT virtualKey, bool repeated)>;

class HotKeyDesktop {
public:
    virtual ~HotKeyDesktop() = default;
    // Starts or stops catching a key with these modifiers (MOD_ values).
    virtual bool Grab(UINT modifiers, UINT virtualKey) = 0;
    virtual void Ungrab(UINT modifiers, UINT virtualKey) = 0;
};

// Catches the key events of every window of this program before the window
// sees them (an application-wide event filter); a key a hot key takes goes
// no further.
class ProgramShortcuts final : public QObject, public HotKeyDesktop {
public:
    explicit ProgramShortcuts(HotKeyPressed pressed);
    ~ProgramShortcuts() override;

    bool Grab(UINT modifiers, UINT virtualKey) override;
    void Ungrab(UINT modifiers, UINT virtualKey) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HotKeyPressed m_pressed;
};

#if JV_HAVE_XCB
// The X11 grab on the desktop's root window, or null where the program does
// not run on X11.
std::unique_ptr<HotKeyDesktop> OpenX11KeyGrab(HotKeyPressed pressed);
#endif
