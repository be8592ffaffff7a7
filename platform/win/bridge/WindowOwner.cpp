#include "WindowOwner.h"

#include <unistd.h>

#include "CWnd.h"
#include "SessionWindows.h"

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId)
{
    if (!window)
        return 0;
    if (std::shared_ptr<SessionWindows> session = InstalledSessionWindows())
        return session->Directory().GetWindowThreadProcessId(HandleValue(window), processId);
    // Without the session only this program's windows are known. They live
    // on the user-interface thread, the program's main thread, whose id is
    // the process id.
    if (!CWnd::FromHandlePermanent(window))
        return 0;
    DWORD own = DWORD(getpid());
    if (processId)
        *processId = own;
    return own;
}
