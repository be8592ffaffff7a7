/*
 * Checks the texts first and formats the line only when all of them pass, so a caller gets either
 * a complete line or nothing.
 */
#include "FrameCommandLine.h"

#include <string_view>

#include "ProgramFileName.h"

namespace {

// True when the text stays one piece of the line and keeps its meaning.
bool IsPlainArgumentText(const WCHAR* text)
{
    return std::u16string_view(text).find_first_of(u" \t\"\r\n") == std::u16string_view::npos;
}

}

std::optional<CString> BuildGameProcessCommandLine(const WCHAR* programFile, DWORD userId, const WCHAR* account,
                                                   const WCHAR* passToken, WORD kindId, DWORD frameWindow)
{
    if (!programFile || !account || !passToken || !IsNameInsideProgramFolder(programFile))
        return std::nullopt;
    // Runs after the null checks, since a string view cannot be built from a null pointer. An
    // empty text passes, as it holds no forbidden character.
    if (!IsPlainArgumentText(programFile) || !IsPlainArgumentText(account) || !IsPlainArgumentText(passToken))
        return std::nullopt;
    CString line;
    line.Format(u"%s /UserToken:%ld#%s#%s /KindID:%ld /WndPlaza:%ld", programFile, LONG(userId), account, passToken,
                LONG(kindId), LONG(frameWindow));
    return line;
}
