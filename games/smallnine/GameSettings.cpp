/*
 * Looks up one integer setting in the skin folder's ini file, with a built-in default behind it.
 */
#include "GameSettings.h"

#include "IniFile.h"

namespace smallnine {

int ReadMinIntervalTime(const CString& skinFolder)
{
    CString path;
    path.Format(u"%sGameSet.ini", skinFolder.GetString());
    const CINIFile ini(path, 256);
    return ini.GetKeyVal(u"GameSet", u"MinIntervalTime", kDefaultMinIntervalTime);
}

} // namespace smallnine
