// The face of the web engine module (Webview.so in the program folder) that
// the web view loads on its first page. The lobby does not link the engine:
// the module is loaded by full path only when a page is to be shown, and
// where it cannot be, the view shows the address with a button instead.
// Only Qt types cross the boundary; the module holds no window of the layer.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

// One embedded page. It is the widget itself: whoever owns the widget owns
// the page (the layer's window, once the widget is attached to it).
class IWebPage {
public:
    virtual ~IWebPage() = default;
    virtual QWidget* Widget() = 0;
    // Loads an http or https address; anything else loads nothing.
    virtual void Load(const QString& address) = 0;
    // The page shown in place of one that could not load (empty: the
    // engine's own error page).
    virtual void SetErrorAddress(const QString& address) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Reload() = 0;
    virtual void Stop() = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual QString Address() const = 0;
};

struct WebPageSetup {
    // The folder of the program's own persistent profile (cookies, cache).
    QString profileFolder;
    // Gets the http and https addresses that must not open inside: links
    // that ask for a new window. Other schemes never reach it.
    std::function<void(const QString& address)> openOutside;
};

// The module's entry points, found by these names.
using CreateWebPageFunction = IWebPage* (*)(const WebPageSetup& setup);
// Sets each named cookie of `address` to an empty value in the profile kept
// in `profileFolder`; true once the store has taken every one of them.
using ClearWebCookiesFunction = bool (*)(const QString& profileFolder, const QString& address, const QStringList& names);
inline constexpr const char* kCreateWebPageEntry = "JvCreateWebPage";
inline constexpr const char* kClearWebCookiesEntry = "JvClearWebCookies";
