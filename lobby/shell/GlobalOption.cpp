/*
 * Moves the player's preferences between memory and the registry and hands out the per-kind and
 * per-server records. Load and Save go through small helpers that fix the section name. The
 * lookups search an array by id and, on a miss, add a new record that the array's owner keeps
 * until its destructor, so a returned pointer stays good until then.
 */
#include "GlobalOption.h"

#include <new>

#include "ListItems.h"
#include "Profile.h"

namespace {

constexpr WCHAR kSection[] = u"GlobalOption";

bool ReadBool(const WCHAR* name, bool current)
{
    return GetProfileInt(kSection, name, current ? 1 : 0) != 0;
}

int ReadInt(const WCHAR* name, int current)
{
    return static_cast<int>(GetProfileInt(kSection, name, current));
}

// The colour passes through a signed int in both directions without changing its bits: 0xC80000 is
// stored as 13107200 and read back as the same colour.
COLORREF ReadColour(const WCHAR* name, COLORREF current)
{
    return static_cast<COLORREF>(GetProfileInt(kSection, name, static_cast<int>(current)));
}

void Write(const WCHAR* name, int value)
{
    WriteProfileInt(kSection, name, value);
}

// The virtual-key codes of digits and letters equal their ASCII capitals, so 'Q' (81) passes while
// 'q' (113) and 0 do not.
bool IsBossKeyAccepted(WORD key)
{
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

// The records' destructors cannot throw, so every record goes.
template <typename Record>
void DeleteAll(CArrayTemplate<Record*>& records)
{
    for (int i = 0; i < records.GetCount(); ++i)
        delete records[i];
    records.RemoveAll();
}

}

// Nothing is saved here; changes made since the last Save are lost.
CGlobalOption::~CGlobalOption()
{
    DeleteAll(m_GameOptions);
    DeleteAll(m_ServerOptions);
}

void CGlobalOption::Load()
{
    m_bExpandedList = ReadBool(u"ExpandedList", m_bExpandedList);
    m_nAcountsRule = ReadInt(u"AcountsRule", m_nAcountsRule);
    m_wBossHotKey = static_cast<WORD>(ReadInt(u"BossHotKey", m_wBossHotKey));
    // The test runs on the value already cut to 16 bits. With nothing stored, the member's initial
    // 0 comes back, fails the test and becomes 'Q'.
    if (!IsBossKeyAccepted(m_wBossHotKey))
        m_wBossHotKey = kDefaultBossHotKey;
    m_bLimitDetest = ReadBool(u"LimitDetest", m_bLimitDetest);
    m_bLimitSameIP = ReadBool(u"AutoHideServerList", m_bLimitSameIP);
    m_bSaveWisper = ReadBool(u"SaveWisper", m_bSaveWisper);
    m_bShowInOutMessage = ReadBool(u"ShowInOutMessage", m_bShowInOutMessage);
    m_bOnlyFriendMessage = ReadBool(u"OnlyFriendMessage", m_bOnlyFriendMessage);
    m_bHideDetestMessage = ReadBool(u"HideDetestMessage", m_bHideDetestMessage);
    m_bAutoSit = ReadBool(u"AutoSit", m_bAutoSit);
    m_nInviteMode = ReadInt(u"InviteMode", m_nInviteMode);
    m_crChatTX = ReadColour(u"ChatTX", m_crChatTX);
    m_crMsgName = ReadColour(u"MsgName", m_crMsgName);
    m_crMsgNormal = ReadColour(u"MsgNormal", m_crMsgNormal);
    m_crMsgSysHead = ReadColour(u"MsgSysHead", m_crMsgSysHead);
    m_crMsgSysString = ReadColour(u"MsgSysString", m_crMsgSysString);
    m_crServerListTX = ReadColour(u"ServerListTX", m_crServerListTX);
    m_crServerListBK = ReadColour(u"ServerListBK", m_crServerListBK);
    // Kinds without a record yet are not missed: LookupGameOption loads theirs when it makes it.
    for (int i = 0; i < m_GameOptions.GetCount(); ++i)
        m_GameOptions[i]->Load();
}

void CGlobalOption::Save() const
{
    Write(u"ExpandedList", m_bExpandedList);
    Write(u"AcountsRule", m_nAcountsRule);
    Write(u"LimitDetest", m_bLimitDetest);
    Write(u"AutoHideServerList", m_bLimitSameIP);
    Write(u"SaveWisper", m_bSaveWisper);
    Write(u"ShowInOutMessage", m_bShowInOutMessage);
    Write(u"OnlyFriendMessage", m_bOnlyFriendMessage);
    Write(u"HideDetestMessage", m_bHideDetestMessage);
    Write(u"AutoSit", m_bAutoSit);
    Write(u"InviteMode", m_nInviteMode);
    Write(u"ChatTX", static_cast<int>(m_crChatTX));
    Write(u"MsgName", static_cast<int>(m_crMsgName));
    Write(u"MsgNormal", static_cast<int>(m_crMsgNormal));
    Write(u"MsgSysHead", static_cast<int>(m_crMsgSysHead));
    Write(u"MsgSysString", static_cast<int>(m_crMsgSysString));
    Write(u"ServerListTX", static_cast<int>(m_crServerListTX));
    Write(u"ServerListBK", static_cast<int>(m_crServerListBK));
    Write(u"BossHotKey", m_wBossHotKey);
    // Kinds of the same name write to one section, so the later record in the array wins.
    for (int i = 0; i < m_GameOptions.GetCount(); ++i)
        m_GameOptions[i]->Save();
}

CGameOption* CGlobalOption::LookupGameOption(const CListKind* kindItem)
{
    if (!kindItem)
        return nullptr;
    const WORD kindId = kindItem->GetRecord().kindId;
    // The match is by id and not by item pointer, so two items with one kind id share the first
    // one's record.
    for (int i = 0; i < m_GameOptions.GetCount(); ++i)
        if (m_GameOptions[i]->m_wKindID == kindId)
            return m_GameOptions[i];
    // Declared outside the try block so that the handler can free a record whose loading or adding
    // ran out of memory; if new itself failed, deleting null does nothing.
    CGameOption* option = nullptr;
    try {
        option = new CGameOption(kindId, kindItem);
        // Loading comes before Add, so a record that fails here never enters the set.
        option->Load();
        m_GameOptions.Add(option);
        return option;
    } catch (const std::bad_alloc&) {
        delete option;
        return nullptr;
    }
}

CServerOption* CGlobalOption::LookupServerOption(const CListServer* serverItem)
{
    if (!serverItem)
        return nullptr;
    const WORD serverId = serverItem->GetRecord().serverId;
    for (int i = 0; i < m_ServerOptions.GetCount(); ++i)
        if (m_ServerOptions[i]->m_wServerID == serverId)
            return m_ServerOptions[i];
    CServerOption* option = nullptr;
    try {
        // There is no load step, unlike for game kinds, because server records have no stored
        // values.
        option = new CServerOption(serverId, serverItem);
        m_ServerOptions.Add(option);
        return option;
    } catch (const std::bad_alloc&) {
        delete option;
        return nullptr;
    }
}
