// CDownLoadService: the download service. Each accepted request is copied
// and fetched on a worker thread of its own (HttpFileFetch); the service
// keeps the latest status per kind. Every operation may be called from any
// thread. Releasing the service raises the stop flag and waits for every
// worker, so no download outlives it and no partial file stays behind.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "IDownLoadService.h"

class CDownLoadService final : public IDownLoadService {
public:
    CDownLoadService();
    ~CDownLoadService() override;

    bool IsValid() override;
    bool Release() override;
    void* QueryInterface(REFGUID iid, DWORD version) override;

    DWORD CountActiveDownloads() override;
    DownloadStatus GetDownloadStatus(WORD kindId) override;
    bool RequestDownload(WORD kindId, const tagDownloadRequest& request) override;

private:
    struct Job {
        WORD kindId = 0;
        std::string address;
        std::string folder;
        std::string fileName;
        std::thread worker;
        bool finished = false;
    };

    void run(Job& job);
    // Joins the workers that have finished; called with the lock held.
    void reapFinished();

    // The mark behind IsValid: set while alive, cleared by the destructor.
    static constexpr std::uint32_t kLive = 0x52445331;
    volatile std::uint32_t m_validity = kLive;
    std::atomic<bool> m_stopping{false};
    std::mutex m_lock;
    std::list<std::unique_ptr<Job>> m_jobs;
    std::map<WORD, DownloadStatus> m_status;
};
