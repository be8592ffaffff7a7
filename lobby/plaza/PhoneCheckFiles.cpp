/*
 * Stores one service reply in its pair of files and takes the result code from the text of the
 * second. StorePhoneReply replaces the first file with the raw bytes, builds the line copy in
 * memory, replaces the second file with it and parses that same string, so nothing is read back
 * from disk. A failure at either file ends the sequence, and the returned state tells which file
 * it was.
 */
#include "PhoneCheckFiles.h"

#include <string>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "PhoneCheckReply.h"

namespace {

bool WriteAll(int descriptor, std::string_view bytes)
{
    // write may accept fewer bytes than offered, so the loop goes on with the rest; empty input
    // succeeds without a call.
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The whole file or nothing: a temporary file made exclusively beside the
// target, flushed, then renamed over it.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes)
{
    // mkstemp overwrites the six X in place, so `temporary` names the real file afterwards, for
    // the rename or the unlink.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return false;
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The reply's lines, each ended by a line break, as a line-by-line copy
// writes them.
std::string LineCopy(std::string_view reply)
{
    std::string copy;
    while (!reply.empty()) {
        // Without a further line break `end` is npos and the rest is the last line: "0" and
        // "0\r\n" both give "0\n".
        const size_t end = reply.find('\n');
        std::string_view line = reply.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        copy.append(line);
        copy += '\n';
        reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
    }
    return copy;
}

} // namespace

void DeleteStaleTempReply(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::remove(folder / "TEMP1.XML", ignored);
}

StoredPhoneReply StorePhoneReply(const std::filesystem::path& folder, const PhoneReplyFileNames& names,
                                 std::string_view reply)
{
    StoredPhoneReply stored;
    if (!ReplaceFile(folder / names.first, reply))
        return stored;
    const std::string copy = LineCopy(reply);
    if (!ReplaceFile(folder / names.second, copy)) {
        stored.state = StoredPhoneReply::State::SecondNotWritten;
        return stored;
    }
    stored.state = StoredPhoneReply::State::Stored;
    stored.result = ReadPhoneResult(copy);
    return stored;
}
