#include "WebProfile.h"

#include <unistd.h>

#include <QDir>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

QWebEngineProfile* g_profile = nullptr;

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
    g_profile = new QWebEngineProfile(QStringLiteral("hall"));
    g_profile->setPersistentStoragePath(folder);
    g_profile->setCachePath(QDir(folder).filePath(QStringLiteral("cache")));
    g_profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    // A hall's logon cookies are often session cookies; they must outlive
    // the program as the player's logon does.
    g_profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    g_profile->setSpellCheckEnabled(false);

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
