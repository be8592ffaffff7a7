// The user-interface thread, on which every window lives. Work that must run
// there (a worker's modal dialog or message box) is carried over with
// RunOnUserInterfaceThread, and the worker waits for it.
#pragma once

#include <functional>

bool IsUserInterfaceThread();
// Runs `work` on the user-interface thread, at once when called there, and
// returns when it has run; false when it could not run (no application, or
// the program ended while it waited).
bool RunOnUserInterfaceThread(const std::function<void()>& work);
