/*
 * Hands the logged-on user over to the messaging program: one function leaves the name in its INI
 * file, the other resolves where the program lies.
 */
#include "InstantMessagingStart.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FilePaths.h"
#include "IniFile.h"

namespace fs = std::filesystem;

bool WriteInstantMessagingLogin(const CString& programFolder, const CString& userName)
{
    CINIFile loginIni(programFolder + u"IM/login.ini");
    return loginIni.SetKeyValString(u"login", u"username", userName);
}

std::optional<CString> FindInstantMessagingProgram(const CString& programFolder)
{
    std::error_code error;
    const fs::path folder = fs::canonical(fs::path(NativePath(programFolder)), error);
    if (error)
        return std::nullopt;
    // Resolving a path that does not exist sets the error code, so a missing program yields
    // nothing instead of an exception.
    const fs::path program = fs::canonical(fs::path(NativePath(programFolder + u"IM/miranda.exe")), error);
    if (error || !fs::is_regular_file(program, error))
        return std::nullopt;

    // The program must sit below the folder, not merely share its prefix.
    const auto [folderEnd, programAt] = std::mismatch(folder.begin(), folder.end(), program.begin(), program.end());
    // Whole path components are compared: /a/b against /a/bc/x stops at b and is turned down,
    // while /a/b/IM/x uses up the folder and passes.
    if (folderEnd != folder.end() || programAt == program.end())
        return std::nullopt;
    return CString::FromUtf8(program.string());
}
