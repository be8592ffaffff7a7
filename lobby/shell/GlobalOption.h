// CGlobalOption: the player's preferences. The general switches and colours
// and one table-rule record per game kind live in the registry under the
// application's key; the per-server password records live only while the
// lobby runs.
#pragma once

#include "ArrayTemplate.h"
#include "GameOption.h"
#include "ServerOption.h"
#include "WinTypes.h"

class CListKind;
class CListServer;

// The boss key used when the stored one is not a digit or a capital letter.
constexpr WORD kDefaultBossHotKey = 'Q';

class CGlobalOption {
public:
    CGlobalOption() = default;
    CGlobalOption(const CGlobalOption&) = delete;
    CGlobalOption& operator=(const CGlobalOption&) = delete;
    // Deletes every record the set owns.
    virtual ~CGlobalOption();

    // Reads section "GlobalOption" (a missing value keeps the current one),
    // then reloads every game-kind record already in the set.
    void Load();
    // Writes section "GlobalOption" and every game-kind record. Server
    // records are never written.
    void Save() const;

    // The record of the kind item's kind id, made and loaded on first use;
    // nullptr when it cannot be made, with the set unchanged.
    CGameOption* LookupGameOption(const CListKind* kindItem);
    // The record of the server item's server id, made on first use; nullptr
    // when it cannot be made.
    CServerOption* LookupServerOption(const CListServer* serverItem);

    int GetGameOptionCount() const { return m_GameOptions.GetCount(); }
    int GetServerOptionCount() const { return m_ServerOptions.GetCount(); }

    bool m_bExpandedList = true;
    int m_nAcountsRule = 2;
    bool m_bLimitDetest = true;
    // Stored under the value name "AutoHideServerList".
    bool m_bLimitSameIP = false;
    bool m_bSaveWisper = true;
    bool m_bShowInOutMessage = false;
    bool m_bOnlyFriendMessage = true;
    bool m_bHideDetestMessage = true;
    bool m_bAutoSit = true;
    int m_nInviteMode = 1;
    WORD m_wBossHotKey = 0;
    COLORREF m_crChatTX = 0x050505;
    COLORREF m_crMsgName = 0xC80000;
    COLORREF m_crMsgNormal = 0x050505;
    COLORREF m_crMsgSysHead = 0x0000C8;
    COLORREF m_crMsgSysString = 0xC80000;
    COLORREF m_crServerListTX = 0x050505;
    COLORREF m_crServerListBK = 0xC8C8C8;

private:
    CArrayTemplate<CGameOption*> m_GameOptions;
    CArrayTemplate<CServerOption*> m_ServerOptions;
};
