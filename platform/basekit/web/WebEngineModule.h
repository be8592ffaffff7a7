// Loads the web engine module on first use and keeps it for the process.
#pragma once

#include "WebPage.h"

struct WebEngineModule {
    CreateWebPageFunction createPage = nullptr;
    ClearWebCookiesFunction clearCookies = nullptr;
};

// The module's entry points, or null when Webview.so is missing from the
// program folder or cannot be loaded (tried once). The engine's pages
// share one GL context with the application: it is made here, before the
// module loads, when the application has none (the program does not pay
// for it on its way to its first window).
const WebEngineModule* LoadWebEngineModule();

// Whether the program folder holds the module at all (nothing is loaded).
bool WebEngineModulePresent();

// The folder of the program's web profile under the user's configuration
// folder (mode 0700); empty when it cannot be made.
QString WebProfileFolder();
