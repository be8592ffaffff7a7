// The program's one persistent web profile, made on first use in the folder
// it is given. It is never deleted by us: the engine closes it when the
// application object goes and only then writes every cookie it holds to
// disk (a profile deleted earlier loses what it had not yet written).
#pragma once

#include <QString>

class QWebEngineProfile;

QWebEngineProfile* HallWebProfile(const QString& folder);
