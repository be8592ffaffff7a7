#include "HallWebView.h"

#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "WebProfile.h"

namespace {

bool IsWebScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

// Whether two addresses name one page ("http://hall" is "http://hall/").
bool SamePage(QUrl first, QUrl second)
{
    for (QUrl* url : {&first, &second})
        if (url->path().isEmpty())
            url->setPath(QStringLiteral("/"));
    return first.matches(second, QUrl::None);
}

// The page's rules on where it may go.
class HallPage : public QWebEnginePage {
public:
    HallPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (IsWebScheme(url))
            return true;
        // A frame inside a page may hold a blank or inline document; the
        // page itself only ever shows web addresses.
        const QString scheme = url.scheme().toLower();
        return !isMainFrame && (scheme == u"about" || scheme == u"data");
    }
};

}

HallWebView::HallWebView(const WebPageSetup& setup)
{
    auto* page = new HallPage(HallWebProfile(setup.profileFolder), this);
    setPage(page);
    // Links that open a new window (target="_blank", the context menu's
    // new window) leave the program; their page is never made here.
    auto openOutside = setup.openOutside;
    connect(page, &QWebEnginePage::newWindowRequested, this, [openOutside](QWebEngineNewWindowRequest& request) {
        const QUrl url = request.requestedUrl();
        if (IsWebScheme(url) && openOutside)
            openOutside(url.toString(QUrl::FullyEncoded));
    });
    connect(page, &QWebEnginePage::featurePermissionRequested, page,
            [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
            });
    // A page that could not load is replaced by the error page, once: the
    // error page failing too leaves the engine's own (the hall being down
    // must not make the view load it over and over). A stopped load is the
    // player's choice and stays as it is.
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            m_replacing = false;
        if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || m_errorAddress.isEmpty() || m_replacing)
            return;
        const QUrl error(m_errorAddress);
        if (!IsWebScheme(error) || SamePage(info.url(), error))
            return;
        m_replacing = true;
        load(error);
    });
}

void HallWebView::Load(const QString& address)
{
    const QUrl url(address);
    if (!IsWebScheme(url))
        return;
    m_replacing = false;
    load(url);
}

bool HallWebView::CanGoBack() const
{
    return history()->canGoBack();
}

bool HallWebView::CanGoForward() const
{
    return history()->canGoForward();
}
