// The main frame as a window: where it places its children, what it paints
// for a logged-on player and for nobody, the copy-id button, the boss key,
// the colour scheme and closing the lobby.
#include <algorithm>
#include <functional>
#include <thread>
#include <fstream>
#include <filesystem>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "CDialog.h"
#include "FilePaths.h"
#include "RegKey.h"
#include "StandardControls.h"
#include "VirtualKeys.h"
#include "WindowApi.h"
#include "WindowWidget.h"

#include "Global.h"
#include "IniFile.h"

#include "ColorSet.h"
#include "DlgSwitchAccount.h"
#include "DlgWebCtrl.h"
#include "FrameToolbarRules.h"
#include "GameFrame.h"
#include "GlobalUnits.h"
#include "Html.h"
#include "ListItems.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "WaitUntil.h"
#include "WindowTestSupport.h"

namespace {

// The dialog templates of the plaza page and its logon dialog are made of
// the standard controls, which the lobby registers at start.
class StandardControlsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { RegisterStandardControls(); }
};
const auto* const g_controls = ::testing::AddGlobalTestEnvironment(new StandardControlsEnvironment);

constexpr UINT kRunStep = WM_APP + 31;

// A hidden window whose posted message runs a step from inside whatever
// loop handles it, such as a modal dialog's.
class StepRunner : public CWnd {
public:
    std::function<void()> step;

    StepRunner() { CreateEx(0, u"JvFrameStepRunner", u"", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0); }
    ~StepRunner() override { DestroyWindow(); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kRunStep) {
            if (step)
                step();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

QImage SkinPicture(const CString& path)
{
    return QImage(QString::fromUtf16(path.GetString())).convertToFormat(QImage::Format_ARGB32);
}

// Runs `action` and answers every skinned message box it opens with
// `answer`; the texts shown, in order. The step looks for a box on a
// bounded number of rounds of whichever loop runs, so a box that opens
// after the last one closed is answered too.
std::vector<std::u16string> AnsweringBoxes(INT_PTR answer, const std::function<void()>& action)
{
    StepRunner runner;
    std::vector<std::u16string> shown;
    std::vector<HWND> answered;
    int roundsLeft = 50;
    runner.step = [&] {
        auto* box = dynamic_cast<CMessagedlg*>(CWnd::FromHandlePermanent(GetActiveWindow()));
        if (box && std::find(answered.begin(), answered.end(), box->GetSafeHwnd()) == answered.end()) {
            answered.push_back(box->GetSafeHwnd());
            shown.emplace_back(box->GetText().view());
            box->EndDialog(int(answer));
        }
        if (--roundsLeft > 0)
            runner.PostMessage(kRunStep);
    };
    runner.PostMessage(kRunStep);
    action();
    WindowTesting::ProcessPendingMessages();
    return shown;
}

// A program of the test's folder that writes its arguments, one a line,
// and then its current folder into `record`.
void WriteRecordingProgram(const std::filesystem::path& program, const std::filesystem::path& record)
{
    std::filesystem::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > "
                           << record.string() << ".part && mv " << record.string() << ".part " << record.string()
                           << "\n";
    chmod(program.c_str(), 0700);
}

// What the recording program wrote, once it has run (it is started, not
// waited for); empty when it did not run within a few seconds.
std::vector<std::string> RecordedLines(const std::filesystem::path& record)
{
    test_wait::WaitUntil([&] { return std::filesystem::exists(record); }, 5000, 10);
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class GameFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        m_frame = new CGameFrame;
        ASSERT_TRUE(m_frame->CreateEx(0, u"JolvoGamePlaza", u"", WS_CLIPSIBLINGS | WS_MINIMIZEBOX, CRect(0, 0, 0, 0),
                                      nullptr, 0));
        m_handle = m_frame->GetSafeHwnd();
        // The plaza page opens the logon dialog when it starts; the frame's
        // own windows are what is looked at here.
        m_frame->GetPlazaPage().GetLogonDialog().DestroyLogonWindow();
        WindowTesting::ProcessPendingMessages();
    }

    void TearDown() override
    {
        // The frame deletes itself with its window.
        if (IsWindow(m_handle))
            m_frame->DestroyWindow();
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        WindowTesting::ProcessPendingMessages();
    }

    CRect PlaceOf(CWnd& child) const
    {
        CRect rect;
        child.GetWindowRect(&rect);
        m_frame->ScreenToClient(&rect);
        return rect;
    }

    CRect PlaceOf(UINT id) const
    {
        CWnd* child = m_frame->GetDlgItem(int(id));
        EXPECT_NE(child, nullptr) << id;
        return child ? PlaceOf(*child) : CRect();
    }

    CSize ClientSize() const
    {
        CRect client;
        m_frame->GetClientRect(&client);
        return CSize(client.Width(), client.Height());
    }

    void LogOn()
    {
        tagLobbyUser& user = g_GlobalUnits.GetUserRecord();
        user.userId = 70001;
        user.gameId = 123456;
        user.gameCoins = 5000;
        std::char_traits<char16_t>::copy(user.account, u"player7", 8);
    }

    CGameFrame* m_frame = nullptr;
    HWND m_handle = nullptr;
};

TEST_F(GameFrameTest, PlacesItsChildrenForEachSize)
{
    ASSERT_TRUE(m_frame->IsMaximised());
    const struct {
        const char* name;
        UINT command;   // 0: as created
        bool maximised;
    } cases[] = {
        {"maximised", 0, true},
        {"restored", FrameId::kMaximise, false},
        {"maximised again", FrameId::kMaximise, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command)
            m_frame->SendMessage(WM_COMMAND, c.command);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(m_frame->IsMaximised(), c.maximised);
        EXPECT_EQ(m_frame->IsZoomed() != FALSE, c.maximised) << "the window manager was not told";
        const CSize size = ClientSize();
        if (!c.maximised) {
            EXPECT_EQ(size.cx, kFrameRestoredWidth);
            EXPECT_EQ(size.cy, kFrameRestoredHeight);
        }
        // Placed first at a quarter of the maximised width, the splitter
        // stays where it is while that lies within a quarter and a half.
        const CRect splitter = PlaceOf(FrameId::kSplitter);
        EXPECT_EQ(splitter.left, 1280 / 4);
        EXPECT_GE(splitter.left, size.cx / 4);
        EXPECT_LE(splitter.right, size.cx / 2);
        EXPECT_EQ(splitter.top, 95);
        EXPECT_EQ(splitter.bottom, size.cy - 1);
        const CRect tree = PlaceOf(FrameId::kServerTree);
        EXPECT_EQ(tree.left, 7);
        EXPECT_EQ(tree.top, 230);
        EXPECT_EQ(tree.right, splitter.left);
        EXPECT_EQ(tree.bottom, size.cy - 2);
        const CRect hall = PlaceOf(FrameId::kHallButton);
        EXPECT_EQ(hall.left, splitter.right + 5);
        EXPECT_EQ(hall.top, 95);
        const CRect view = PlaceOf(m_frame->GetPlazaPage());
        EXPECT_EQ(view.left, splitter.right);
        EXPECT_EQ(view.top, 95 + hall.Height());
        EXPECT_EQ(view.right, size.cx - 5);
        EXPECT_EQ(view.bottom, size.cy - 1);
        const CRect close = PlaceOf(FrameId::kClose);
        EXPECT_EQ(close.right, size.cx - 8);
        EXPECT_EQ(close.top, 5);
    }
}

TEST_F(GameFrameTest, SplitterButtonFoldsAndOpensThePanel)
{
    CSkinButton& button = m_frame->GetSplitter().CentreButton();
    ASSERT_TRUE(button.IsWindowVisible());
    const auto clickButton = [&button] {
        CRect rect;
        button.GetClientRect(&rect);
        WindowTesting::Click(button, POINT{rect.Width() / 2, rect.Height() / 2});
    };
    clickButton();
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(m_frame->IsListPanelHidden());
    EXPECT_EQ(PlaceOf(FrameId::kSplitter).left, 0);
    EXPECT_EQ(PlaceOf(m_frame->GetPlazaPage()).left, PlaceOf(FrameId::kSplitter).right);
    for (UINT id : {FrameId::kServerTree, FrameId::kServerListTab, FrameId::kCompanionListTab, FrameId::kCopyId})
        EXPECT_FALSE(m_frame->GetDlgItem(int(id))->IsWindowVisible()) << id;

    clickButton();
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(m_frame->IsListPanelHidden());
    EXPECT_EQ(PlaceOf(FrameId::kSplitter).left, ClientSize().cx / 4);
    for (UINT id : {FrameId::kServerTree, FrameId::kServerListTab, FrameId::kCompanionListTab, FrameId::kCopyId})
        EXPECT_TRUE(m_frame->GetDlgItem(int(id))->IsWindowVisible()) << id;

    // The companion tab swaps the lists.
    m_frame->SendMessage(WM_COMMAND, FrameId::kCompanionListTab);
    EXPECT_EQ(m_frame->GetSelectedList(), FrameId::kCompanionListTab);
    EXPECT_FALSE(m_frame->GetServerTree().IsWindowVisible());
    EXPECT_TRUE(m_frame->GetCompanionList().IsWindowVisible());
}

TEST_F(GameFrameTest, RestoredFrameResizesFromItsBorderOnly)
{
    CRect window;
    m_frame->GetWindowRect(&window);
    const POINT leftEdge{window.left + 2, window.top + 400};
    // Maximised, every point gets the default answer.
    EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(leftEdge.x, leftEdge.y)), HTCLIENT);

    m_frame->SendMessage(WM_COMMAND, FrameId::kMaximise);
    m_frame->GetWindowRect(&window);
    const struct {
        POINT at;
        LRESULT answer;
    } cases[] = {
        {{window.left + 2, window.top + 2}, HTTOPLEFT},
        {{window.left + 2, window.top + 400}, HTLEFT},
        {{window.right - 2, window.bottom - 2}, HTBOTTOMRIGHT},
        {{window.left + 400, window.top + 2}, HTTOP},
        {{window.left + 400, window.top + 400}, HTCLIENT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)), c.answer)
            << c.at.x - window.left << "," << c.at.y - window.top;

    MINMAXINFO limits{};
    m_frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, kFrameRestoredWidth);
    EXPECT_EQ(limits.ptMinTrackSize.y, kFrameRestoredHeight);
}

TEST_F(GameFrameTest, DrawsTheFaceOnlyForALoggedOnPlayer)
{
    // The skin of this test's folder draws the face from the PNG pictures;
    // the face lies over the panel head.
    const QImage head = SkinPicture(CGlobal::instance().GetGameSkinPath(u"Hall") + u"GMLIST/hallmyself.bmp");
    const QImage face = SkinPicture(CGlobal::instance().GetUserPath(u"Images/Room/Logo/") + u"boy2.png");
    ASSERT_FALSE(head.isNull());
    ASSERT_FALSE(face.isNull());
    const POINT faceCentre{31 + face.width() / 2, 125 + face.height() / 2};
    ASSERT_EQ(qAlpha(face.pixel(face.width() / 2, face.height() / 2)), 255);

    m_frame->Invalidate();
    WindowTesting::ProcessPendingMessages();
    QImage shown = WindowTesting::CaptureWindow(*m_frame);
    EXPECT_EQ(ColourOf(shown.pixel(faceCentre.x, faceCentre.y)),
              ColourOf(head.pixel(faceCentre.x - 7, faceCentre.y - 95)));

    LogOn();
    m_frame->Invalidate();
    WindowTesting::ProcessPendingMessages();
    shown = WindowTesting::CaptureWindow(*m_frame);
    EXPECT_EQ(ColourOf(shown.pixel(faceCentre.x, faceCentre.y)),
              ColourOf(face.pixel(face.width() / 2, face.height() / 2)));
}

TEST_F(GameFrameTest, CopyIdWhileNotLoggedOnLeavesTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    m_frame->SendMessage(WM_COMMAND, FrameId::kCopyId);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
}

TEST_F(GameFrameTest, BossKeyHidesAndShowsTheFrame)
{
    ASSERT_TRUE(m_frame->IsWindowVisible());
    m_frame->SendMessage(WM_HOTKEY, kBossHotKeyId + 1);
    EXPECT_TRUE(m_frame->IsWindowVisible());
    m_frame->SendMessage(WM_HOTKEY, kBossHotKeyId);
    EXPECT_FALSE(m_frame->IsWindowVisible());
    m_frame->SendMessage(WM_HOTKEY, kBossHotKeyId);
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_FALSE(m_frame->IsIconic());
}

TEST_F(GameFrameTest, ColourChangeIsStoredAndRetintsACopy)
{
    const QImage before = WindowTesting::CaptureWindow(*m_frame);
    m_frame->SendMessage(kColorSetChanged, 0, PackColorSetValue(30, 60, 91));
    EXPECT_EQ(m_frame->GetColourValue(), 91060030);
    CRegKey key;
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, kColorSetRegistryKey), ERROR_SUCCESS);
    const struct {
        const WCHAR* name;
        const WCHAR* text;
    } stored[] = {{u"IntC", u"30"}, {u"IntS", u"60"}, {u"IntB", u"90"}};
    for (const auto& s : stored) {
        CString text;
        ASSERT_EQ(key.QueryStringValue(s.name, text), ERROR_SUCCESS);
        EXPECT_EQ(text.view(), std::u16string_view(s.text));
    }

    // The re-tint timer's turn, without waiting for it.
    m_frame->SendMessage(WM_TIMER, kRetintTimer);
    WindowTesting::ProcessPendingMessages();
    const QRgb tinted = WindowTesting::CaptureWindow(*m_frame).pixel(260, 92);
    EXPECT_NE(tinted, before.pixel(260, 92));

    // The same value again tints the source pictures, not the tinted copy.
    m_frame->SendMessage(kColorSetChanged, 0, PackColorSetValue(30, 60, 91));
    m_frame->SendMessage(WM_TIMER, kRetintTimer);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::CaptureWindow(*m_frame).pixel(260, 92), tinted);
}

// Closing the lobby with a player logged on asks the switch-account choice
// first; going back keeps the frame and leaving destroys it.
TEST_F(GameFrameTest, ClosingWhileLoggedOnAsksWhatToDo)
{
    const struct {
        const char* name;
        INT_PTR choice;
        bool frameStays;
    } cases[] = {
        {"back to the lobby", kBackToLobbyResult, true},
        {"leave the lobby", kExitLobbyResult, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogOn();
        StepRunner runner;
        bool asked = false;
        runner.step = [&] {
            auto* dialog = dynamic_cast<CDlgSwitchAccount*>(CWnd::FromHandlePermanent(GetActiveWindow()));
            asked = dialog != nullptr;
            if (dialog)
                dialog->EndDialog(int(c.choice));
        };
        runner.PostMessage(kRunStep);
        m_frame->SendMessage(WM_CLOSE);
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(asked);
        EXPECT_EQ(bool(IsWindow(m_handle)), c.frameStays);
    }
}

// Opening a server: refused with a message while nobody is logged on, an
// offer to download while the game's client program is missing or not at
// the server's version, and, past those checks, the report that the room
// cannot be made. Every question is answered with no.
TEST_F(GameFrameTest, OpeningAServerChecksTheLogonAndTheClientProgram)
{
    const struct {
        const char* name;
        bool loggedOn;
        const char16_t* program;
        BYTE revision;
        std::vector<std::u16string> messages;
    } cases[] = {
        {"nobody logged on", false, u"lobby_frame_test", 0, {u"你还没有登陆，请先登陆游戏广场！"}},
        {"client missing", true, u"missing_client", 0, {u"【百人牛牛】还没有安装，现在是否下载？"}},
        {"client outside the folder", true, u"../frame/lobby_frame_test", 0,
         {u"【百人牛牛】还没有安装，现在是否下载？"}},
        {"revision differs, old client kept", true, u"lobby_frame_test", 1,
         {u"【百人牛牛】已经更新为 1.0.0.1 版本，现在是否下载升级？", u"游戏房间接口创建失败"}},
        {"client current", true, u"lobby_frame_test", 0, {u"游戏房间接口创建失败"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_GlobalUnits.GetUserRecord() = tagLobbyUser{};
        if (c.loggedOn)
            LogOn();
        tagListKindRecord kindRecord;
        kindRecord.typeId = 1;
        kindRecord.kindId = 20025;
        kindRecord.versionMajor = 1;
        kindRecord.versionRevision = c.revision;
        std::u16string_view(u"百人牛牛").copy(kindRecord.kindName, 31);
        std::u16string_view(c.program).copy(kindRecord.processName, 31);
        CListKind kind(nullptr, kindRecord, true);
        tagListServerRecord serverRecord;
        serverRecord.kindId = 20025;
        serverRecord.serverId = 7;
        CListServer server(&kind, &kind, serverRecord);

        StepRunner runner;
        std::vector<std::u16string> shown;
        std::vector<HWND> answered;
        // The step looks for a box on a bounded number of rounds of
        // whichever loop runs, so a box that opens after the last one
        // closed is answered too.
        int roundsLeft = 50;
        runner.step = [&] {
            auto* box = dynamic_cast<CMessagedlg*>(CWnd::FromHandlePermanent(GetActiveWindow()));
            if (box && std::find(answered.begin(), answered.end(), box->GetSafeHwnd()) == answered.end()) {
                answered.push_back(box->GetSafeHwnd());
                shown.emplace_back(box->GetText().view());
                box->EndDialog(IDCANCEL);
            }
            if (--roundsLeft > 0)
                runner.PostMessage(kRunStep);
        };
        runner.PostMessage(kRunStep);
        m_frame->OnTreeLeftDBClick(&server, nullptr, nullptr);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(shown, c.messages);
    }
}

// The frame's hidden buttons (spare, options, room) stay hidden on the
// screen, where they would stand as blank boxes over the logo, beside the
// hall tab and beside the switch-account button.
TEST_F(GameFrameTest, HiddenButtonsDoNotShowOnTheScreen)
{
    const auto shownOnTheScreen = [](HWND window) {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* own = dynamic_cast<WindowWidget*>(widget); own && own->Window() == window)
                return own->isVisible();
        }
        return false;
    };
    for (const UINT id : {FrameId::kSpare, FrameId::kOptions, FrameId::kRoomButton}) {
        CWnd* button = m_frame->GetDlgItem(int(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->IsWindowVisible()) << id;
        EXPECT_FALSE(shownOnTheScreen(button->GetSafeHwnd())) << id;
    }
    EXPECT_TRUE(shownOnTheScreen(m_frame->GetDlgItem(int(FrameId::kSwitchAccount))->GetSafeHwnd()));
}

// The tree's clicks on the frame: single and double clicks on kinds of each
// type and on process entries, and where the page they open goes, the web
// pane of the plaza page or its pop-up. Texts from the server are encoded
// where they join an address.
TEST_F(GameFrameTest, TreeClicksOpenTheirPagesInThePaneOrThePopUp)
{
    LogOn();
    const CString base = CGlobal::instance().GetWebBaseAddress();
    enum class Where { Pane, PopUp };
    const struct {
        const char* name;
        BYTE itemKind;       // ListItem_Kind or ListItem_Process
        WORD typeId;
        WORD kindId;
        const char16_t* program;
        bool doubleClick;
        Where where;
        CString address;
    } cases[] = {
        {"rule page of a card game", ListItem_Kind, 1, 20025, u"torvane10.exe", false, Where::Pane,
         base + u"/gamerule.aspx?id=20025"},
        {"flash game 60000 in the pane", ListItem_Kind, 8, 60000, u"", false, Where::Pane, base},
        {"flash game 60001 in the pop-up", ListItem_Kind, 8, 60001, u"", false, Where::PopUp, base},
        {"flash game 60009 double in the pop-up", ListItem_Kind, 8, 60009, u"", true, Where::PopUp, base},
        {"flash game 60010 in the pane", ListItem_Kind, 8, 60010, u"", true, Where::Pane, base},
        {"web game 60005 in the pop-up", ListItem_Kind, 7, 60005, u"", false, Where::PopUp, base},
        {"web game 60005 double in the pane", ListItem_Kind, 7, 60005, u"", true, Where::Pane, base},
        {"item page of a process entry, name encoded", ListItem_Process, 8, 30001, u"a b&c=d.swf", true,
         Where::Pane, base + u"/GameItem.aspx?name=a%20b%26c%3Dd.swf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHtml& popUp = m_frame->GetPlazaPage().GetWebPopUp();
        if (popUp.GetSafeHwnd())
            popUp.ShowWindow(SW_HIDE);
        m_frame->GetPlazaPage().GetWebView().Navigate(u"");
        std::unique_ptr<CListItem> item;
        if (c.itemKind == ListItem_Kind) {
            tagListKindRecord record;
            record.typeId = c.typeId;
            record.kindId = c.kindId;
            std::u16string_view(c.program).copy(record.processName, 31);
            item = std::make_unique<CListKind>(nullptr, record, true);
        } else {
            tagListProcessRecord record;
            record.typeId = c.typeId;
            record.kindId = c.kindId;
            std::u16string_view(c.program).copy(record.processName, 31);
            item = std::make_unique<CListProcess>(nullptr, record, true);
        }
        if (c.doubleClick)
            m_frame->OnTreeLeftDBClick(item.get(), nullptr, nullptr);
        else
            m_frame->OnTreeLeftClick(item.get(), nullptr, nullptr);
        WindowTesting::ProcessPendingMessages();
        if (c.where == Where::Pane) {
            EXPECT_EQ(m_frame->GetPlazaPage().GetWebView().GetAddress(), c.address);
            EXPECT_FALSE(popUp.GetSafeHwnd() && popUp.IsWindowVisible());
        } else {
            ASSERT_NE(popUp.GetBrowser(), nullptr);
            EXPECT_TRUE(popUp.IsWindowVisible());
            EXPECT_EQ(popUp.GetBrowser()->GetAddress(), c.address);
            EXPECT_TRUE(m_frame->GetPlazaPage().GetWebView().GetAddress().IsEmpty());
        }
    }
}

// The information block with the shipped skin's layout: the charm line
// stands clear above the server tree, and a long coin count stays on the
// dark block of the panel head.
TEST_F(GameFrameTest, InformationBlockStaysOnItsPanelAboveTheTree)
{
    const CINIFile shipped(CString::FromUtf8(JV_SOURCE_DIR "/data/hall/Images/skin.ini"));
    CINIFile skin(CINIFile::GetAppPath() + u"Images\\skin.ini");
    ASSERT_TRUE(skin.SetKeyValString(u"HALL", u"TOPHEIGHT", shipped.GetKeyVal(u"HALL", u"TOPHEIGHT", u"60")));
    LogOn();
    g_GlobalUnits.GetUserRecord().gameCoins = 123456789;
    g_GlobalUnits.GetUserRecord().charmValue = 12;
    m_frame->RectifyToClient();
    m_frame->Invalidate();
    WindowTesting::ProcessPendingMessages();
    const QImage shown = WindowTesting::CaptureWindow(*m_frame);
    const int treeTop = PlaceOf(FrameId::kServerTree).top;
    const int panelRight = PlaceOf(FrameId::kSplitter).left;
    skin.SetKeyValString(u"HALL", u"TOPHEIGHT", u"60");

    const auto isText = [](QRgb pixel) { return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245; };
    // The charm line from y 219: its lowest pixel is above the tree, with a
    // clear row between them.
    int lowest = -1;
    for (int y = 215; y < treeTop; ++y)
        for (int x = 165; x < panelRight; ++x)
            if (isText(shown.pixel(x, y)))
                lowest = y;
    ASSERT_GE(lowest, 219) << "no charm line drawn";
    EXPECT_LT(lowest, treeTop - 1) << "the charm line runs into the tree at " << treeTop;

    // The coin line from y 191: its rightmost pixel lies on the dark block.
    int rightmost = -1;
    for (int y = 189; y < 207; ++y)
        for (int x = 165; x < panelRight; ++x)
            if (isText(shown.pixel(x, y)))
                rightmost = std::max(rightmost, x);
    ASSERT_GT(rightmost, 200) << "no coin line drawn";
    const QImage head = SkinPicture(CGlobal::instance().GetGameSkinPath(u"Hall") + u"GMLIST/hallmyself.bmp");
    const int row = 205 - 95;
    const int past = rightmost + 2 - 7;
    ASSERT_LT(past, head.width()) << "the coins run past the panel head";
    EXPECT_EQ(head.pixel(past, row), head.pixel(200, row)) << "the coins run past the dark block";
}

// The double clicks that start programs: a local game from the LocalGame
// folder with its parameter, the missing local game's message with the path
// looked for, the offer to download a game that is not installed, and a
// game-process entry started with its command line (a recording stand-in
// of the test's folder), or offered for download when it cannot start.
TEST_F(GameFrameTest, DoubleClicksStartLocalGamesAndGameProcesses)
{
    LogOn();
    std::char_traits<char16_t>::copy(g_GlobalUnits.GetUserRecord().passToken, u"tok3n", 6);
    const std::filesystem::path folder(NativePath(CINIFile::GetAppPath().view()));
    const std::filesystem::path record = folder / "started.txt";
    WriteRecordingProgram(folder / "LocalGame" / "solo_game", record);
    WriteRecordingProgram(folder / "proc_game", record);
    CString appFolder = CINIFile::GetAppPath();
    appFolder = appFolder.Left(appFolder.GetLength() - 1);
    const std::string frameHandle = std::to_string(HandleValue(m_frame->GetSafeHwnd()));

    const struct {
        const char* name;
        BYTE itemKind;
        WORD typeId;
        const char16_t* program;
        bool installed;
        std::vector<std::u16string> messages;
        std::vector<std::string> started;   // arguments, then the folder
    } cases[] = {
        {"local game", ListItem_Kind, 6, u"solo_game", true, {},
         {"-JolvoGame", (folder / "LocalGame").string()}},
        {"missing local game", ListItem_Kind, 6, u"gone_game", true,
         {u"没有找到调用的应用程序！" + std::u16string(appFolder.view()) + u"\\LocalGame\\gone_game"}, {}},
        {"card game not installed", ListItem_Kind, 1, u"gone_game", false, {u"【棋牌】还没有安装，现在是否下载？"}, {}},
        {"card game installed", ListItem_Kind, 1, u"lobby_frame_test", true, {}, {}},
        {"game process", ListItem_Process, 1, u"proc_game", true, {},
         {"/UserToken:70001#player7#tok3n", "/KindID:30002", "/WndPlaza:" + frameHandle,
          std::filesystem::current_path().string()}},
        {"game process that cannot start", ListItem_Process, 1, u"gone_game", true,
         {u"【棋牌】还没有安装，现在是否下载？"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(record);
        std::unique_ptr<CListItem> item;
        if (c.itemKind == ListItem_Kind) {
            tagListKindRecord kind;
            kind.typeId = c.typeId;
            kind.kindId = 30002;
            std::u16string_view(u"棋牌").copy(kind.kindName, 31);
            std::u16string_view(c.program).copy(kind.processName, 31);
            item = std::make_unique<CListKind>(nullptr, kind, c.installed);
        } else {
            tagListProcessRecord process;
            process.typeId = c.typeId;
            process.kindId = 30002;
            std::u16string_view(u"棋牌").copy(process.entryName, 31);
            std::u16string_view(c.program).copy(process.processName, 31);
            item = std::make_unique<CListProcess>(nullptr, process, c.installed);
        }
        const std::vector<std::u16string> shown =
            AnsweringBoxes(IDCANCEL, [&] { m_frame->OnTreeLeftDBClick(item.get(), nullptr, nullptr); });
        EXPECT_EQ(shown, c.messages);
        if (c.started.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_FALSE(std::filesystem::exists(record));
        } else {
            EXPECT_EQ(RecordedLines(record), c.started);
        }
    }
    std::filesystem::remove(record);
}

// The first toolbar button opens the frame's web address, which a web-token
// logon has given the token's values.
TEST_F(GameFrameTest, TheFirstToolbarButtonOpensTheFramesWebAddress)
{
    LogOn();
    CGlobal& commonServices = CGlobal::instance();
    const CString found = commonServices.GetFrameWebAddress();
    const CString withToken = commonServices.GetWebBaseAddress() + u"?tkey=a-b&userid=player1";
    commonServices.SetFrameWebAddress(withToken);
    CHtmlBrower& pane = m_frame->GetPlazaPage().GetWebView();
    pane.Navigate(u"");
    m_frame->SendMessage(WM_COMMAND, kFirstToolbarCommand);
    EXPECT_EQ(pane.GetAddress(), withToken);
    commonServices.SetFrameWebAddress(found);
}

// The toolbar's buttons with the frame's settings of jolvogame.ini: an
// external page goes to the desktop's browser, button 4 takes BTN_URL_4,
// and the bank page's address carries the encoded platform id.
TEST_F(GameFrameTest, ToolbarOpensItsPagesByTheFramesSettings)
{
    const std::filesystem::path folder(NativePath(CINIFile::GetAppPath().view()));
    const std::filesystem::path ini = folder / "jolvogame.ini";
    const bool hadIni = std::filesystem::exists(ini);
    const std::filesystem::path saved = folder / "jolvogame.ini.saved";
    if (hadIni)
        std::filesystem::copy_file(ini, saved, std::filesystem::copy_options::overwrite_existing);
    {
        CINIFile settings(CINIFile::GetAppPath() + u"jolvogame.ini");
        ASSERT_TRUE(settings.SetKeyValString(u"System", u"POPUP_URL2", u"1"));
        ASSERT_TRUE(settings.SetKeyValString(u"System", u"BTN_URL_4", u"http://four.example/page"));
        ASSERT_TRUE(settings.SetKeyValString(u"System", u"BANKTRANSFER_INDEX", u"3"));
    }
    // The frame reads its settings when it is made.
    TearDown();
    SetUp();
    LogOn();
    std::u16string_view(u"flat 1&x=2").copy(g_GlobalUnits.GetUserRecord().platformId, 63);

    const std::filesystem::path opened = folder / "opened.txt";
    std::filesystem::remove(opened);
    const std::filesystem::path opener = folder / "record_opener";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > " << opened.string() << ".part && mv " << opened.string()
                          << ".part " << opened.string() << "\n";
    chmod(opener.c_str(), 0700);
    setenv("JV_URL_OPENER", opener.c_str(), 1);

    CHtmlBrower& pane = m_frame->GetPlazaPage().GetWebView();
    pane.Navigate(u"");
    m_frame->SendMessage(WM_COMMAND, kFirstToolbarCommand + 1);   // button 2, an external page
    const std::vector<std::string> external = RecordedLines(opened);
    EXPECT_EQ(external, std::vector<std::string> {CGlobal::instance().GetButtonAddress(2).ToUtf8()});
    EXPECT_TRUE(pane.GetAddress().IsEmpty());

    m_frame->SendMessage(WM_COMMAND, kFirstToolbarCommand + 3);   // button 4
    EXPECT_EQ(pane.GetAddress(), CString(u"http://four.example/page"));
    m_frame->SendMessage(WM_COMMAND, kFirstToolbarCommand + 4);   // button 5
    EXPECT_EQ(pane.GetAddress(), CGlobal::instance().GetButtonAddress(5));

    // Button 3 is the bank page, a modal dialog.
    StepRunner runner;
    CString bankAddress;
    runner.step = [&] {
        auto* dialog = dynamic_cast<CDlgWebCtrl*>(CWnd::FromHandlePermanent(GetActiveWindow()));
        if (!dialog) {
            runner.PostMessage(kRunStep);
            return;
        }
        if (dialog->GetBrowser())
            bankAddress = dialog->GetBrowser()->GetAddress();
        dialog->EndDialog(1);
    };
    runner.PostMessage(kRunStep);
    m_frame->SendMessage(WM_COMMAND, kFirstToolbarCommand + 2);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(bankAddress, CGlobal::instance().GetButtonAddress(3) + u"?flatid=flat%201%26x%3D2");

    unsetenv("JV_URL_OPENER");
    std::filesystem::remove(opened);
    std::filesystem::remove(opener);
    if (hadIni)
        std::filesystem::rename(saved, ini);
    else
        std::filesystem::remove(ini);
}

// Copying the id while logged on puts it on the clipboard and says so in
// the plain message box.
TEST_F(GameFrameTest, CopyIdWhileLoggedOnPutsTheIdOnTheClipboard)
{
    LogOn();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    StepRunner runner;
    bool boxShown = false;
    int roundsLeft = 50;
    runner.step = [&] {
        CWnd* active = CWnd::FromHandlePermanent(GetActiveWindow());
        if (active && active->GetSafeHwnd() != m_frame->GetSafeHwnd() && active->GetSafeHwnd() != runner.GetSafeHwnd()) {
            boxShown = true;
            active->PostMessage(WM_CLOSE);
            return;
        }
        if (--roundsLeft > 0)
            runner.PostMessage(kRunStep);
    };
    runner.PostMessage(kRunStep);
    m_frame->SendMessage(WM_COMMAND, FrameId::kCopyId);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(clipboard->text(), QStringLiteral("123456"));
    EXPECT_TRUE(boxShown);
}

TEST_F(GameFrameTest, ClosingWithNobodyLoggedOnLeavesAtOnce)
{
    m_frame->SendMessage(WM_CLOSE);
    WindowTesting::ProcessPendingMessages();
    EXPECT_FALSE(IsWindow(m_handle));
}

TEST_F(GameFrameTest, TabTakesTheFocusRoundTheFramesControlsAndShiftTabBack)
{
    // After the logon the frame itself holds the keyboard; it has no dialog
    // manager, so Tab is its own to give: from the server tree through the
    // plaza page's controls and back to the tree.
    LogOn();
    m_frame->ShowWindow(SW_SHOW);
    m_frame->SetActiveWindow();
    WindowTesting::ProcessPendingMessages();
    const HWND tree = m_frame->GetServerTree().GetSafeHwnd();
    m_frame->GetServerTree().SetFocus();
    WindowTesting::ProcessPendingMessages();
    ASSERT_EQ(::GetFocus(), tree);

    std::vector<HWND> forward;
    for (int step = 0; step < 20; ++step) {
        WindowTesting::InjectKey(VK_TAB);
        WindowTesting::ProcessPendingMessages();
        forward.push_back(::GetFocus());
        if (forward.back() == tree)
            break;
    }
    ASSERT_GE(forward.size(), 2u);
    EXPECT_EQ(forward.back(), tree) << "Tab comes round to the tree again";
    const HWND page = m_frame->GetPlazaPage().GetSafeHwnd();
    EXPECT_TRUE(std::any_of(forward.begin(), forward.end(), [&](HWND stop) { return ::IsChild(page, stop); }))
        << "Tab reaches the plaza page's controls";

    RecordKeyState(VK_SHIFT, true);
    std::vector<HWND> backward;
    for (size_t step = 0; step < forward.size(); ++step) {
        WindowTesting::InjectKey(VK_TAB);
        WindowTesting::ProcessPendingMessages();
        backward.push_back(::GetFocus());
    }
    RecordKeyState(VK_SHIFT, false);
    std::vector<HWND> expected(forward.rbegin() + 1, forward.rend());
    expected.push_back(tree);
    EXPECT_EQ(backward, expected) << "Shift+Tab takes the same stops backwards";
}

}
