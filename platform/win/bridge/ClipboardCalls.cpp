/*
 * Keeps a small open, owner and closed state for the whole process and passes the text itself to
 * Qt on the user interface thread. The calls must come in the order open, empty, set, close, since
 * opening always starts without an owner and only emptying grants one. The mutex guards the state
 * alone and is released before any desktop call, so the user interface thread can enter these
 * functions meanwhile.
 */
#include "ClipboardCalls.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "GlobalMemory.h"
#include "LastError.h"
#include "UiThread.h"

namespace {

constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;
    // Set by EmptyClipboard; SetClipboardData needs it.
    bool owned = false;
};

std::mutex g_clipboardLock;
ClipboardState g_clipboard;

// A null text clears the clipboard. The lambda holds only the pointer, so the string must outlive
// its run.
bool PutOnDesktop(const QString* text)
{
    return RunOnUserInterfaceThread([text] {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            if (text)
                clipboard->setText(*text);
            else
                clipboard->clear();
        }
    });
}

// The block's text up to its terminator, read while it is locked; nothing
// when the handle is not a block.
std::optional<std::u16string> TextOfBlock(HGLOBAL block)
{
    // Whole units only: a 7-byte block gives 3 units and its last byte is ignored. A size of 0 is
    // not yet a failure, since an empty block is valid; GlobalLock decides whether the handle is a
    // block.
    std::size_t units = GlobalSize(block) / sizeof(char16_t);
    const void* bytes = GlobalLock(block);
    if (!bytes)
        return std::nullopt;
    std::u16string text(units, u'\0');
    std::memcpy(text.data(), bytes, units * sizeof(char16_t));
    GlobalUnlock(block);
    std::size_t end = text.find(u'\0');
    if (end != std::u16string::npos)
        text.resize(end);
    return text;
}

}

BOOL OpenClipboard(HWND owner)
{
    std::lock_guard lock(g_clipboardLock);
    if (g_clipboard.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    g_clipboard = ClipboardState{true, owner, false};
    return TRUE;
}

BOOL EmptyClipboard()
{
    std::unique_lock lock(g_clipboardLock);
    if (!g_clipboard.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    g_clipboard.owned = g_clipboard.opener != nullptr;
    lock.unlock();
    return PutOnDesktop(nullptr) ? TRUE : FALSE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    std::unique_lock lock(g_clipboardLock);
    // An open clipboard without an owner gives the same error as a closed one.
    if (!g_clipboard.open || !g_clipboard.owned) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    lock.unlock();
    std::optional<std::u16string> text;
    // For any other format the text stays unset and the call fails below without touching the
    // block.
    if (format == CF_UNICODETEXT)
        text = TextOfBlock(data);
    if (!text) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    QString desktopText = QString::fromUtf16(text->data(), qsizetype(text->size()));
    if (!PutOnDesktop(&desktopText))
        return nullptr;
    // Freed only after the desktop call succeeded, so on each earlier failure the caller still
    // owns the block. The returned handle is just a sign of success and no longer names a block.
    GlobalFree(data);
    return data;
}

BOOL CloseClipboard()
{
    std::lock_guard lock(g_clipboardLock);
    if (!g_clipboard.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    g_clipboard = ClipboardState{};
    return TRUE;
}
