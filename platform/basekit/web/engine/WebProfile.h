// The program's one persistent web profile, made on first use in the folder
// it is given. It is closed as the application object goes, before the
// engine shuts down, and the program's end waits until its cookies are on
// disk.
#pragma once

#include <QString>

class QWebEngineProfile;

QWebEngineProfile* HallWebProfile(const QString& folder);
