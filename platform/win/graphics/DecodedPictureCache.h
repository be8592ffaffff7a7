// The pictures a program decoded from files, kept so that a file loaded
// again (the same button picture for several buttons, a dialog's
// background read for its shape and for its face) is decoded once. An entry
// holds for the file as it was: its device, inode, size and change time
// must all still match, so a file rewritten or replaced decodes afresh.
// Images are shared copy-on-write, so a caller that changes its copy never
// changes another's. The cache keeps at most 64 MiB of pixels; beyond that
// it starts empty again.
//
// Threads that ask for one file at the same time decode it once: the first
// begins the decode, the others wait for its picture.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include <QImage>

namespace DecodedPictureCache {

// The picture decoded from this file as it is now, when there is one; asks
// nothing of a decode under way and begins none.
std::optional<QImage> Find(const std::string& path, const struct stat& file);
// The picture decoded from this file as it is now; while another thread is
// decoding the same path, waits for it first. Without a picture the caller
// has begun the decode and must end it with Keep, whatever comes of it.
std::optional<QImage> FindOrBegin(const std::string& path, const struct stat& file);
// Ends the decode begun by FindOrBegin; a null picture is not kept.
void Keep(const std::string& path, const struct stat& file, const QImage& picture);

}
