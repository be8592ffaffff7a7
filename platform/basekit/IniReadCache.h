// The setting files a program has read, kept parsed while each stays as it
// was, so that a window laying itself out from dozens of keys of one file
// reads and decodes the file once rather than once a key. Every read still
// looks at the file first: an entry holds only while the file's device,
// inode, size, change and modification times all match, so a file replaced
// (as CINIFile writes it) or rewritten in place is read afresh. A file
// changed in the last few seconds is not kept at all, since two writes
// within the file system's clock tick could leave it the same size and
// times with other contents. Safe from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "IniDocument.h"

namespace IniReadCache {

// The document of the file as it is now; null when it cannot be read.
std::shared_ptr<const IniDocument> Document(const std::string& nativePath);

// The file's bytes as they are, read past every cache; nothing when it
// cannot be read or is no plain file (a folder of that name).
std::optional<std::string> ReadWholeFile(const std::string& nativePath);

}
