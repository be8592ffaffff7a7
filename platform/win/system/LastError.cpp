/*
 * Keeps one error number per thread and translates between three views of a failure: errno values,
 * Windows error numbers and English texts. A function that fails on a POSIX call passes errno
 * through ErrorFromErrno and stores the result with SetLastError, from where the caller fetches it
 * and may turn it into text. Reading the number does not clear it, so it has meaning only right
 * after a call that reported failure.
 */
#include "LastError.h"

#include <cerrno>

namespace {

// Each thread starts with ERROR_SUCCESS and cannot see or overwrite another thread's number.
thread_local DWORD t_lastError = ERROR_SUCCESS;

}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}

// Several errno values share one result, so the mapping cannot be reversed. ENOENT becomes the
// file variant; callers that work on folders replace it with ERROR_PATH_NOT_FOUND themselves.
DWORD ErrorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG:
        return ERROR_BAD_PATHNAME;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOSPC:
    case EIO:
        return ERROR_WRITE_FAULT;
    // An errno value without a case still has to come out as a failure, never as ERROR_SUCCESS.
    default:
        return ERROR_ACCESS_DENIED;
    }
}

CString ErrorText(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return u"The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND:
        return u"The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
        return u"The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED:
        return u"Access is denied.";
    case ERROR_INVALID_HANDLE:
        return u"The handle is invalid.";
    case ERROR_NOT_ENOUGH_MEMORY:
        return u"Not enough memory resources are available to process this command.";
    case ERROR_INVALID_DATA:
        return u"The data is invalid.";
    case ERROR_WRITE_FAULT:
        return u"The system cannot write to the specified device.";
    case ERROR_INVALID_PARAMETER:
        return u"The parameter is incorrect.";
    case ERROR_INSUFFICIENT_BUFFER:
        return u"The data area passed to a system call is too small.";
    case ERROR_MOD_NOT_FOUND:
        return u"The specified module could not be found.";
    case ERROR_PROC_NOT_FOUND:
        return u"The specified procedure could not be found.";
    case ERROR_BAD_PATHNAME:
        return u"The specified path is invalid.";
    case ERROR_ALREADY_EXISTS:
        return u"Cannot create a file when that file already exists.";
    case ERROR_MORE_DATA:
        return u"More data is available.";
    case ERROR_NO_MORE_ITEMS:
        return u"No more data is available.";
    case ERROR_KEY_DELETED:
        return u"Illegal operation attempted on a registry key that has been marked for deletion.";
    case ERROR_NO_UNICODE_TRANSLATION:
        return u"No mapping for the Unicode character exists in the target multi-byte code page.";
    // Numbers without a text of their own are put into the message, so that the caller still sees
    // which one it was.
    default: {
        CString text;
        text.Format(u"Unknown error %lu.", error);
        return text;
    }
    }
}
