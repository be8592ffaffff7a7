// The GDI+ subset the suite draws with: images and bitmaps over QImage
// (GdiplusImage.h) and drawing them into a device context
// (GdiplusGraphics.h).
#pragma once

#include "GdiplusGraphics.h"
#include "GdiplusImage.h"
#include "GdiplusTypes.h"
