// Asks the download service for a game client (or the lobby's installer):
// builds the request, makes sure the program folder's DownLoad folder
// exists and hands both to the service.
#pragma once

#include "CString.h"
#include "IDownLoadService.h"
#include "WinTypes.h"

struct ClientDownloadPlace {
    // The program folder, ending in a separator.
    const WCHAR* programFolder;
    // DOWNLOAD_URL of jolvogame.ini; empty when not configured.
    CString configuredAddress;
    // The common-services web base address.
    const WCHAR* webBaseAddress;
};

// Always true: the service's own answer is not looked at, and a folder that
// cannot be made is not reported (the service is asked anyway). A missing
// service asks nothing.
bool RequestClientDownload(IDownLoadService* service, const ClientDownloadPlace& place, const WCHAR* displayName,
                           WORD kindId, WORD flag);
