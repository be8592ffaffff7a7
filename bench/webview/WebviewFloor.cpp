// The floors of the web view benchmark: a plain Qt program, and a plain
// program that links the engine and shows a QWebEngineView.
//   bench_webview_floor plain   memory of a QApplication with a shown widget
//   bench_webview_floor view    first page and later pages of a plain view
// Prints "first MS", "later MS" and "memory MB" lines.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <cstring>

#include <QApplication>
#include <QQuickWindow>
#include <QUrl>
#include <QWebEngineView>

#include "BenchSupport.h"

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "view") != 0 && std::strcmp(argv[1], "plain") != 0)) {
        std::printf("bench_webview_floor: the floors of bench_webview, which runs it\n");
        return 0;
    }
    const bool view = std::strcmp(argv[1], "view") == 0;
    // Headless, as the lobby side of the benchmark runs.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    if (view) {
        // Pages composed in software, as the web view composes them.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        if (::geteuid() == 0)
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    QApplication application(argc, argv);
    if (!view) {
        QWidget widget;
        widget.resize(400, 300);
        widget.show();
        QCoreApplication::processEvents();
        std::printf("memory %.1f\n", TreeMemoryMegabytes());
        return 0;
    }
    BlockPageServer server;
    // The engine starts with the first view: made inside the timed part,
    // as the web view makes its page on its first Navigate.
    std::unique_ptr<QWebEngineView> made;
    int next = 0;
    auto load = [&] { made->load(QUrl(server.Address(next++))); };
    std::printf("first %.1f\n", MillisecondsToRedBlock([&] { return made.get(); }, [&] {
        made = std::make_unique<QWebEngineView>();
        made->resize(400, 300);
        made->show();
        load();
    }));
    QWebEngineView& page = *made;
    std::vector<double> later;
    for (int i = 0; i < 15; ++i) {
        WaitUntilBlank([&] { return &page; }, [&] { page.load(QUrl(server.BlankAddress(i))); });
        later.push_back(MillisecondsToRedBlock([&] { return &page; }, load));
    }
    std::sort(later.begin(), later.end());
    std::printf("later %.1f\n", later[later.size() / 2]);
    std::printf("memory %.1f\n", TreeMemoryMegabytes());
    return 0;
}
