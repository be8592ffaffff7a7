#include "WebEngineModule.h"

#include <cerrno>

#include <sys/stat.h>

#include "DynamicLibrary.h"
#include "UserConfigFolder.h"

const WebEngineModule* LoadWebEngineModule()
{
    static const WebEngineModule* loaded = []() -> const WebEngineModule* {
        // By name in the program folder, so nothing but our own file loads.
        HMODULE library = LoadLibrary(u"Webview.dll");
        if (!library)
            return nullptr;
        auto* module = new WebEngineModule{
            reinterpret_cast<CreateWebPageFunction>(GetProcAddress(library, kCreateWebPageEntry)),
            reinterpret_cast<ClearWebCookiesFunction>(GetProcAddress(library, kClearWebCookiesEntry)),
        };
        if (!module->createPage || !module->clearCookies) {
            delete module;
            return nullptr;
        }
        return module;
    }();
    return loaded;
}

QString WebProfileFolder()
{
    const std::string base = UserConfigFolder();
    if (base.empty())
        return {};
    const std::string folder = base + "/web";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return {};
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return {};
    return QString::fromStdString(folder);
}
