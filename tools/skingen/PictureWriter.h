// Turns a painted canvas into the stored picture (transparency rules of
// SkinPicture) and writes it in its format.
#pragma once

#include <string>

#include <QImage>

#include "SkinPicture.h"

// Paints the picture at its size (or at `size` for one image of an icon) and
// applies its transparency rule. The result is ARGB32.
QImage RenderPicture(const SkinPicture& picture, int width, int height);

// Renders and writes the picture to `path` (folders are made as needed);
// false with a reason in `error` when it cannot.
bool WritePicture(const SkinPicture& picture, const std::string& path, std::string& error);

// Encoders, exposed for the tests.
bool WriteBmp24(const QImage& image, const std::string& path);
// False when the picture holds more than 256 colours.
bool WriteBmp8(const QImage& image, const std::string& path);
bool WriteIcon(const QImage& large, const QImage& small, const std::string& path);
