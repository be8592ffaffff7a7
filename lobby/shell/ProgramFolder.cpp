/*
 * Derives folder paths by string work alone; the disk is not consulted.
 */
#include "ProgramFolder.h"

CString ProgramFolderOf(const CString& programFile)
{
    const std::u16string& path = programFile.str();
    // Either separator may come last: "C:\a/b.exe" is cut after the slash, giving "C:\a/".
    const std::size_t last = path.find_last_of(u"\\/");
    if (last == std::u16string::npos)
        return CString();
    return CString(path.substr(0, last + 1));
}

CString SkinFolderOf(const CString& programFolder)
{
    CString folder;
    folder.Format(u"%s\\Skin", programFolder.GetString());
    return folder;
}
