/*
 * Implements named file mappings on POSIX shared memory. A name is first turned into the session's
 * own, then the object is created or opened and its descriptor kept in a kernel object behind the
 * returned handle. Mapping looks that object up through the handle and records the view's length
 * in a table shared by the whole process, which unmapping needs. Failures are reported through
 * SetLastError.
 */
#include "SharedMemory.h"

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "LastError.h"
#include "SuiteSession.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Owns the descriptor and, for the creator alone, the name. A descriptor of -1 marks the handle
// given out when the name existed already. An empty name means the object was opened or never made
// here, so destroying it leaves the name in place.
class FileMapping final : public KernelObject {
public:
    FileMapping(int descriptor, std::size_t size, bool writable, std::string createdName)
        : m_descriptor(descriptor)
        , m_size(size)
        , m_writable(writable)
        , m_createdName(std::move(createdName))
    {
    }
    ~FileMapping() override
    {
        if (m_descriptor >= 0)
            close(m_descriptor);
        if (!m_createdName.empty())
            shm_unlink(m_createdName.c_str());
    }

    int Descriptor() const { return m_descriptor; }
    std::size_t Size() const { return m_size; }
    bool Writable() const { return m_writable; }

private:
    int m_descriptor;
    std::size_t m_size;
    bool m_writable;
    std::string m_createdName;
};

// Mapped views by address, for UnmapViewOfFile, which gets only the address.
struct Views {
    // Held for every use of `sizes`, since views may be mapped and unmapped on different threads.
    std::mutex mutex;
    std::map<std::uintptr_t, std::size_t> sizes;
};

Views& TheViews()
{
    static Views views;
    return views;
}

std::optional<std::string> SessionName(const WCHAR* name)
{
    if (!name || !*name)
        return std::nullopt;
    // Runs on each call and creates the session's folders if they are missing, so a folder that
    // cannot be used makes the mapping call fail as well.
    std::optional<SuiteSession> session = SuiteSession::FromEnvironment();
    if (!session)
        return std::nullopt;
    // The result is empty when the finished name would be too long.
    std::string sessionName = session->SharedMemoryName(name);
    if (sessionName.empty())
        return std::nullopt;
    return sessionName;
}

}

HANDLE CreateFileMapping(HANDLE file, void*, DWORD protection, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                         const WCHAR* name)
{
    // The two halves form one 64-bit size: high 1 and low 0 give 4,294,967,296 bytes.
    std::uint64_t size = (std::uint64_t(maximumSizeHigh) << 32) | maximumSizeLow;
    bool writable = protection == PAGE_READWRITE;
    if (file != INVALID_HANDLE_VALUE || size == 0 || (protection != PAGE_READWRITE && protection != PAGE_READONLY)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::optional<std::string> sessionName = SessionName(name);
    if (!sessionName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Opened for writing even under PAGE_READONLY, because ftruncate below needs a writable
    // descriptor; the protection is enforced later, in MapViewOfFile.
    int descriptor = shm_open(sessionName->c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            // As the platform does, the caller gets a handle together with
            // ERROR_ALREADY_EXISTS; this one maps nothing, since the existing
            // block may not be ours to share.
            HANDLE handle = AddKernelObject(std::make_shared<FileMapping>(-1, 0, false, std::string()));
            // Set after the handle is added, so that nothing done there can replace the code the
            // caller looks for.
            SetLastError(ERROR_ALREADY_EXISTS);
            return handle;
        }
        SetLastError(ErrorFromErrno(errno));
        return nullptr;
    }
    // A new object has length 0; this gives it its size, filled with zero bytes.
    if (ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
        // Saved first, because close and shm_unlink may change errno.
        int error = errno;
        close(descriptor);
        shm_unlink(sessionName->c_str());
        SetLastError(ErrorFromErrno(error));
        return nullptr;
    }
    HANDLE handle = AddKernelObject(std::make_shared<FileMapping>(descriptor, size, writable, *sessionName));
    // Clears an older ERROR_ALREADY_EXISTS, which a caller testing for it after a valid handle
    // would otherwise take for this call's.
    SetLastError(ERROR_SUCCESS);
    return handle;
}

HANDLE OpenFileMapping(DWORD desiredAccess, BOOL, const WCHAR* name)
{
    std::optional<std::string> sessionName = SessionName(name);
    if (!sessionName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // FILE_MAP_ALL_ACCESS contains this bit and so opens for writing; FILE_MAP_READ alone does
    // not.
    bool writable = (desiredAccess & FILE_MAP_WRITE) != 0;
    int descriptor = shm_open(sessionName->c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    if (descriptor < 0) {
        SetLastError(ErrorFromErrno(errno));
        return nullptr;
    }
    struct stat status {};
    // The tests look at the opened descriptor, not the name, so they describe the very object that
    // will be mapped. A block whose creator has not yet sized it has length 0 and is refused too.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()
        || (status.st_mode & 077) != 0 || status.st_size <= 0) {
        close(descriptor);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return AddKernelObject(
        std::make_shared<FileMapping>(descriptor, static_cast<std::size_t>(status.st_size), writable, std::string()));
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow, std::size_t bytes)
{
    std::shared_ptr<FileMapping> object = FindKernelObjectOf<FileMapping>(mapping);
    // Also turns away the handle that came with ERROR_ALREADY_EXISTS.
    if (!object || object->Descriptor() < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::uint64_t offset = (std::uint64_t(fileOffsetHigh) << 32) | fileOffsetLow;
    bool write = (desiredAccess & FILE_MAP_WRITE) != 0;
    std::uint64_t pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    if (write && !object->Writable()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // The order matters: once the offset is known to be below the size, the subtraction cannot
    // wrap. With 4096-byte pages and a block of 10,000 bytes, offset 8192 leaves 1,808 bytes, so
    // asking for 2,000 fails and asking for 0 maps 1,808.
    if (offset % pageSize != 0 || offset >= object->Size() || bytes > object->Size() - offset) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::size_t length = bytes == 0 ? static_cast<std::size_t>(object->Size() - offset) : bytes;
    void* address = mmap(nullptr, length, PROT_READ | (write ? PROT_WRITE : 0), MAP_SHARED, object->Descriptor(),
                         static_cast<off_t>(offset));
    if (address == MAP_FAILED) {
        SetLastError(ErrorFromErrno(errno));
        return nullptr;
    }
    Views& views = TheViews();
    std::lock_guard lock(views.mutex);
    views.sizes[reinterpret_cast<std::uintptr_t>(address)] = length;
    return address;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    Views& views = TheViews();
    std::lock_guard lock(views.mutex);
    // Only the exact address MapViewOfFile returned is found; one inside a view fails.
    auto found = views.sizes.find(reinterpret_cast<std::uintptr_t>(baseAddress));
    if (found == views.sizes.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Unmapping and erasing happen under one lock. Otherwise another thread could be given the
    // same address by mmap and have its new entry erased here.
    munmap(const_cast<void*>(baseAddress), found->second);
    views.sizes.erase(found);
    return TRUE;
}
