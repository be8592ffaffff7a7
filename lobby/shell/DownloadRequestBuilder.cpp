/*
 * Builds the address and the fixed-size record of a download as plain text work; nothing is
 * fetched here. The finished address is passed to BuildDownloadRequest, which derives the file
 * name and folder itself.
 */
#include "DownloadRequestBuilder.h"

#include <cstring>

namespace {

constexpr int kAddressLimit = MAX_PATH - 1;

}

CString BuildDownloadAddress(const CString& configuredAddress, const WCHAR* webBaseAddress, WORD kindId)
{
    CString address;
    if (configuredAddress.IsEmpty()) {
        address.Format(u"%s/gamedownload.aspx?id=%ld", webBaseAddress, static_cast<LONG>(kindId));
    } else {
        address = configuredAddress;
        const int placeholder = address.Find(u"%ld");
        if (placeholder >= 0) {
            CString kind;
            kind.Format(u"%ld", static_cast<LONG>(kindId));
            // Three is the length of "%ld": with kind 302, "get?id=%ld&v=1" becomes
            // "get?id=302&v=1".
            address.Delete(placeholder, 3);
            address.Insert(placeholder, kind.GetString());
        }
    }
    return address.Left(kAddressLimit);
}

CString DownloadFolderOf(const WCHAR* programFolder)
{
    CString folder;
    folder.Format(u"%s\\DownLoad", programFolder);
    return folder;
}

tagDownloadRequest BuildDownloadRequest(const WCHAR* displayName, WORD flag, const WCHAR* programFolder,
                                        const CString& address)
{
    tagDownloadRequest request;
    std::memset(&request, 0, sizeof request);
    request.wFlag = flag;
    WideCopy(request.szDisplayName, static_cast<int>(CountArray(request.szDisplayName)), displayName);
    CString fileName;
    // Uses the name as stored in the record, so a display name cut to its field gives an equally
    // cut file name.
    fileName.Format(u"%s.EXE", request.szDisplayName);
    WideCopy(request.szFileName, MAX_PATH, fileName.GetString());
    WideCopy(request.szFolder, MAX_PATH, DownloadFolderOf(programFolder).GetString());
    WideCopy(request.szAddress, MAX_PATH, address.GetString());
    return request;
}
