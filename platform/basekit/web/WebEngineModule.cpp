#include "WebEngineModule.h"

#include <cerrno>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QOpenGLContext>

#include "DynamicLibrary.h"
#include "UserConfigFolder.h"

// Qt's own setter of the application-wide share context, which the
// application object calls when made with Qt::AA_ShareOpenGLContexts;
// exported by Qt GUI, declared only in its private headers.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// What Qt::AA_ShareOpenGLContexts gives an application at its start, made
// now: the engine keeps its GL work on this context. The attribute itself
// is not set: Qt takes it only before the application object is made, and
// says so on every start; the engine asks for the context alone. As Qt
// does, the context is given even where it could not be made (no GL, the
// offscreen platform): the engine then draws without GL, but reads the
// context's format and would fail on none.
void ShareOneGlContext()
{
    if (QOpenGLContext::globalShareContext() || !QCoreApplication::instance())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

}

bool WebEngineModulePresent()
{
    const std::string path = LibraryPath(u"Webview.dll");
    struct stat info {};
    return path.find('/') != std::string::npos && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

const WebEngineModule* LoadWebEngineModule()
{
    static const WebEngineModule* loaded = []() -> const WebEngineModule* {
        ShareOneGlContext();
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
