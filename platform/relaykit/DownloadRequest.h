// tagDownloadRequest: what the lobby hands the download service: a display
// name and where to fetch a file from and save it to. The caller zeroes the
// record before filling it; texts are UTF-16, NUL-terminated inside their
// fields.
#pragma once

#include <cstddef>

#include "WinTypes.h"

struct tagDownloadRequest {
    WORD wFlag;                  // 0: given by the caller, always 1
    WCHAR szDisplayName[128];    // 2: at most 127 characters
    WCHAR szFileName[MAX_PATH];  // 258: the name to save as, inside the folder
    WCHAR szFolder[MAX_PATH];    // 778: the folder to save into
    WCHAR szAddress[MAX_PATH];   // 1298: the address to fetch
};
static_assert(sizeof(tagDownloadRequest) == 1818);
static_assert(offsetof(tagDownloadRequest, szDisplayName) == 2);
static_assert(offsetof(tagDownloadRequest, szFileName) == 258);
static_assert(offsetof(tagDownloadRequest, szFolder) == 778);
static_assert(offsetof(tagDownloadRequest, szAddress) == 1298);
