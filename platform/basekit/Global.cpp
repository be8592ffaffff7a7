/*
 * Reads the program's settings once, in the constructor, and afterwards answers from the stored
 * values. Folder paths are built on request from the program folder, which is stored with a
 * trailing separator so that names can simply be appended.
 */
#include "Global.h"

#include "IniFile.h"

namespace {

constexpr const WCHAR* kSection = u"Global";

CString withSeparator(CString folder)
{
    // An empty folder stays empty; adding a separator would turn it into the root folder.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != u'/' && folder[folder.GetLength() - 1] != u'\\')
        folder += u'/';
    return folder;
}

} // namespace

CGlobal& CGlobal::instance()
{
    static CGlobal global(CINIFile::GetAppPath());
    return global;
}

CGlobal::CGlobal(const CString& programFolder) : m_programFolder(withSeparator(programFolder))
{
    CINIFile ini(m_programFolder + u"jolvogame.ini", 1024);
    m_caption = ini.GetKeyVal(kSection, u"CAPTION", kDefaultMessageCaption);
    m_serverHost = ini.GetKeyVal(kSection, u"SERVER_HOST", kDefaultServerHost);
    m_resolveServerHostByName = ini.GetKeyVal(kSection, u"SERVER_HOST_BY_NAME", 0) != 0;
    m_relayText = ini.GetKeyVal(kSection, u"RELAY_ADDRESS", kDefaultRelayText);
    m_webBase = ini.GetKeyVal(kSection, u"WEB_BASE_URL", kDefaultWebBase);
    // Must run before the button defaults are built, because the default page names begin with
    // their own slash.
    while (!m_webBase.IsEmpty() && m_webBase[m_webBase.GetLength() - 1] == u'/')
        m_webBase = m_webBase.Left(m_webBase.GetLength() - 1);
    m_frameWebAddress = m_webBase;
    for (int i = 0; i < 5; ++i) {
        CString key;
        // Array slot 0 holds button 2, hence the offset here and in GetButtonAddress.
        key.Format(u"BUTTON_URL_%d", i + 2);
        m_buttonAddresses[i] = ini.GetKeyVal(kSection, key, m_webBase + kDefaultButtonPages[i]);
    }
}

CString CGlobal::GetSkinPath() const
{
    return m_programFolder + u"Skin/";
}

CString CGlobal::GetGameSkinPath(const WCHAR* key) const
{
    return withSeparator(GetSkinPath() + (key ? key : u""));
}

CString CGlobal::GetGameSoundPath(const WCHAR* key) const
{
    return withSeparator(m_programFolder + u"Sound/" + (key ? key : u""));
}

CString CGlobal::GetUserPath(const WCHAR* subPath) const
{
    return m_programFolder + (subPath ? subPath : u"");
}

int CGlobal::GetUserScoreIndex(LONGLONG coins) const
{
    int index = 0;
    // For 25,000 coins the thresholds 1,000 and 10,000 are passed and 100,000 is not, giving 2.
    // The limit on the index also keeps the threshold far from overflow.
    for (LONGLONG threshold = 1000; index < 9 && coins >= threshold; threshold *= 10)
        ++index;
    return index;
}

bool CGlobal::isInnerIP(DWORD address) const
{
    BYTE first = address & 0xFF;
    BYTE second = (address >> 8) & 0xFF;
    return first == 10 || (first == 172 && second >= 16 && second <= 31) || (first == 192 && second == 168);
}

CString CGlobal::GetButtonAddress(int button) const
{
    if (button < 2 || button > 6)
        return CString();
    return m_buttonAddresses[button - 2];
}
