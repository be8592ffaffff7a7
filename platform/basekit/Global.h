// CGlobal: the common-services global object, shared by the lobby and the
// game clients. Folders (all with '/' separators, which the file layer
// accepts as readily as the Windows form):
//   skin folder        <program folder>Skin/
//   a key's skin       <program folder>Skin/<key>/   ("Hall" for the lobby)
//   a key's sounds     <program folder>Sound/<key>/
//   user path          <program folder><sub-path>, as given: the program
//                      files the user sees (pictures, sounds) live in the
//                      program folder with the rest of the program data.
// Texts: built-in defaults (kDefault... below), each replaceable by a key of
// section "Global" in the program folder's jolvogame.ini, so that an
// installation names its own servers and site without a rebuild.
#pragma once

#include "CString.h"
#include "WinTypes.h"

class CGlobal {
public:
    // The object of the running program, on its own program folder.
    static CGlobal& instance();
    // An object on another program folder (tests, tools).
    explicit CGlobal(const CString& programFolder);

    CString GetSkinPath() const;
    CString GetGameSkinPath(const WCHAR* key) const;
    CString GetGameSoundPath(const WCHAR* key) const;
    CString GetUserPath(const WCHAR* subPath) const;

    // The level of a player's game coins: 0 below 1,000, one more for each
    // further power of ten, 9 from 10^11 up; negative amounts are 0. Callers
    // cap it to the pictures they have.
    int GetUserScoreIndex(LONGLONG coins) const;
    // True for a private (RFC 1918) address: 10/8, 172.16/12, 192.168/16.
    // The value is as the server records and inet_addr hold it: network
    // order, the first part of the dotted form in the lowest byte.
    bool isInnerIP(DWORD address) const;

    // The caption of the suite's message boxes (key CAPTION).
    const CString& GetMessageCaption() const { return m_caption; }
    // The server that replaces a private room-server address (SERVER_HOST)
    // and whether it is resolved by name (SERVER_HOST_BY_NAME, 0 or 1).
    const CString& GetServerHost() const { return m_serverHost; }
    bool IsServerHostResolvedByName() const { return m_resolveServerHostByName; }
    // The dotted address relayed to game clients in the server information
    // (RELAY_ADDRESS).
    const CString& GetRelayText() const { return m_relayText; }
    // The maker's site (WEB_BASE_URL), without a trailing '/'.
    const CString& GetWebBaseAddress() const { return m_webBase; }
    // The frame's toolbar addresses for buttons 2 to 6 (BUTTON_URL_2 ..
    // BUTTON_URL_6); empty for any other number.
    CString GetButtonAddress(int button) const;
    // The page the frame's first toolbar button opens: the web base address
    // until a web-token logon gives it the token's values ("&tkey=",
    // "&userid="). The base itself stays as it is, since other addresses are
    // built under it.
    const CString& GetFrameWebAddress() const { return m_frameWebAddress; }
    void SetFrameWebAddress(const CString& address) { m_frameWebAddress = address; }

private:
    CString m_programFolder;
    CString m_caption;
    CString m_serverHost;
    bool m_resolveServerHostByName = false;
    CString m_relayText;
    CString m_webBase;
    CString m_frameWebAddress;
    CString m_buttonAddresses[5];
};

inline constexpr const WCHAR* kDefaultMessageCaption = u"Jolvo游戏中心";
inline constexpr const WCHAR* kDefaultServerHost = u"127.0.0.1";
inline constexpr const WCHAR* kDefaultRelayText = u"127.0.0.1";
inline constexpr const WCHAR* kDefaultWebBase = u"http://www.jolvo.example";
// Page names under the web base address for buttons 2 to 6.
inline constexpr const WCHAR* kDefaultButtonPages[5] = {u"/news.aspx", u"/bank.aspx", u"/pay.aspx",
                                                        u"/service.aspx", u"/help.aspx"};
