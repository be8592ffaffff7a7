// The lobby's process-wide objects. They are defined together, in the order
// start-up relies on, so that one translation unit fixes the order of their
// construction and, reversed, of their destruction: the global units are
// gone (their libraries unloaded) before the proxy record, and the wait
// window of the global services goes before the units it reports on.
#include "LobbyGlobals.h"

#include "GlobalAttemper.h"
#include "GlobalOption.h"
#include "GlobalUnits.h"

#include "Global.h"

ProxySettings g_ProxySettings;
CGlobalUnits g_GlobalUnits;
CGlobalAttemper g_GlobalAttemper(g_GlobalUnits, CGlobal::instance());
CGlobalOption g_GlobalOption;
