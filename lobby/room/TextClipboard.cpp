/*
 * Copies the text into a global memory block and passes that to the clipboard, closing the
 * clipboard on each way out once opened.
 */
#include "TextClipboard.h"

#include <algorithm>

#include "ClipboardCalls.h"
#include "GlobalMemory.h"

bool CopyTextToClipboard(HWND owner, std::u16string_view text)
{
    if (!OpenClipboard(owner))
        return false;
    HGLOBAL block = nullptr;
    if (EmptyClipboard())
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(char16_t));
    if (!block) {
        CloseClipboard();
        return false;
    }
    auto* target = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), target);
    GlobalUnlock(block);
    const bool copied = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    // After a successful SetClipboardData the system owns the block, so it is freed only on
    // failure.
    if (!copied)
        GlobalFree(block);
    CloseClipboard();
    return copied;
}
