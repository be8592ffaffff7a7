// When the web engine may start. Loading the engine module and starting
// its helper processes takes the program longer than everything else on
// its way to its first windows, so the web views hold their first page
// back until the windows that are shown are on the screen (every shown
// top-level window exposed, so painted), or for a second at the longest.
// From then on pages start at once.
#pragma once

#include <functional>

class QObject;

// Whether the hold is over: a page may start the engine now.
bool WebEngineMayStart();

// Runs `start` once the hold is over, on the user-interface thread, after
// the call has returned; not at all when `context` has gone by then.
void WhenWebEngineMayStart(QObject* context, std::function<void()> start);
