/*
 * Fills one zeroed record with the user id and sends it in turn to each loader window found by
 * title.
 */
#include "PhotoRequests.h"

#include <array>

#include "ByteOrder.h"
#include "WindowApi.h"
#include "WindowMessages.h"

namespace {

constexpr size_t kRequestSize = 72;
constexpr size_t kUserIdAt = 20;
constexpr const char16_t* kLoaderTitles[] = {u"FACEDOWNLOAD", u"FaceLoadDlg"};

} // namespace

void SendPhotoRequest(HWND room, ULONG_PTR command, DWORD userId)
{
    std::array<BYTE, kRequestSize> record {};
    WriteU32(record.data(), kUserIdAt, userId);
    COPYDATASTRUCT data {};
    data.dwData = command;
    data.cbData = DWORD(record.size());
    data.lpData = record.data();
    // SendMessage returns only after the loader has handled the record, so the stack buffer lives
    // long enough for each send.
    for (const char16_t* title : kLoaderTitles)
        if (HWND loader = ::FindWindow(nullptr, title))
            ::SendMessage(loader, WM_COPYDATA, reinterpret_cast<WPARAM>(room), reinterpret_cast<LPARAM>(&data));
}
