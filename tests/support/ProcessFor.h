// A pause in a test whose own windows, timers and channels must go on
// meanwhile: the event loop runs for the whole time, whatever happens.
#pragma once

#include "WindowTesting.h"

// Runs the test program's event loop for `milliseconds`.
inline void ProcessFor(int milliseconds)
{
    WindowTesting::ProcessUntil([] { return false; }, milliseconds);
}
