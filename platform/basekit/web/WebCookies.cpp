/*
 * Blanks the hall's logon cookies by passing their names, the address and the profile folder to
 * the engine module.
 */
#include "WebCookies.h"

#include "WebEngineModule.h"

bool ClearHallWebCookies(const CString& webBaseAddress)
{
    const WebEngineModule* module = LoadWebEngineModule();
    const QString profile = WebProfileFolder();
    // Either one missing ends here, before the module pointer is used.
    if (!module || profile.isEmpty())
        return false;
    static const QStringList names = {u"UserID"_qs, u"GameID"_qs, u"Accounts"_qs, u"Password"_qs, u"UserToken"_qs};
    return module->clearCookies(profile, QString::fromUtf16(webBaseAddress.GetString(), webBaseAddress.GetLength()),
                                names);
}
