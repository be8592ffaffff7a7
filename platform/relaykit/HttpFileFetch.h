// One blocking HTTP(S) download into a file, over libcurl. The body goes to
// a hidden temporary file in the target folder, which is renamed to the
// real name only when the whole body arrived with a success status, so a
// broken download never leaves a partial file under the real name.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

enum class FetchOutcome {
    Completed,
    Failed,   // refused address, connection failure, error status, short body, disk error
    Stopped,  // the stop flag was raised
};

// The largest file a download keeps: a game client's program is a small
// fraction of it, and a server that sends without end cannot fill the disk.
constexpr std::uint64_t kMostDownloadBytes = std::uint64_t(1) << 30;

// Paths and the address are UTF-8. Only http and https are followed, also
// across redirects. The saved file is never made executable. A body longer
// than `mostBytes` fails the download and leaves no file.
FetchOutcome FetchToFile(const std::string& address, const std::string& folder, const std::string& fileName,
                         const std::atomic<bool>& stop, std::uint64_t mostBytes = kMostDownloadBytes);
