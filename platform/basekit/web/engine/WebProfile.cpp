#include "WebProfile.h"

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

QWebEngineProfile* g_profile = nullptr;
// The profile's cookie database, as the process's open files name it.
std::string g_cookieFile;

// Whether this process holds `path` open.
bool ProcessHoldsOpen(const std::string& path)
{
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return false;
    bool held = false;
    char target[PATH_MAX];
    while (const dirent* entry = ::readdir(folder)) {
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        if (length > 0 && std::string(target, size_t(length)) == path) {
            held = true;
            break;
        }
    }
    ::closedir(folder);
    return held;
}

// Runs as the application object goes, before the engine shuts down. The
// engine writes the profile's cookies in batches and the last batch only
// when the profile's store is closed, which its network thread does after
// the profile is gone; the engine's own shutdown does not wait for that
// thread, so a store closed late (a busy machine) is never written. The
// profile is closed here, while the engine is whole, and the program waits
// until the store has let go of its database, so written.
void CloseProfile()
{
    delete g_profile;
    g_profile = nullptr;
    const QDeadlineTimer deadline(5000);
    while (!g_cookieFile.empty() && ProcessHoldsOpen(g_cookieFile) && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}

QWebEngineProfile* HallWebProfile(const QString& folder)
{
    if (g_profile)
        return g_profile;
    // The engine's renderer sandbox cannot start for root; a normal user
    // keeps it. Read when the engine starts, so it is set before the first
    // profile is made.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Every page the lobby shows comes from the hall's own site (the home
    // page, the advertisement, the bank and rules pages), so they share one
    // renderer process rather than each starting its own of some 15 MB.
    // Flags the user gives the engine are kept.
    QByteArray engineFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!engineFlags.contains("--process-per-site")) {
        engineFlags += engineFlags.isEmpty() ? "--process-per-site" : " --process-per-site";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", engineFlags);
    }
    // The page's view composes its frames in software. A view drawn through
    // OpenGL would make its top-level window an OpenGL surface, and Qt makes
    // an already shown window of another kind again: the frame would be
    // unmapped and mapped anew above the logon dialog, losing its place in
    // the stacking and the keyboard. A frame made an OpenGL surface from the
    // start would instead pay the context's creation before the program's
    // first window appears. Set before the first view is made.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    g_profile = new QWebEngineProfile(QStringLiteral("hall"));
    g_profile->setPersistentStoragePath(folder);
    g_profile->setCachePath(QDir(folder).filePath(QStringLiteral("cache")));
    g_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    // A hall's logon cookies are often session cookies; they must outlive
    // the program as the player's logon does.
    g_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    g_profile->setSpellCheckEnabled(false);
    char resolved[PATH_MAX];
    if (::realpath(QFile::encodeName(folder).constData(), resolved))
        g_cookieFile = std::string(resolved) + "/Cookies";
    // Post routines run last added first, and the engine added its own
    // when the profile above started it: this one runs before the engine's.
    qAddPostRoutine(CloseProfile);

    QWebEngineSettings* settings = g_profile->settings();
    // Pages are the hall's, but nothing on them reaches the program or the
    // player's files: no plugins, no clipboard, no local files, no windows
    // opened by script.
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    return g_profile;
}
