// The lobby's process-wide objects, built before the application starts and
// destroyed in reverse order after it ends: the proxy record that the logon
// dialog fills and both connections use, the global units, the global
// services with the wait window, and the options. (The splitter's skin
// attributes are g_SkinSplitterAttribute.)
#pragma once

#include "IClientSocket.h"

class CGlobalAttemper;
class CGlobalOption;
class CGlobalUnits;

extern ProxySettings g_ProxySettings;
extern CGlobalUnits g_GlobalUnits;
extern CGlobalAttemper g_GlobalAttemper;
extern CGlobalOption g_GlobalOption;
