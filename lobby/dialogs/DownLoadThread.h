// CDownLoadThread: one HTTP download on a worker thread, polled by its
// owner on a timer. The data goes into "<name>.DTM" next to the target and
// is moved to the target name only when the whole answer arrived, so a
// transfer that breaks off leaves no half file under the target name and an
// existing target is replaced only by a complete copy. An answer that is
// an HTML page (a server's not-found page), shorter than 22 bytes,
// without a content length or with one above what the request allows is
// refused before anything is written, at most five redirects are followed,
// and a transfer that stalls (too few bytes over some seconds) fails.
// libcurl does the transfer and ends it at the content length.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "CString.h"
#include "WinTypes.h"

// The largest answer a download takes unless its request says otherwise:
// the lobby downloads user photos, and a 1024 x 1024 bitmap of 32 bits a
// pixel is 4 MiB, so anything larger is not a photo.
constexpr std::uint64_t kMostPhotoBytes = 8u << 20;

// A transfer that brings fewer than kSlowestPhotoBytesPerSecond on average
// over kStalledPhotoSeconds is given up: a server that drips its answer
// (a byte a second) makes no progress a photo could use.
constexpr long kSlowestPhotoBytesPerSecond = 100;
constexpr long kStalledPhotoSeconds = 10;

// What the thread fetches: the address, the target folder (made when
// missing, level by level), the file name in it, the most bytes the
// answer may carry and the pace below which it is given up.
struct DownloadRequestFields {
    CString address;
    CString folder;
    CString fileName;
    std::uint64_t mostBytes = kMostPhotoBytes;
    long slowestBytesPerSecond = kSlowestPhotoBytesPerSecond;
    long stalledSeconds = kStalledPhotoSeconds;
};

enum PhotoDownloadState : DWORD {
    PHOTO_NEVER_STARTED = 0,
    PHOTO_STARTING = 1,
    PHOTO_RECEIVING = 2,
    PHOTO_FINISHED = 3,
    PHOTO_FAILED = 4,
};

// Why a download failed.
enum enDownLoadResult : DWORD {
    PHOTO_READ_WRITE_FAILED = 1,
    PHOTO_MOVE_FAILED = 2,
    PHOTO_NOT_BEGUN = 3,
};

struct tagDownloadStatus {
    WORD percent = 0;
    CString text;
    DWORD state = 0;
    DWORD doneBytes = 0;
    DWORD totalBytes = 0;
};

class CDownLoadThread {
public:
    CDownLoadThread() = default;
    ~CDownLoadThread();
    CDownLoadThread(const CDownLoadThread&) = delete;
    CDownLoadThread& operator=(const CDownLoadThread&) = delete;

    // The request the next start fetches; the caller keeps it unchanged
    // while a download runs.
    bool SetRequest(const DownloadRequestFields* request);
    // Starts one transfer; false while one runs or without a request.
    bool StartThead();
    bool IsRuning() const { return m_running.load(); }
    // Waits for a running transfer to end (it is asked to stop).
    void StopThread();
    void GetStatus(tagDownloadStatus& status) const;
    DWORD State() const;

    // The percent of `done` in `total`, 0 while the total is 0.
    static WORD Percent(DWORD done, DWORD total);

private:
    void run();
    void setState(DWORD state, DWORD error = 0);

    const DownloadRequestFields* m_request = nullptr;
    std::thread m_worker;
    std::atomic<bool> m_running {false};
    std::atomic<bool> m_stop {false};
    mutable std::mutex m_lock;
    DWORD m_nState = PHOTO_NEVER_STARTED;
    DWORD m_nErrorCode = 0;
    DWORD m_dwDoneBytes = 0;
    DWORD m_dwTotalBytes = 0;
};
