// The exported entry points of Webview.so.
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkCookie>
#include <QSet>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "HallWebView.h"
#include "WebProfile.h"

extern "C" __attribute__((visibility("default"))) IWebPage* JvCreateWebPage(const WebPageSetup& setup)
{
    if (setup.profileFolder.isEmpty())
        return nullptr;
    return new HallWebView(setup);
}

extern "C" __attribute__((visibility("default"))) bool JvClearWebCookies(const QString& profileFolder,
                                                                          const QString& address,
                                                                          const QStringList& names)
{
    const QUrl origin(address);
    const QString scheme = origin.scheme().toLower();
    if (profileFolder.isEmpty() || origin.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return false;
    QWebEngineProfile* profile = HallWebProfile(profileFolder);
    // The profile's store only opens once a page of it has started.
    QWebEnginePage opener(profile);
    opener.setUrl(QUrl(QStringLiteral("about:blank")));
    QWebEngineCookieStore* store = profile->cookieStore();
    // The store takes cookies on the engine's own thread and says so with
    // cookieAdded: the answer is true only once each empty cookie is seen.
    QSet<QString> waiting(names.begin(), names.end());
    QObject context;
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, &context, [&](const QNetworkCookie& cookie) {
        if (cookie.value().isEmpty())
            waiting.remove(QString::fromUtf8(cookie.name()));
    });
    const QDeadlineTimer deadline(3000);
    for (const QString& name : names) {
        QNetworkCookie cookie(name.toUtf8(), QByteArray());
        cookie.setPath(QStringLiteral("/"));
        store->setCookie(cookie, origin);
    }
    if (!waiting.isEmpty()) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (waiting.isEmpty() || deadline.hasExpired())
                loop.quit();
        });
        check.start(10);
        loop.exec();
    }
    return waiting.isEmpty();
}
