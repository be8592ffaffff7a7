// Icon and cursor files (ICO, CUR) as the program's resources hold them,
// read by the picture readers of the graphics layer.
#pragma once

#include <vector>

#include <QImage>
#include <QPoint>

#include "WinTypes.h"

// Every picture of an icon or cursor file; empty when none can be read.
std::vector<QImage> IconPictures(const std::vector<BYTE>& bytes);

// A cursor file's hot spot: the first directory entry of a CUR file holds it
// in place of the planes and bit count of an icon. (0, 0) for anything else.
QPoint CursorHotSpot(const std::vector<BYTE>& bytes);
