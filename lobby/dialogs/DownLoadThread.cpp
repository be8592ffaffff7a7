/*
 * Fetches one photo over HTTP into a file on a worker thread while the owner polls its progress.
 * StartThead launches run(), which sets up libcurl and blocks in easy_perform; libcurl calls back
 * into receive with data and into checkStop for the stop flag. The first bytes are held in the
 * Transfer until begin() has judged them, after which each block is written to the .DTM file and
 * counted through the progress callback. m_lock guards the state, error code and byte counts that
 * GetStatus reads, and two atomics carry running and stop. SetRequest has to come before
 * StartThead.
 */
#include "DownLoadThread.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "CurlLibrary.h"
#include "FilePaths.h"

namespace {

// Asked of libcurl as its buffer size, not a promise: receive takes blocks of whatever length
// arrive.
constexpr size_t kBlockBytes = 8192;
constexpr size_t kShortestAnswer = 22;
// Covers the connect phase alone; a slow answer after that is ended by the low-speed limits of the
// request.
constexpr long kConnectSeconds = 30;
constexpr long kMostRedirects = 5;

// One transfer's state on the worker: the first bytes are held until the
// answer shows it is the file (not a page) and says how long it is.
struct Transfer {
    CDownLoadThread* owner = nullptr;
    CURL* curl = nullptr;
    const CurlCalls* calls = nullptr;
    std::string temporaryPath;
    std::vector<char> head;
    int fd = -1;
    // Set once the temporary file is open. It switches receive from holding bytes to writing them,
    // and at the end of run() it decides which error a failed transfer reports.
    bool begun = false;
    bool refused = false;      // not the file: no transfer begins
    bool writeFailed = false;
    curl_off_t length = -1;
    std::uint64_t mostBytes = 0;
    std::function<void(size_t added, DWORD total)> progress;
};

bool writeAll(int fd, const char* data, size_t size)
{
    // write() may take part of a block: of 8192 bytes it could accept 5000, and the next pass
    // offers the remaining 3192. A call interrupted by a signal is repeated, any other failure
    // ends the loop.
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

bool looksLikePage(const std::vector<char>& head)
{
    static const char kHtml[] = "<html>";
    static const char kDoctype[] = "<!DOCTYPE HTML PUBLIC";
    // Both compares read the head without a length check, the longer one 21 bytes, so the caller
    // must hold at least that many; kShortestAnswer gives 22. The match is exact in case and has
    // to start at the first byte.
    return std::memcmp(head.data(), kHtml, 6) == 0 || std::memcmp(head.data(), kDoctype, 21) == 0;
}

// Opens the temporary file and writes what was held; false refuses.
bool begin(Transfer& transfer)
{
    if (looksLikePage(transfer.head)) {
        transfer.refused = true;
        return false;
    }
    transfer.calls->easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &transfer.length);
    // libcurl reports -1 when the server sent no length. The sign is tested first because -1 cast
    // to unsigned would be a huge number, not an unknown one.
    if (transfer.length < 0 || std::uint64_t(transfer.length) > transfer.mostBytes) {
        transfer.refused = true;
        return false;
    }
    // 0666 under the umask: a photo is data, never a program.
    transfer.fd = ::open(transfer.temporaryPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (transfer.fd < 0) {
        transfer.refused = true;
        return false;
    }
    transfer.begun = true;
    if (!writeAll(transfer.fd, transfer.head.data(), transfer.head.size())) {
        transfer.writeFailed = true;
        return false;
    }
    // The held bytes count as the first progress, so the done count starts at what is already in
    // the file. The total is capped to fit a DWORD.
    transfer.progress(transfer.head.size(), DWORD(std::min<curl_off_t>(transfer.length, 0xFFFFFFFF)));
    return true;
}

size_t receive(char* data, size_t size, size_t count, void* context)
{
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t total = size * count;
    // No more than the content length, which begin() held to the limit,
    // comes here: libcurl ends the answer there.
    if (!transfer.begun) {
        transfer.head.insert(transfer.head.end(), data, data + total);
        if (transfer.head.size() < kShortestAnswer)
            return total;
        // Returning fewer bytes than were handed over makes libcurl abort with a write error,
        // which is how a refusal ends the transfer. With blocks of 10 and 15 bytes, the first is
        // held and the second brings the head to 25, so begin() runs and writes all 25.
        return begin(transfer) ? total : 0;
    }
    if (!writeAll(transfer.fd, data, total)) {
        transfer.writeFailed = true;
        return 0;
    }
    transfer.progress(total, DWORD(std::min<curl_off_t>(transfer.length, 0xFFFFFFFF)));
    return total;
}

int checkStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // A non-zero answer makes libcurl abort the transfer. It runs on the worker while StopThread
    // sets the flag from the owner's thread, hence the atomic.
    return static_cast<const std::atomic<bool>*>(context)->load() ? 1 : 0;
}

// A file name the photo folder can hold: one plain name, no way out of it.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos;
}

} // namespace

CDownLoadThread::~CDownLoadThread()
{
    // The worker uses this object's members, and destroying a std::thread that is still joinable
    // terminates the program.
    StopThread();
}

bool CDownLoadThread::SetRequest(const DownloadRequestFields* request)
{
    m_request = request;
    return true;
}

bool CDownLoadThread::StartThead()
{
    if (m_running.load() || m_request == nullptr)
        return false;
    // A worker that has finished stays joinable until joined, and assigning a new thread over a
    // joinable one would terminate the program. The join does not wait long, since m_running is
    // already false.
    if (m_worker.joinable())
        m_worker.join();
    m_stop = false;
    m_running = true;
    // State and counts are reset before the thread exists, so a poll right after the start cannot
    // read the result of the previous download.
    setState(PHOTO_STARTING);
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_dwDoneBytes = m_dwTotalBytes = 0;
    }
    m_worker = std::thread([this] {
        run();
        // Cleared after run() has stored its final state, so an owner that sees IsRuning() false
        // finds the outcome settled.
        m_running = false;
    });
    return true;
}

void CDownLoadThread::StopThread()
{
    // The flag is seen at libcurl's next progress call, so the join can block until then. A
    // transfer cut short this way ends in PHOTO_FAILED like any other.
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

void CDownLoadThread::setState(DWORD state, DWORD error)
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_nState = state;
    // The error code is replaced only by a failure; after other states it keeps its earlier value
    // and is not shown.
    if (state == PHOTO_FAILED)
        m_nErrorCode = error;
}

DWORD CDownLoadThread::State() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_nState;
}

WORD CDownLoadThread::Percent(DWORD done, DWORD total)
{
    // The product is formed in 64 bits because done * 100 passes 32 bits from 42,949,673 bytes on.
    // Fractions are dropped: 2 of 3 gives 66. The cap holds 100 if more bytes arrive than
    // announced.
    return total == 0 ? 0 : WORD(std::min<ULONGLONG>(100, ULONGLONG(done) * 100 / total));
}

void CDownLoadThread::GetStatus(tagDownloadStatus& status) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    status.state = m_nState;
    switch (m_nState) {
    case PHOTO_NEVER_STARTED:
    case PHOTO_STARTING:
        status.percent = 0;
        status.text = u"正在获取文件信息，请稍等...";
        status.doneBytes = 0;
        status.totalBytes = 0;
        break;
    case PHOTO_RECEIVING:
        status.percent = Percent(m_dwDoneBytes, m_dwTotalBytes);
        // A KB here is 1000 bytes, rounded down: 1,536,900 bytes show as 1536.
        status.text.Format(u"已下载：%ld KB （共 %ld KB）", LONG(m_dwDoneBytes / 1000), LONG(m_dwTotalBytes / 1000));
        status.doneBytes = m_dwDoneBytes;
        status.totalBytes = m_dwTotalBytes;
        break;
    // The finished and failed cases leave the byte counts of status as the caller passed them in.
    case PHOTO_FINISHED:
        status.percent = 100;
        status.text = u"下载完成";
        break;
    case PHOTO_FAILED:
        status.percent = 0;
        status.text.Format(u"Error Code：%ld", LONG(m_nErrorCode));
        break;
    default:
        status = tagDownloadStatus{};
        break;
    }
}

void CDownLoadThread::run()
{
    const std::string folder = NativePath(m_request->folder);
    const std::string name = m_request->fileName.ToUtf8();
    if (!isPlainName(name)) {
        setState(PHOTO_FAILED, PHOTO_NOT_BEGUN);
        return;
    }
    std::error_code ignored;
    // A failure here is not reported on its own: the open in begin() then fails and the download
    // ends as PHOTO_NOT_BEGUN.
    std::filesystem::create_directories(folder, ignored);

    Transfer transfer;
    transfer.owner = this;
    transfer.temporaryPath = folder + "/" + name + ".DTM";
    transfer.mostBytes = m_request->mostBytes;
    // Called on the worker for each block written; the first call moves the state from starting to
    // receiving.
    transfer.progress = [this](size_t added, DWORD total) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_dwDoneBytes += DWORD(added);
        m_dwTotalBytes = total;
        m_nState = PHOTO_RECEIVING;
    };
    transfer.calls = Curl();
    transfer.curl = transfer.calls ? transfer.calls->easy_init() : nullptr;
    // Stands as the result when libcurl or its handle could not be had, so the code below takes
    // the failure path without a special case.
    CURLcode result = CURLE_FAILED_INIT;
    if (transfer.curl) {
        const CurlCalls& calls = *transfer.calls;
        const std::string address = m_request->address.ToUtf8();
        calls.easy_setopt(transfer.curl, CURLOPT_URL, address.c_str());
        calls.easy_setopt(transfer.curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are held to the same two schemes, so a server cannot send the transfer on to a
        // local file.
        calls.easy_setopt(transfer.curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        calls.easy_setopt(transfer.curl, CURLOPT_FOLLOWLOCATION, 1L);
        calls.easy_setopt(transfer.curl, CURLOPT_MAXREDIRS, kMostRedirects);
        // An HTTP status of 400 or above fails the transfer, so the body of an error answer is not
        // taken for a photo.
        calls.easy_setopt(transfer.curl, CURLOPT_FAILONERROR, 1L);
        // Keeps libcurl from using signals for its timeouts, which is required when it runs in a
        // program with several threads.
        calls.easy_setopt(transfer.curl, CURLOPT_NOSIGNAL, 1L);
        calls.easy_setopt(transfer.curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        calls.easy_setopt(transfer.curl, CURLOPT_LOW_SPEED_LIMIT, m_request->slowestBytesPerSecond);
        calls.easy_setopt(transfer.curl, CURLOPT_LOW_SPEED_TIME, m_request->stalledSeconds);
        calls.easy_setopt(transfer.curl, CURLOPT_BUFFERSIZE, long(kBlockBytes));
        // The photo is fetched again every time, past any cache on the way.
        curl_slist* headers = calls.slist_append(nullptr, "Cache-Control: no-cache");
        headers = calls.slist_append(headers, "Pragma: no-cache");
        calls.easy_setopt(transfer.curl, CURLOPT_HTTPHEADER, headers);
        calls.easy_setopt(transfer.curl, CURLOPT_WRITEFUNCTION, receive);
        calls.easy_setopt(transfer.curl, CURLOPT_WRITEDATA, &transfer);
        // libcurl calls checkStop only while its progress reporting is switched on; without this
        // line StopThread could not interrupt a transfer.
        calls.easy_setopt(transfer.curl, CURLOPT_NOPROGRESS, 0L);
        calls.easy_setopt(transfer.curl, CURLOPT_XFERINFOFUNCTION, checkStop);
        calls.easy_setopt(transfer.curl, CURLOPT_XFERINFODATA, &m_stop);
        result = calls.easy_perform(transfer.curl);
        // A short answer never reached the 22 bytes that begin a transfer.
        if (result == CURLE_OK && !transfer.begun && !transfer.refused) {
            if (transfer.head.size() < kShortestAnswer)
                transfer.refused = true;
            else
                begin(transfer);
        }
        calls.easy_cleanup(transfer.curl);
        // libcurl does not copy the header list, so it has to outlive the transfer.
        calls.slist_free_all(headers);
    }

    bool complete = transfer.begun && result == CURLE_OK && !transfer.writeFailed;
    if (transfer.fd >= 0) {
        // The call stands left of && so that it runs even when the transfer has already failed;
        // the same holds for close, which must release the descriptor either way.
        complete = ::fsync(transfer.fd) == 0 && complete;
        complete = ::close(transfer.fd) == 0 && complete;
    }
    // Tested before complete, since a transfer that did not begin is also incomplete and would
    // report the wrong code. Refusals, HTTP errors, failed connections and an early stop end here.
    if (!transfer.begun) {
        ::unlink(transfer.temporaryPath.c_str());
        setState(PHOTO_FAILED, PHOTO_NOT_BEGUN);
        return;
    }
    if (!complete) {
        ::unlink(transfer.temporaryPath.c_str());
        setState(PHOTO_FAILED, PHOTO_READ_WRITE_FAILED);
        return;
    }
    // The old copy goes only now that the new one is whole.
    const std::string target = folder + "/" + name;
    ::unlink(target.c_str());
    // Both names lie in the same folder, so the rename moves the finished file without copying its
    // data.
    if (::rename(transfer.temporaryPath.c_str(), target.c_str()) != 0) {
        ::unlink(transfer.temporaryPath.c_str());
        setState(PHOTO_FAILED, PHOTO_MOVE_FAILED);
        return;
    }
    setState(PHOTO_FINISHED);
}
