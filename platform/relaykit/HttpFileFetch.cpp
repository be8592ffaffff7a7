/*
 * Downloads one address into a temporary file and renames it into place once everything has
 * succeeded. libcurl runs the transfer on the calling thread and calls back into writeBody for the
 * data and checkStop for the stop flag. The two callbacks end a transfer by their return values,
 * and FetchToFile then works out the outcome from the curl result, the status and the sink.
 */
#include "HttpFileFetch.h"

#include <cerrno>

#include "CurlLibrary.h"
#include <fcntl.h>
#include <unistd.h>

namespace {

// Limits that keep a dead server from holding a worker for ever.
constexpr long kConnectTimeoutSeconds = 30;
// A transfer slower than one byte a second for this long is given up.
constexpr long kStalledSeconds = 60;
constexpr long kMostRedirects = 5;

struct Sink {
    int fd;
    std::uint64_t mostBytes;
    std::uint64_t written = 0;
    bool writeFailed = false;
};

// Returns the full count to go on; any other count ends the transfer. The size limit is checked
// before writing, so the block that crosses it is not written at all.
size_t writeBody(char* data, size_t size, size_t count, void* context)
{
    auto* sink = static_cast<Sink*>(context);
    size_t total = size * count;
    sink->written += total;
    if (sink->written > sink->mostBytes) {
        sink->writeFailed = true;
        return 0;
    }
    size_t done = 0;
    while (done < total) {
        // A write may take only part of the block, so the loop goes on from where it stopped, and
        // an interrupted call is simply repeated.
        ssize_t written = ::write(sink->fd, data + done, total - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            sink->writeFailed = true;
            return 0;  // a short count makes libcurl stop the transfer
        }
        done += static_cast<size_t>(written);
    }
    return total;
}

// libcurl calls this about once a second even while no data moves, so a
// raised stop flag ends the transfer promptly.
int checkStop(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(context)->load() ? 1 : 0;
}

// The process id keeps programs apart and the counter keeps threads apart. The file lies in the
// target folder so that the rename stays within one file system.
std::string temporaryPath(const std::string& folder)
{
    static std::atomic<unsigned> counter{0};
    return folder + "/.download." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".part";
}

}

FetchOutcome FetchToFile(const std::string& address, const std::string& folder, const std::string& fileName,
                         const std::atomic<bool>& stop, std::uint64_t mostBytes)
{
    const std::string partPath = temporaryPath(folder);
    // 0666 under the umask: a downloaded file is data, never a program.
    Sink sink{::open(partPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), mostBytes};
    if (sink.fd < 0)
        return FetchOutcome::Failed;

    const CurlCalls* calls = Curl();
    CURL* curl = calls ? calls->easy_init() : nullptr;
    CURLcode result = CURLE_FAILED_INIT;
    long status = 0;
    if (curl) {
        calls->easy_setopt(curl, CURLOPT_URL, address.c_str());
        calls->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        calls->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        calls->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        calls->easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
        // This refuses a body whose announced length is too large; writeBody catches one that
        // announces no length.
        calls->easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mostBytes));
        calls->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        // Keeps libcurl from using signals for its timeouts, which is needed in a program with
        // several threads.
        calls->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        calls->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        calls->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        calls->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        calls->easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
        calls->easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // The progress callback is called only when NOPROGRESS is off.
        calls->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        calls->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStop);
        calls->easy_setopt(curl, CURLOPT_XFERINFODATA, &stop);
        result = calls->easy_perform(curl);
        calls->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        calls->easy_cleanup(curl);
    }

    bool complete = result == CURLE_OK && status >= 200 && status < 300 && !sink.writeFailed;
    // The data is flushed before the rename, so the real name does not appear ahead of its
    // contents.
    complete = complete && ::fsync(sink.fd) == 0;
    // The close stands on the left of the && so that it runs after a failure too.
    complete = ::close(sink.fd) == 0 && complete;
    const std::string finalPath = folder + "/" + fileName;
    if (complete && ::rename(partPath.c_str(), finalPath.c_str()) == 0)
        return FetchOutcome::Completed;
    ::unlink(partPath.c_str());
    // A flag raised after the body has arrived does not undo a completed download; Stopped needs
    // the callback to have ended the transfer.
    return result == CURLE_ABORTED_BY_CALLBACK && stop.load() ? FetchOutcome::Stopped : FetchOutcome::Failed;
}
