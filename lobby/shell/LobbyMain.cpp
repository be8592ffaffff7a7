// The lobby program: builds the application object and runs it.
#include <QApplication>

#include "GamePlazaApp.h"

int main(int argc, char** argv)
{
    // Made first so that it outlives the application object, whose
    // destructor still sends its notice through the window session.
    QApplication qtApplication(argc, argv);
    CGamePlazaApp application;
    return AfxWinMain(argc, argv);
}
