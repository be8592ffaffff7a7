// Loads the web engine module on first use and keeps it for the process.
#pragma once

#include "WebPage.h"

struct WebEngineModule {
    CreateWebPageFunction createPage = nullptr;
    ClearWebCookiesFunction clearCookies = nullptr;
};

// The module's entry points, or null when Webview.so is missing from the
// program folder or cannot be loaded (tried once).
const WebEngineModule* LoadWebEngineModule();

// The folder of the program's web profile under the user's configuration
// folder (mode 0700); empty when it cannot be made.
QString WebProfileFolder();
