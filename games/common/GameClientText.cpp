/*
 * Looks up one text per call: it builds the ini path under the program folder and reads the key,
 * so kind 20025 reads section 20025 of gameclienttext.ini.
 */
#include "GameClientText.h"

#include "IniFile.h"

CString GetGameText(int kindId, const WCHAR* key, const WCHAR* builtInText)
{
    CString section;
    section.Format(u"%d", kindId);
    CString path;
    path.Format(u"%simages\\gameclienttext.ini", CINIFile::GetAppPath().GetString());
    CINIFile file(path, 256);
    return file.GetKeyVal(section, key, builtInText);
}

CString GetClientText(const WCHAR* key, const WCHAR* builtInText)
{
    CString path;
    path.Format(u"%sImages\\PlatformClient.ini", CINIFile::GetAppPath().GetString());
    CINIFile file(path, 256);
    return file.GetKeyVal(u"CLIENT_SIDE", key, builtInText);
}
