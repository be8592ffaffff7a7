#include "HotKeyDesktop.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "HotKeys.h"
#include "VirtualKeys.h"

ProgramShortcuts::ProgramShortcuts(HotKeyPressed pressed) : m_pressed(std::move(pressed))
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

ProgramShortcuts::~ProgramShortcuts()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

// Every key of the program passes the filter and the hot-key table picks
// the ones it holds, so there is nothing to start or stop per key.
bool ProgramShortcuts::Grab(UINT, UINT)
{
    return true;
}

void ProgramShortcuts::Ungrab(UINT, UINT) {}

bool ProgramShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    // A key event goes to the Qt window first and from there to the widget
    // with the focus; taking it at the window sees each press once.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    Qt::KeyboardModifiers held = key->modifiers();
    UINT virtualKey = VirtualKeyFromQtKey(key->key(), held.testFlag(Qt::KeypadModifier));
    if (virtualKey == 0)
        return false;
    UINT modifiers = (held.testFlag(Qt::AltModifier) ? MOD_ALT : 0) | (held.testFlag(Qt::ControlModifier) ? MOD_CONTROL : 0)
                     | (held.testFlag(Qt::ShiftModifier) ? MOD_SHIFT : 0) | (held.testFlag(Qt::MetaModifier) ? MOD_WIN : 0);
    return m_pressed(modifiers, virtualKey, key->isAutoRepeat());
}
