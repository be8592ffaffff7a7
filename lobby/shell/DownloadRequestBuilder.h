// The record and the address of a request to download a game client (or
// the lobby's own installer) into the program folder's DownLoad folder.
#pragma once

#include "CString.h"
#include "DownloadRequest.h"
#include "WinTypes.h"

// The address a kind's client is fetched from. With no address configured:
// "<web base>/gamedownload.aspx?id=<kind>". Otherwise the configured address,
// whose first "%ld" becomes the kind id; the rest of it is taken as written
// (it comes from a file, so it is never used as a format). At most 259
// characters either way.
CString BuildDownloadAddress(const CString& configuredAddress, const WCHAR* webBaseAddress, WORD kindId);

// The zeroed and filled request: the flag, the display name (at most 127
// characters), "<name>.EXE", "<program folder>\DownLoad" and the address.
tagDownloadRequest BuildDownloadRequest(const WCHAR* displayName, WORD flag, const WCHAR* programFolder,
                                        const CString& address);

// "<program folder>\DownLoad", as the request names it.
CString DownloadFolderOf(const WCHAR* programFolder);
