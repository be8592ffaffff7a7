/*
 * Judges the name by its text alone, without looking at the disk.
 */
#include "DownloadFileName.h"

bool IsSafeDownloadFileName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    for (char16_t character : name)
        if (character == u'/' || character == u'\\' || character < 0x20 || character == 0x7F)
            return false;
    // Without separators inner dots are harmless: "a..b" passes.
    return true;
}
