// The embedded page: a QWebEngineView on the program's profile that keeps
// its frame on http and https pages, hands links that ask for a new window
// to the program (which gives http and https ones to the desktop's
// browser), refuses every permission a page asks for, and shows the error
// page in place of a page that could not load.
#pragma once

#include <QWebEngineView>

#include "WebPage.h"

class HallWebView : public QWebEngineView, public IWebPage {
public:
    explicit HallWebView(const WebPageSetup& setup);

    QWidget* Widget() override { return this; }
    void Load(const QString& address) override;
    void SetErrorAddress(const QString& address) override { m_errorAddress = address; }
    void Back() override { back(); }
    void Forward() override { forward(); }
    void Reload() override { reload(); }
    void Stop() override { stop(); }
    bool CanGoBack() const override;
    bool CanGoForward() const override;
    QString Address() const override { return url().toString(); }

private:
    QString m_errorAddress;
    // The error page is being loaded in place of a page that failed.
    bool m_replacing = false;
};
