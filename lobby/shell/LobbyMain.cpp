// The lobby program: builds the application object and runs it.
#include <QApplication>

#include "GamePlazaApp.h"

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object, whose
    // destructor still sends its notice through the window session.
    // The web engine's pages (loaded with the first page) share the
    // application's GL contexts, which is only asked for before it is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication qtApplication(argc, argv);
    CGamePlazaApp application;
    return AfxWinMain(argc, argv);
}
