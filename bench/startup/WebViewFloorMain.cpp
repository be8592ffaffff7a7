// The start-up benchmark's memory floor: the least a program that shows a
// web page pays, a minimal Qt WebEngine program with one QWebEngineView of
// the given size, titled by its first argument, showing the given address;
// and waits.
//   startup_web_view_floor <title> <width> <height> <address>
#include <unistd.h>

#include <QApplication>
#include <QQuickWindow>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    // The page composed in software, as the lobby's web pane composes it:
    // the engine then draws without a GPU helper process, as the lobby's does.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine's renderer sandbox cannot start for root, as for the lobby.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication application(argc, argv);
    QWebEngineView view;
    view.setWindowTitle(QString::fromUtf8(argv[1]));
    view.resize(QString::fromUtf8(argv[2]).toInt(), QString::fromUtf8(argv[3]).toInt());
    view.load(QUrl(QString::fromUtf8(argv[4])));
    view.show();
    return application.exec();
}
