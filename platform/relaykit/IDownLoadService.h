// The download service as the lobby sees it: fetches a game client or
// lobby installer over HTTP into the download folder, in the background.
// Created by CreateDownLoadService of Relaykit.
#pragma once

#include "GameBase.h"
#include "WinTypes.h"

#include "DownloadRequest.h"

// {E0B37184-6FBE-44AC-A483-ABA6899B33D4}
inline constexpr GUID IID_IDownLoadService = {0xE0B37184, 0x6FBE, 0x44AC, {0xA4, 0x83, 0xAB, 0xA6, 0x89, 0x9B, 0x33, 0xD4}};
constexpr BYTE VER_IDownLoadService_Main = 3;
// The version the lobby asks for.
constexpr DWORD VER_IDownLoadService = 0x01030100;

// The state of the latest download asked for a kind.
enum DownloadStatus : DWORD {
    DOWNLOAD_NONE = 0,       // never asked in this run
    DOWNLOAD_RUNNING = 1,
    DOWNLOAD_COMPLETED = 2,  // the file is in place under its name
    DOWNLOAD_FAILED = 3,     // nothing was saved under the name
};

class IDownLoadService : public IGameBase {
public:
    // The number of downloads still running.
    virtual DWORD CountActiveDownloads() = 0;
    virtual DownloadStatus GetDownloadStatus(WORD kindId) = 0;
    // Copies the request and starts fetching it on a worker thread. False,
    // with nothing started, for a request whose texts are not terminated,
    // whose file name would leave the folder, or whose kind is already
    // being fetched.
    virtual bool RequestDownload(WORD kindId, const tagDownloadRequest& request) = 0;

protected:
    virtual ~IDownLoadService() = default;
};
