// What the lobby probes share, the whole lobby as a program of its own that
// a test drives on its X server (LobbyProbeTest.h reads it): its lines to
// the test on the standard output, the places it says ("AT name x y width
// height"), the player's road into a room as the player takes it (the
// account and the password typed into the logon dialog, Enter, by the probe
// or by the test's real keys, the server of the game kind opened once the
// tree holds the servers, the room serving), and the player's seat as the room sees it ("SEAT table chair").
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include "CWinApp.h"
#include "DlgLogon.h"
#include "GameFrame.h"
#include "GamePlazaApp.h"
#include "ListItems.h"
#include "LogonForm.h"
#include "PlazaViewItem.h"
#include "RoomViewItem.h"
#include "ServerItemView.h"
#include "UserItem.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowTesting.h"

namespace lobby_probe {

inline void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// "AT name x y width height": where `rect` of `window` lies on the screen.
inline void SayAt(const std::string& name, CWnd& window, CRect rect)
{
    window.ClientToScreen(&rect);
    Say("AT " + name + " " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
        + std::to_string(rect.Width()) + " " + std::to_string(rect.Height()));
}

inline void SayPoint(const std::string& name, CWnd& window, CPoint point)
{
    SayAt(name, window, CRect(point.x, point.y, point.x + 1, point.y + 1));
}

// The test's lines on the probe's standard input, each whole line to
// `command` as it arrives on the event loop. At the input's end `ending`
// runs (the probes close the open room there, so that the game client it
// started does not outlive the lobby) and the probe ends.
class ProbeInput {
public:
    ProbeInput(std::function<void(const std::string&)> command, std::function<void()> ending)
        : m_command(std::move(command)), m_ending(std::move(ending))
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { Read(); });
    }

private:
    void Read()
    {
        char buffer[512];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer) - 1);
        if (got <= 0) {
            m_notifier.setEnabled(false);
            if (m_ending)
                m_ending();
            ExitProgram(0);
            return;
        }
        m_pending.append(buffer, size_t(got));
        for (size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            const std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            m_command(line);
        }
    }

    std::function<void(const std::string&)> m_command;
    std::function<void()> m_ending;
    QSocketNotifier m_notifier {STDIN_FILENO, QSocketNotifier::Read};
    std::string m_pending;
};

// The account and the password typed into the logon dialog as the player
// types them, then Enter; false while the dialog is not shown yet.
inline bool TypeLogon(CGameFrame& lobby)
{
    CDlgLogon& logon = lobby.GetPlazaPage().GetLogonDialog();
    if (!logon.GetSafeHwnd() || !logon.IsWindowVisible())
        return false;
    logon.GetDlgItem(kAccountBoxId)->SetWindowText(u"");
    logon.GetDlgItem(kAccountBoxId)->SetFocus();
    WindowTesting::InjectText(u"demo");
    logon.GetDlgItem(int(kLogonPasswordEdit))->SetWindowText(u"");
    logon.GetDlgItem(int(kLogonPasswordEdit))->SetFocus();
    WindowTesting::InjectText(u"demo1234");
    WindowTesting::InjectKey(VK_RETURN);
    return true;
}

// "AT server-<kind>-<server> ...": where each server of a shown tree lies,
// every branch opened first, as the player has opened the games' branches
// before.
inline void SayServerPlaces(CServerItemView& tree)
{
    if (!tree.IsWindowVisible())
        return;
    std::vector<std::pair<HTREEITEM, CListServer*>> servers;
    std::vector<HTREEITEM> pending {tree.GetRootItem()};
    while (!pending.empty()) {
        HTREEITEM node = pending.back();
        pending.pop_back();
        for (; node; node = tree.GetNextSiblingItem(node)) {
            auto* item = reinterpret_cast<CListItem*>(tree.GetItemData(node));
            if (item != nullptr && item->GetItemKind() == ListItem_Server)
                servers.push_back({node, static_cast<CListServer*>(item)});
            if (HTREEITEM child = tree.GetChildItem(node))
                pending.push_back(child);
        }
    }
    for (const auto& [node, server] : servers)
        tree.EnsureVisible(node);
    tree.UpdateWindow();
    for (const auto& [node, server] : servers) {
        const tagListServerRecord& record = server->GetRecord();
        CRect rect;
        if (tree.GetItemRect(node, &rect, TRUE))
            SayAt("server-" + std::to_string(record.kindId) + "-" + std::to_string(record.serverId), tree, rect);
    }
}

// A probe's main: the lobby program's own start (LobbyMain.cpp), with the
// probe's `Script` made on the application object before it runs.
template <typename Script> int RunLobbyProbe(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    CGamePlazaApp application;
    Script script(application);
    return AfxWinMain(argc, argv);
}

// Who types the logon on the road into the room: the probe itself, or the
// test with real keys on its X server (the probe then says "LOGON" once the
// dialog shows, and goes on when the player is logged on).
enum class LogonTypedBy { Probe, Test };

class RoadIntoRoom {
public:
    // `serving` runs once when the room first serves.
    RoadIntoRoom(CGamePlazaApp& application, WORD kind, std::function<void(CGameFrame&)> serving = nullptr,
                 LogonTypedBy logon = LogonTypedBy::Probe)
        : m_application(application), m_kind(kind), m_serving(std::move(serving)), m_logon(logon)
    {
    }

    CGameFrame* Frame() { return dynamic_cast<CGameFrame*>(m_application.m_pMainWnd); }
    CRoomViewItem* Room() { return Frame() ? dynamic_cast<CRoomViewItem*>(Frame()->GetViewWindow()) : nullptr; }

    // One step on the road, on every tick of the probe's 50 ms timer:
    // whether the room has served for a second, so that what it shows has
    // settled.
    bool Step()
    {
        CGameFrame* lobby = Frame();
        if (lobby == nullptr)
            return false;
        switch (m_stage) {
        case Stage::kLogon:
            if (m_logon == LogonTypedBy::Probe ? TypeLogon(*lobby) : LogonShown(*lobby)) {
                if (m_logon == LogonTypedBy::Test)
                    Say("LOGON");
                m_stage = Stage::kServers;
            }
            return false;
        case Stage::kServers:
            if (!lobby->GetPlazaPage().IsLoggedOn() || lobby->GetServerTree().GetCount() == 0)
                return false;
            lobby->SendMessage(kFrameOpenServer, m_kind, 1);
            m_stage = Stage::kRoom;
            return false;
        case Stage::kRoom:
            if (!Room() || Room()->Session().GetState() != ROOM_SERVING)
                return false;
            if (m_serving)
                m_serving(*lobby);
            m_stage = Stage::kSettling;
            m_wait = 20;
            return false;
        case Stage::kSettling:
            if (--m_wait > 0)
                return false;
            m_stage = Stage::kServing;
            return true;
        default: return true;
        }
    }

    // The player's record in the open room, null while there is none.
    const tagUserData* Own()
    {
        CRoomViewItem* view = Room();
        IUserItem* own = view ? view->Session().GetOwnUser() : nullptr;
        return own ? own->GetRecord() : nullptr;
    }
    // Says "SEAT table chair" when the player's seat is not the one it said
    // last.
    void SaySeat(const tagUserData& own)
    {
        if (own.wTableID == m_table && own.wChairID == m_chair)
            return;
        m_table = own.wTableID;
        m_chair = own.wChairID;
        Say("SEAT " + std::to_string(m_table) + " " + std::to_string(m_chair));
    }

private:
    enum class Stage { kLogon, kServers, kRoom, kSettling, kServing };

    static bool LogonShown(CGameFrame& lobby)
    {
        CDlgLogon& logon = lobby.GetPlazaPage().GetLogonDialog();
        return logon.GetSafeHwnd() && logon.IsWindowVisible();
    }

    CGamePlazaApp& m_application;
    WORD m_kind;
    std::function<void(CGameFrame&)> m_serving;
    LogonTypedBy m_logon;
    Stage m_stage = Stage::kLogon;
    int m_wait = 0;
    WORD m_table = 0xFFFF;
    WORD m_chair = 0xFFFF;
};

} // namespace lobby_probe
