// CServerOption: the table password for one game server. It lives only while
// the lobby runs and is never stored.
#pragma once

#include "WinTypes.h"

class CListServer;

// The table password: at most 32 characters and the terminator.
constexpr int kTablePasswordSize = 33;

class CServerOption {
public:
    CServerOption(WORD serverId, const CListServer* serverItem) : m_wServerID(serverId), m_pListServer(serverItem) {}
    virtual ~CServerOption() = default;

    WORD m_wServerID;
    const CListServer* m_pListServer;
    bool m_bPassword = false;
    WCHAR m_szPassword[kTablePasswordSize] = {};
};
