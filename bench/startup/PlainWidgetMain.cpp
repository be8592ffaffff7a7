// The start-up benchmark's bare floor: a plain Qt program that shows one
// empty widget of the logon dialog's size, titled by its first argument,
// and waits.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argc > 1 ? argv[1] : "plain widget"));
    window.resize(420, 330);
    window.show();
    return application.exec();
}
