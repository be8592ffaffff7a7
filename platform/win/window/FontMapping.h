// How a LOGFONT becomes a Qt font. The face names the code asks for map to
// installed families by an explicit table (宋体 and MS Shell Dlg to
// WenQuanYi Micro Hei, Arial to DejaVu Sans), so the look does not depend on
// what else a machine has. A negative height is the character height (the em
// size, Qt's pixel size); a positive one is the cell height, ascent plus
// descent; 0 takes the default of 12 pixels. Weights use the same 100..900
// scale in both. The character set is ignored: the families hold the Chinese
// and Latin letters alike.
#pragma once

#include <string>

#include <QFont>

#include "GdiObjects.h"

// The installed family for a face name of the code.
QString SubstituteFontFamily(std::u16string_view faceName);
QFont FontFromLogFont(const LOGFONT& logFont);
// The rotation of text in degrees clockwise on the screen (escapement is
// in tenths of a degree counter-clockwise).
double FontRotationDegrees(const LOGFONT& logFont);
// The default font of windows and device contexts: the dialog font, 12
// pixels character height.
LOGFONT DefaultLogFont();
