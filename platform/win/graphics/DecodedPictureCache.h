// The pictures a program decoded from files, kept so that a file loaded
// again (the same button picture for several buttons, a dialog's
// background read for its shape and for its face) is decoded once. An entry
// holds for the file as it was: its device, inode, size and change time
// must all still match, so a file rewritten or replaced decodes afresh.
// Images are shared copy-on-write, so a caller that changes its copy never
// changes another's. The cache keeps at most 64 MiB of pixels; beyond that
// it starts empty again.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include <QImage>

namespace DecodedPictureCache {

std::optional<QImage> Find(const std::string& path, const struct stat& file);
void Keep(const std::string& path, const struct stat& file, const QImage& picture);

}
