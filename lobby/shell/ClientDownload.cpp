/*
 * Builds the request first, because its szFolder names the folder to check and make, and turns to
 * the service last, so that making the folder is tried before the download is asked for.
 */
#include "ClientDownload.h"

#include "DownloadRequestBuilder.h"

#include "FilePaths.h"

bool RequestClientDownload(IDownLoadService* service, const ClientDownloadPlace& place, const WCHAR* displayName,
                           WORD kindId, WORD flag)
{
    const CString address = BuildDownloadAddress(place.configuredAddress, place.webBaseAddress, kindId);
    const tagDownloadRequest request = BuildDownloadRequest(displayName, flag, place.programFolder, address);
    if (!FolderExists(request.szFolder))
        CreateDirectory(request.szFolder);
    if (service)
        service->RequestDownload(kindId, request);
    return true;
}
