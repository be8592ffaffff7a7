/*
 * Checks a relative program name by its text alone, without looking at the disk.
 */
#include "ProgramFileName.h"

#include <string_view>

bool IsNameInsideProgramFolder(const WCHAR* programFile)
{
    if (programFile == nullptr || programFile[0] == 0)
        return false;
    std::u16string_view name(programFile);
    if (name[0] == u'/' || name[0] == u'\\')
        return false;
    if (name.size() >= 2 && name[1] == u':')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == u"..")
            return false;
        // After a trailing separator, start equals the size and one last empty component is
        // checked; otherwise the loop ends.
        start = end + 1;
    }
    return true;
}
