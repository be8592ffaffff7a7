// The server tree's clicks: rule and game pages, local games, game-process
// programs, downloads of missing clients and the opening of a server.
#include "GameFrame.h"
#include "RoomViewItem.h"

#include "CheckedFormat.h"
#include "Processes.h"
#include "ShellExecute.h"

#include "Global.h"
#include "IniFile.h"
#include "WinFileInfo.h"

#include "ClientText.h"
#include "FrameCommandLine.h"
#include "FrameTreeRules.h"
#include "GlobalAttemper.h"
#include "GlobalUnits.h"
#include "ListItems.h"
#include "LobbyGlobals.h"
#include "ProgramFileName.h"
#include "WebTokenLogon.h"

namespace {

// The questions are formatted into 512 characters.
constexpr int kQuestionLimit = 511;
// The shell's show mode for a local game.
constexpr INT kShowNormal = 5;

template <size_t N>
CString FieldText(const WCHAR (&field)[N])
{
    const std::u16string_view text(field, N);
    return CString(text.substr(0, text.find(u'\0')));
}

// builtIn serves twice: as the default for the client text of the key, and as the fallback format.
// Its placeholders must therefore match the arguments in number and type.
CString Question(const WCHAR* key, const WCHAR* builtIn, std::initializer_list<FormatArg> arguments)
{
    CString text = FormatWithFallback(GetClientText(key, builtIn).view(), builtIn, arguments);
    if (text.GetLength() > kQuestionLimit)
        text = text.Left(kQuestionLimit);
    return text;
}

// Used under two text keys, STR64 and STR6; the single %s takes the name.
constexpr const WCHAR* kNotInstalledQuestion = u"【%s】还没有安装，现在是否下载？";

}

// A single click acts on game kinds and inside pages only; processes and servers wait for the
// double click.
LRESULT CGameFrame::OnTreeLeftClick(CListItem* item, HTREEITEM, CTreeCtrl*)
{
    if (!item)
        return 0;
    switch (item->GetItemKind()) {
    case ListItem_Kind:
        OnKindClick(static_cast<CListKind*>(item), false);
        break;
    case ListItem_Inside:
        OpenWebPage(CGlobal::instance().GetWebBaseAddress(), false);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CGameFrame::OnTreeLeftDBClick(CListItem* item, HTREEITEM, CTreeCtrl*)
{
    if (!item)
        return 0;
    switch (item->GetItemKind()) {
    case ListItem_Kind:
        OnKindClick(static_cast<CListKind*>(item), true);
        break;
    case ListItem_Process:
        OnProcessDoubleClick(static_cast<CListProcess*>(item));
        break;
    case ListItem_Server:
        OpenRoom(static_cast<CListServer*>(item));
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CGameFrame::OnTreeRightClick(CListItem*, HTREEITEM, CTreeCtrl*)
{
    return 0;
}

LRESULT CGameFrame::OnTreeRightDBClick(CListItem*, HTREEITEM, CTreeCtrl*)
{
    return 0;
}

LRESULT CGameFrame::OnTreeSelectChanged(CListItem*, HTREEITEM, CTreeCtrl*)
{
    return 0;
}

LRESULT CGameFrame::OnTreeItemExpanded(CListItem*, HTREEITEM, CTreeCtrl*)
{
    return 0;
}

// The address pattern comes from jolvogame.ini, or is the web base address when the entry is
// missing. The user's id and pass token are formatted into it, so the result is specific to the
// logged-on player.
CString CGameFrame::FlashGameAddress(WORD kindId) const
{
    const CString format = CINIFile(CINIFile::GetAppPath() + u"jolvogame.ini")
                               .GetKeyVal(u"System", u"FLASH_GAMEURL", CGlobal::instance().GetWebBaseAddress());
    const tagLobbyUser& user = g_GlobalUnits.GetUserRecord();
    return FormatFlashGameAddress(format, kindId, user.userId, FieldText(user.passToken));
}

// Decides by game type first, then by the kind of click. Web and flash games open on either click;
// for other types a single click shows the rule page, and a double click starts a local game or
// offers the download of a missing client.
void CGameFrame::OnKindClick(CListKind* kind, bool doubleClick)
{
    const tagListKindRecord& record = kind->GetRecord();
    const WORD type = record.typeId;
    if (type == kWebGameType || type == kFlashGameType) {
        const CString address = FlashGameAddress(record.kindId);
        // A double click opens a web game in the plaza's pane whatever its id.
        if (IsPopUpGameKind(record.kindId) && !(doubleClick && type == kWebGameType))
            m_PlazaViewItem.ShowWebPopUp(address);
        else
            OpenWebPage(address, true);
        return;
    }
    if (!doubleClick) {
        CString address;
        address.Format(u"%s/gamerule.aspx?id=%ld", CGlobal::instance().GetWebBaseAddress().GetString(),
                       LONG(record.kindId));
        OpenWebPage(address, true);
        return;
    }
    if (type == kLocalGameType) {
        StartLocalGame(kind);
        return;
    }
    // An installed client needs nothing here: its rooms are opened from the server items.
    if (kind->IsInstalled())
        return;
    const CString name = FieldText(record.kindName);
    // Only the answer 1 requests the download; any other answer leaves everything as it is.
    if (ShowFrameMessage(Question(u"STR64", kNotInstalledQuestion, {name})) == 1)
        OfferDownload(name, record.kindId);
}

void CGameFrame::StartLocalGame(CListKind* kind)
{
    CString folder = CINIFile::GetAppPath();
    if (!folder.IsEmpty())
        folder = folder.Left(folder.GetLength() - 1);
    folder += u"\\LocalGame";
    const CString program = FieldText(kind->GetRecord().processName);
    const CString path = folder + u"\\" + program;
    // The name comes from the server: it may only name a file inside the
    // local-game folder, which is started by its full path.
    if (IsNameInsideProgramFolder(program) && CINIFile::IsFileExist(path)) {
        CString parameters;
        parameters.Format(u"-%s", u"JolvoGame");
        ShellExecute(HandleValue(m_hWnd), u"open", path, parameters, folder, kShowNormal);
        return;
    }
    ShowCommonMessage(GetClientText(u"STR63", u"没有找到调用的应用程序！") + path);
}

// Opens a flash entry as a web page, and starts other entries as programs that are given the
// user's logon data and this window's handle.
void CGameFrame::OnProcessDoubleClick(CListProcess* process)
{
    const tagListProcessRecord& record = process->GetRecord();
    const CString program = FieldText(record.processName);
    if (record.typeId == kFlashGameType) {
        // The program name comes from the server and is encoded as one value.
        CString address;
        address.Format(u"%s/GameItem.aspx?name=%s", CGlobal::instance().GetWebBaseAddress().GetString(),
                       UrlEncodeComponent(program.view()).GetString());
        OpenWebPage(address, true);
        return;
    }
    const tagLobbyUser& user = g_GlobalUnits.GetUserRecord();
    const std::optional<CString> line = BuildGameProcessCommandLine(
        program, user.userId, FieldText(user.account), FieldText(user.passToken), record.kindId,
        HandleValue(m_hWnd));
    STARTUPINFO startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    // An empty line, meaning that no command line could be built, and a failed start both fall
    // through to the download question below.
    if (line && CreateProcess(nullptr, *line, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr, nullptr,
                              &startup, &started)) {
        // Closing the handles does not end the program; it runs on by itself, and the lobby does
        // not wait for it.
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        return;
    }
    const CString name = FieldText(record.entryName);
    if (ShowFrameMessage(Question(u"STR64", kNotInstalledQuestion, {name})) == 1)
        OfferDownload(name, record.kindId);
}

void CGameFrame::OfferDownload(const CString& name, WORD kindId)
{
    g_GlobalAttemper.RequestClientDownload(name, kindId, 1);
}

// Takes a server from the click to a connecting room: logon check, a room that already exists,
// client program and version, leaving the current room, then building and connecting the new one.
// Each refusal before RemoveRoom leaves the current room untouched.
void CGameFrame::OpenRoom(CListServer* server)
{
    if (!server)
        return;
    if (!g_GlobalUnits.IsLoggedOn()) {
        ShowFrameMessage(GetClientText(u"STR4", u"你还没有登陆，请先登陆游戏广场！"));
        return;
    }
    CListKind* kind = server->GetKindItem();
    if (!kind)
        return;
    // The server's own room: still connecting, it is left to connect; open,
    // it is shown again rather than logged on to anew.
    if (m_pRoomViewItem && IsRoomOfServer(*m_pRoomViewItem, server->GetRecord().kindId, server->GetRecord().serverId)) {
        if (!m_bRoomEntering)
            ShowRoomView();
        return;
    }
    const tagListKindRecord& record = kind->GetRecord();
    const CString name = FieldText(record.kindName);
    const CString program = FieldText(record.processName);

    // The client program must be there and at the server's version.
    CWinFileInfo file;
    // The name check stands first, so a name that fails it is never joined to the path or opened.
    if (!IsNameInsideProgramFolder(program) || !file.OpenWinFile(CINIFile::GetAppPath() + program)) {
        if (ShowFrameMessage(Question(u"STR6", kNotInstalledQuestion, {name})) == 1)
            OfferDownload(name, record.kindId);
        return;
    }
    DWORD high = 0;
    DWORD low = 0;
    file.GetFileVersion(high, low);
    // The values behind a named initializer_list live as long as the list itself, so both
    // questions below can use them.
    const std::initializer_list<FormatArg> version = {name, LONG(record.versionMajor), LONG(record.versionMinor),
                                                      LONG(record.versionBuild), LONG(record.versionRevision)};
    // An outdated client ends the attempt whatever the answer. With only a differing revision the
    // player may decline the download and still enter.
    switch (ClientVersionVerdictOf(record, high, low)) {
    case ClientVersionVerdict::Outdated:
        if (ShowFrameMessage(Question(u"STR7",
                                      u"【%s】已经更新为 %ld.%ld.%ld.%ld 版本，你的版本不能继续使用，现在是否下载？",
                                      version)) == 1)
            OfferDownload(name, record.kindId);
        return;
    case ClientVersionVerdict::RevisionDiffers:
        if (ShowFrameMessage(Question(u"STR8", u"【%s】已经更新为 %ld.%ld.%ld.%ld 版本，现在是否下载升级？",
                                      version)) == 1) {
            OfferDownload(name, record.kindId);
            return;
        }
        break;
    case ClientVersionVerdict::Current:
        break;
    }

    // One room at a time: the open one is left first.
    if (m_pRoomViewItem) {
        // A player who declines to leave stays in the current room, and the new server is not
        // opened.
        if (!m_pRoomViewItem->ConfirmLeaveRoom())
            return;
        RemoveRoom();
    }
    // RemoveRoom only parks the room in m_pRetiredRoom, so a room that asks for its own removal is
    // not destroyed in the middle of its call. The frame lets go of it here, before the next one
    // is made.
    m_pRetiredRoom.reset();
    // The room's requests name the room they come from.
    auto self = std::make_shared<const CRoomViewItem*>(nullptr);
    auto room = std::make_shared<CRoomViewItem>(RoomFrameLinks {this, [this, self] { ShowRoomView(*self); },
                                                                [this, self] { RemoveRoom(*self); },
                                                                [this] { ShowRoomOptions(); }});
    *self = room.get();
    // The room is not yet m_pRoomViewItem, so on failure it is closed directly and not through
    // RemoveRoom.
    if (!room->PrepareRoom(server)) {
        room->CloseRoom();
        ShowFrameMessage(GetClientText(u"STR10", u"游戏房间接口创建失败"));
        return;
    }
    // Both members are set before connecting, so that a request the room makes during
    // ConnectRoomServer is matched to it and finds it in the entering state.
    m_pRoomViewItem = room;
    m_bRoomEntering = true;
    if (!room->ConnectRoomServer()) {
        RemoveRoom();
        return;
    }
    // The connection is under way; the room closes the window once its
    // server answers, and the window's cancel gives the room up.
    if (m_pRoomViewItem == room)
        WaitForRoom(room);
}

LRESULT CGameFrame::OnKindInstalled(WPARAM wParam, LPARAM)
{
    g_GlobalUnits.GetServerListManager().RefreshKindInstall(WORD(wParam));
    return 0;
}

// Returns 1 when the server is not in the list and 0 otherwise, even if OpenRoom then refuses to
// enter.
LRESULT CGameFrame::OnOpenServer(WPARAM wParam, LPARAM lParam)
{
    CListServer* server = g_GlobalUnits.GetServerListManager().FindServerItem(WORD(wParam), WORD(lParam));
    if (!server)
        return 1;
    OpenRoom(server);
    return 0;
}
