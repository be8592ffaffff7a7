#include "IniFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "IniDocument.h"
#include "IniReadCache.h"
#include "ProfileEncoding.h"
#include "TextCodec.h"
#include "FilePaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::u16string_view viewOf(const WCHAR* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

bool writeAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes the file through a temporary file in the same folder and a
// rename, so that a reader sees either the old or the new text, never a
// half-written one. An existing file keeps its permissions.
bool replaceFileAtomically(const std::string& path, const std::string& bytes)
{
    std::string temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    struct stat info;
    mode_t mode = ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

// Cuts a value to the caller's buffer: valueSize counts the terminator.
CString limitToValueSize(std::u16string_view text, int valueSize)
{
    size_t room = valueSize > 1 ? static_cast<size_t>(valueSize - 1) : 0;
    return CString(text.substr(0, std::min(room, text.size())));
}

std::optional<std::u16string> lookUp(const CString& path, const WCHAR* section, const WCHAR* key)
{
    if (path.IsEmpty())
        return std::nullopt;
    std::shared_ptr<const IniDocument> document = IniReadCache::Document(NativePath(path));
    if (!document)
        return std::nullopt;
    return document->Find(viewOf(section), viewOf(key));
}

bool statPath(const WCHAR* path, struct stat& info)
{
    if (!path || !*path)
        return false;
    return ::stat(NativePath(CString(path)).c_str(), &info) == 0;
}

} // namespace

CINIFile::CINIFile(const WCHAR* path, int valueSize) : m_path(path ? path : u""), m_valueSize(valueSize) {}

void CINIFile::SetINIFileName(const WCHAR* path)
{
    m_path = path ? path : u"";
}

CString CINIFile::GetKeyVal(const WCHAR* section, const WCHAR* key, const WCHAR* defaultText) const
{
    auto value = lookUp(m_path, section, key);
    return limitToValueSize(value ? std::u16string_view(*value) : viewOf(defaultText), m_valueSize);
}

int CINIFile::GetKeyVal(const WCHAR* section, const WCHAR* key, int defaultValue) const
{
    // An empty value reads as no value, as the profile integer call has it;
    // a value that holds no number reads as 0.
    auto value = lookUp(m_path, section, key);
    if (!value || value->empty())
        return defaultValue;
    return ParseProfileInteger(*value);
}

bool CINIFile::SetKeyValString(const WCHAR* section, const WCHAR* key, const WCHAR* value)
{
    if (m_path.IsEmpty() || !section || !key)
        return false;
    std::string path = NativePath(m_path);
    DecodedProfile decoded;
    if (auto bytes = IniReadCache::ReadWholeFile(path))
        decoded = DecodeProfileBytes(*bytes);
    else if (::access(path.c_str(), F_OK) == 0)
        return false; // exists but cannot be read: never overwrite it blindly
    IniDocument document = IniDocument::Parse(decoded.text);
    if (!document.Set(viewOf(section), viewOf(key), viewOf(value)))
        return false;
    return replaceFileAtomically(path, EncodeProfileText(document.Serialize(), decoded.encoding));
}

CString CINIFile::GetAppPath()
{
    return GetProgramFolder();
}

bool CINIFile::IsFileExist(const WCHAR* path)
{
    struct stat info;
    return statPath(path, info) && !S_ISDIR(info.st_mode);
}

bool CINIFile::IsFolderExist(const WCHAR* path)
{
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}
