#include "DownLoadService.h"

#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>


#include "CString.h"
#include "FilePaths.h"

#include "DownloadFileName.h"
#include "HttpFileFetch.h"

namespace {

// The text of a fixed field, or nothing when no NUL ends it inside the field.
template <std::size_t Capacity>
std::optional<std::u16string_view> fieldText(const WCHAR (&field)[Capacity])
{
    std::u16string_view whole(field, Capacity);
    std::size_t end = whole.find(u'\0');
    if (end == std::u16string_view::npos)
        return std::nullopt;
    return whole.substr(0, end);
}

}

// libcurl is loaded, and set up once, by the first download's worker
// (Curl()).
CDownLoadService::CDownLoadService() = default;

CDownLoadService::~CDownLoadService()
{
    m_stopping = true;
    // No caller can add a job now; each worker sees the flag within about a
    // second and removes its partial file before it ends.
    for (auto& job : m_jobs)
        if (job->worker.joinable())
            job->worker.join();
    m_validity = 0;
}

bool CDownLoadService::IsValid()
{
    return m_validity == kLive;
}

bool CDownLoadService::Release()
{
    if (IsValid())
        delete this;
    return true;
}

void* CDownLoadService::QueryInterface(REFGUID iid, DWORD version)
{
    return QueryOwnInterface<IDownLoadService>(this, IID_IDownLoadService, VER_IDownLoadService_Main, iid, version);
}

DWORD CDownLoadService::CountActiveDownloads()
{
    std::lock_guard<std::mutex> guard(m_lock);
    DWORD running = 0;
    for (const auto& job : m_jobs)
        if (!job->finished)
            ++running;
    return running;
}

DownloadStatus CDownLoadService::GetDownloadStatus(WORD kindId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_status.find(kindId);
    return found == m_status.end() ? DOWNLOAD_NONE : found->second;
}

bool CDownLoadService::RequestDownload(WORD kindId, const tagDownloadRequest& request)
{
    auto fileName = fieldText(request.szFileName);
    auto folder = fieldText(request.szFolder);
    auto address = fieldText(request.szAddress);
    if (!fileName || !folder || !address || folder->empty() || address->empty())
        return false;
    // The name comes from server data: it must not climb out of the folder.
    if (!IsSafeDownloadFileName(*fileName))
        return false;

    auto job = std::make_unique<Job>();
    job->kindId = kindId;
    job->address = CString(*address).ToUtf8();
    job->folder = NativePath(CString(*folder));
    job->fileName = CString(*fileName).ToUtf8();

    std::lock_guard<std::mutex> guard(m_lock);
    if (m_stopping)
        return false;
    reapFinished();
    auto status = m_status.find(kindId);
    if (status != m_status.end() && status->second == DOWNLOAD_RUNNING)
        return false;

    Job& started = *job;
    m_jobs.push_back(std::move(job));
    try {
        started.worker = std::thread([this, &started] { run(started); });
    } catch (const std::system_error&) {
        m_jobs.pop_back();
        return false;
    }
    m_status[kindId] = DOWNLOAD_RUNNING;
    return true;
}

void CDownLoadService::run(Job& job)
{
    FetchOutcome outcome = FetchToFile(job.address, job.folder, job.fileName, m_stopping);
    std::lock_guard<std::mutex> guard(m_lock);
    m_status[job.kindId] = outcome == FetchOutcome::Completed ? DOWNLOAD_COMPLETED : DOWNLOAD_FAILED;
    job.finished = true;
}

void CDownLoadService::reapFinished()
{
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if ((*it)->finished) {
            (*it)->worker.join();
            it = m_jobs.erase(it);
        } else {
            ++it;
        }
    }
}
