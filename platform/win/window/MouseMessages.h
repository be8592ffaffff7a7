// The mouse messages and their key flags for Qt's buttons and modifiers,
// shared by the layer's own input routing and the controls' widgets.
#pragma once

#include <Qt>

#include "WinTypes.h"

// The MK_ flags of a mouse message for the buttons held and the modifiers.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The message of a button going down (the up and double-click messages
// follow it at +1 and +2); 0 for a button without messages.
UINT ButtonDownMessage(Qt::MouseButton button);
