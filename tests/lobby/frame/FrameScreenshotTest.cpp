// The frame as the player sees it after a logon: the plaza page, a server
// tree with a few games and the player's information block. Run by hand
// (--gtest_also_run_disabled_tests) with JV_SCREENSHOT_DIR set to save the
// picture as frame.png (the logged-on frame of a filled list, without the
// lobby's global units; docs/screenshots/frame-with-tree.png comes from a
// real logon instead).
#include <cstdlib>
#include <string>

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "StandardControls.h"
#include "WindowApi.h"

#include "GameFrame.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "ServerListRecords.h"
#include "WindowTestSupport.h"

namespace {

// N is deduced from the array, so text longer than the field is cut to N - 1 characters. No
// terminator is written: the field must already hold zeros after the copied part.
template <size_t N>
void CopyText(WCHAR (&field)[N], std::u16string_view text)
{
    text.copy(field, N - 1);
}

// Goes from parents to children: kinds name their type by id and rooms name their kind, so each id
// is in the model before a record refers to it.
void FillServerList(CServerListManager& model)
{
    tagListTypeRecord types[2];
    types[0].typeId = 1;
    CopyText(types[0].typeName, u"棋牌游戏");
    types[1].typeId = 2;
    CopyText(types[1].typeName, u"休闲游戏");
    model.InsertTypes(types, 2);

    const struct {
        WORD type;
        WORD kind;
        const char16_t* name;
        const char16_t* program;
    } kinds[] = {{1, 20025, u"百人牛牛", u"torvane10.exe"},
                 {1, 20030, u"梭哈", u"studpoker.exe"},
                 {2, 20046, u"二人麻将", u"duotiles12.exe"}};
    // Runs on across the kinds, so room ids stay unique: 20025 gets 1 and 2, 20030 gets 3 and 4,
    // 20046 gets 5 and 6.
    WORD serverId = 1;
    for (const auto& k : kinds) {
        tagListKindRecord kind;
        kind.typeId = k.type;
        kind.kindId = k.kind;
        kind.onlineCount = 120;
        CopyText(kind.kindName, k.name);
        CopyText(kind.processName, k.program);
        model.InsertKinds(&kind, 1);
        for (const char16_t* room : {u"新手场", u"高级场"}) {
            tagListServerRecord server;
            server.kindId = k.kind;
            server.serverId = serverId++;
            server.serverPort = 9000;
            server.onlineCount = 60;
            CopyText(server.serverName, room);
            model.InsertServers(&server, 1);
        }
    }
    // Opens the levels from the root down; the loop bounds match the two types and three kinds
    // inserted above.
    model.ExpandItem(model.GetInsideItem(0));
    for (int i = 0; i < 2; ++i)
        model.ExpandItem(model.GetTypeItem(i));
    for (int i = 0; i < 3; ++i)
        model.ExpandItem(model.GetKindItem(i));
    // Agrees with the records: three kinds of 120 players, each the sum of two rooms of 60.
    model.UpdateTotalOnline(360);
}

TEST(FrameScreenshotTest, DISABLED_FrameWithPlazaPageAndServerTree)
{
    // The plaza page's dialog templates use these controls, so they are registered before the
    // frame is created.
    RegisterStandardControls();
    tagLobbyUser& user = g_GlobalUnits.GetUserRecord();
    user.userId = 70001;
    user.gameId = 123456;
    user.gameCoins = 88000;
    user.charmValue = 12;
    CopyText(user.account, u"demo");

    auto* frame = new CGameFrame;
    ASSERT_TRUE(frame->CreateEx(0, u"JolvoGamePlaza", u"", WS_CLIPSIBLINGS | WS_MINIMIZEBOX, CRect(0, 0, 0, 0),
                                nullptr, 0));
    // Kept apart from the pointer because the frame deletes itself with its window; the handle can
    // still be tested afterwards.
    const HWND handle = frame->GetSafeHwnd();
    // The plaza page opens this dialog on starting, and it has no place in a logged-on picture.
    frame->GetPlazaPage().GetLogonDialog().DestroyLogonWindow();
    FillServerList(g_GlobalUnits.GetServerListManager());
    // The frame starts maximised, so this command restores it.
    frame->SendMessage(WM_COMMAND, FrameId::kMaximise);
    frame->SetWindowPos(static_cast<HWND>(nullptr), 0, 0, kFrameRestoredWidth, kFrameRestoredHeight, SWP_NOZORDER);
    // Lets queued layout and paint work finish before the capture.
    WindowTesting::ProcessPendingMessages();

    const QImage shown = WindowTesting::CaptureWindow(*frame);
    EXPECT_EQ(shown.size(), QSize(kFrameRestoredWidth, kFrameRestoredHeight));
    // Without the variable the size check above still runs and nothing is saved.
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shown.save(QString::fromStdString(std::string(folder) + "/frame.png")));
    }

    if (IsWindow(handle))
        frame->DestroyWindow();
    // The record is global, so the demo player would otherwise remain for later tests in the same
    // process.
    g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
}

}
