/*
 * Reads one text from the ini file, passing the built-in text along as GetKeyVal's default.
 */
#include "ClientText.h"

#include "IniFile.h"

CString GetClientText(const WCHAR* key, const WCHAR* builtInText)
{
    CString path;
    // No separator is added, so the folder must end in one.
    path.Format(u"%sImages\\PlatformClient.ini", CINIFile::GetAppPath().GetString());
    CINIFile file(path, 256);
    return file.GetKeyVal(u"CLIENT_SIDE", key, builtInText);
}
