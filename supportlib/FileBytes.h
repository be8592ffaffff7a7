// Whole-file reads and replacing writes on POSIX files. A replacing write
// goes to a new file in the same folder, is flushed to the disk and then
// renamed over the old one, so a failure at any step leaves the old file
// whole.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "WinTypes.h"

enum class FileReadStatus {
    Missing,  // the file cannot be opened
    TooLong,  // longer than the caller's limit; nothing read
    Failed,   // a read error, or the file changed length while being read
    Read,
};

FileReadStatus ReadFileBytes(const std::string& path, std::size_t limit, std::vector<BYTE>& bytes);

bool ReplaceFileAtomically(const std::string& path, const BYTE* data, std::size_t size);
