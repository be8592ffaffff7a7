// The people windows under real input: this program shows its windows on
// an X server of its own (Xvfb) and xdotool moves the pointer, clicks and
// types as a user would. A private message is typed into its window and
// sent with Ctrl+Enter; a right click on a user's row opens the real user
// menu, chosen from with the keyboard; the find-user dialog searches on
// Enter. The room's logic runs over a recording socket.
#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "CComboBox.h"
#include "CListCtrl.h"
#include "ControlMessages.h"
#include "FindUserDlg.h"
#include "MessagePump.h"
#include "ProcessFor.h"
#include "RoomPeople.h"
#include "RoomSessionRig.h"
#include "ShellTestFolder.h"
#include "ShortMessageWnd.h"
#include "UserListView.h"
#include "WindowApi.h"
#include "WindowStyles.h"
#include "WindowTestSupport.h"
#include "WindowTesting.h"
#include "XServer.h"
#include "XTestKit.h"

using testbytes::Bytes;
using testbytes::put;

namespace {

Bytes WhisperBytes(DWORD sender, DWORD target, std::u16string_view text)
{
    Bytes b(16, 0);
    const size_t textBytes = 2 * (text.size() + 1);
    put(b, 0, textBytes, 2);
    put(b, 8, sender, 4);
    put(b, 12, target, 4);
    testbytes::putText(b, 16, text);
    b.resize(16 + textBytes, 0);
    return b;
}

// A room stand-in with the room's user list, whose clicks go to the people
// windows as the room hands them on.
class RoomStandIn final : public FrameStandIn {
public:
    CUserListView list;
    // The chat input a copied name goes into.
    CComboBox chat;
    CRoomPeople* people = nullptr;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (people && header && header->idFrom == 1062 && header->code == NM_RCLICK) {
            const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            IUserItem* user = click->iItem >= 0 ? reinterpret_cast<IUserItem*>(list.GetItemData(click->iItem)) : nullptr;
            CPoint cursor;
            GetCursorPos(&cursor);
            people->OnUserListRightClick(user, cursor);
            return TRUE;
        }
        return FrameStandIn::OnNotify(wParam, lParam, result);
    }
};

class PeopleRealInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        JV_SKIP_WITHOUT_X_SERVER();
        ASSERT_TRUE(m_room.CreateFrame(CRect(0, 0, 700, 500)));
        m_room.list.CreateList(&m_room, 1062);
        m_room.list.MoveWindow(10, 10, 400, 300);
        // The list shows its rows under the server's columns: the nickname.
        testbytes::Bytes columns(2 + 36, 0);
        testbytes::put(columns, 0, 1, 2);
        testbytes::put(columns, 2, 110, 2);
        testbytes::put(columns, 4, 2, 2);
        testbytes::putText(columns, 6, u"昵称");
        m_room.list.SetColumns(columns.data(), WORD(columns.size()));
        m_room.chat.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, CRect(10, 330, 410, 354), &m_room, 1047);
        m_people = std::make_unique<CRoomPeople>(
            RoomPeopleLinks {&m_room, &m_rig.session, &m_rig.view, &m_room.chat, u"测试房间", nullptr});
        m_room.people = m_people.get();
        m_rig.session.SetPeopleView(m_people.get());
        m_rig.ServeRoom();
        m_rig.UserComes(2000, 0xFFFF, 0xFFFF, 1, u"Abc");
        m_rig.UserComes(3000, 4, 1, 2, u"xAB");
        m_room.list.AddUserRow(User(3000));
        m_room.list.AddUserRow(User(2000));
        m_rig.socket.sent.clear();
        ProcessFor(300);
    }
    void TearDown() override
    {
        m_people.reset();
        if (m_room.m_hWnd)
            m_room.DestroyWindow();
    }
    IUserItem* User(DWORD id) { return m_rig.session.Users().FindByUserId(id); }
    const XServer& X() { return XServer::Shared(); }
    // xdotool, then a while for the events to arrive.
    void Do(const std::string& arguments)
    {
        X().Output(arguments);
        ProcessFor(250);
    }
    // The X window whose name matches, once it is on the screen.
    // The window once the desktop shows it; the events that follow its
    // mapping (the window manager's placing among them) are handled, so the
    // window knows where it is, as it does before a user can click it.
    std::string WindowNamed(const std::string& name)
    {
        std::string window;
        WindowTesting::ProcessUntil(
            [&] { return !(window = xkit::FindWindow(name)).empty(); }, 5000);
        ProcessFor(300);
        return window;
    }
    // The screen point of a user's row in the list, or (-1, -1).
    CPoint RowOnScreen(IUserItem* user)
    {
        for (int y = 0; y < 300; ++y) {
            const int row = m_room.list.HitTest(CPoint(40, y));
            if (row >= 0 && reinterpret_cast<IUserItem*>(m_room.list.GetItemData(row)) == user) {
                CPoint point(40, y);
                m_room.list.ClientToScreen(&point);
                return point;
            }
        }
        return CPoint(-1, -1);
    }
    // Right-clicks the point and, while the menu runs its own loop inside
    // the click, presses Down `downs` times and Return from a tool running
    // beside this program.
    bool ChooseFromMenuAt(CPoint point, int downs)
    {
        QStringList arguments {"mousemove", QString::number(point.x), QString::number(point.y), "click", "3",
                               "sleep", "1", "key", "--delay", "60"};
        for (int i = 0; i < downs; ++i)
            arguments << "Down";
        arguments << "Return";
        QProcess tool;
        tool.setProcessEnvironment(X().ProgramEnvironment());
        tool.setProgram(X().Xdotool());
        tool.setArguments(arguments);
        return tool.startDetached();
    }
    // A client point of one of our windows, moved to and clicked.
    void ClickAt(CWnd& window, CPoint point, int button)
    {
        CPoint screen = point;
        window.ClientToScreen(&screen);
        Do("mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y) + " click " + std::to_string(button));
    }

    RoomStandIn m_room;
    RoomSessionRig m_rig;
    std::unique_ptr<CRoomPeople> m_people;
};

TEST_F(PeopleRealInput, TypedMessageLeavesOnCtrlEnter)
{
    ASSERT_TRUE(m_rig.Deliver(2, 201, WhisperBytes(2000, 1000, u"hi")));
    CShortMessage& window = *m_people->Conversation(0);
    ASSERT_FALSE(WindowNamed("Abc").empty());
    CWnd* input = window.GetDlgItem(IDC_WHISPER_INPUT);
    CRect box;
    input->GetWindowRect(&box);
    window.ScreenToClient(&box);
    ClickAt(window, box.CenterPoint(), 1);
    Do("type --delay 20 \"see you\"");
    Do("key Return");
    Do("type --delay 20 \"soon\"");
    EXPECT_TRUE(m_rig.socket.SentWith(2, 201).empty()) << "Enter alone makes a new line";
    Do("key ctrl+Return");
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return !m_rig.socket.SentWith(2, 201).empty(); }, 5000));
    const std::vector<BYTE> data = m_rig.socket.SentWith(2, 201)[0].data;
    std::u16string text;
    for (size_t at = 16; at + 1 < data.size() && (data[at] | data[at + 1]); at += 2)
        text.push_back(char16_t(data[at] | (data[at + 1] << 8)));
    EXPECT_EQ(text, u"see you\nsoon");
}

TEST_F(PeopleRealInput, ARightClickOpensTheMenuAndTheKeyboardChoosesFriend)
{
    // Abc's menu: four information lines, copy name, show position (greyed,
    // as Abc has no table, so the keys pass over it), find, friend.
    const CPoint row = RowOnScreen(User(2000));
    ASSERT_GE(row.x, 0);
    ASSERT_TRUE(ChooseFromMenuAt(row, 7));
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return User(2000)->GetRecord()->cbRelation == 1; }, 10000))
        << "the menu's friend item was not chosen: menu for " << m_people->MenuTarget() << ", relation "
        << int(User(2000)->GetRecord()->cbRelation) << ", " << ::testing::PrintToString(m_rig.view.events);
}

TEST_F(PeopleRealInput, TheFindDialogSearchesOnEnter)
{
    m_people->ShowFindUserDialog();
    CFindUserDlg& find = m_people->FindDialog();
    ASSERT_FALSE(WindowNamed("查找玩家").empty());
    CWnd* nickname = find.GetDlgItem(IDC_FIND_NICKNAME);
    CRect box;
    nickname->GetWindowRect(&box);
    find.ScreenToClient(&box);
    ClickAt(find, box.CenterPoint(), 1);
    Do("type --delay 20 \"ab\"");
    Do("key Return");
    ASSERT_TRUE(WindowTesting::ProcessUntil([&] { return find.Results().size() == 2; }, 5000));
    EXPECT_TRUE(m_rig.socket.SentWith(101, 710).empty());
}

// "拷贝用户名" puts the name where the player left the caret in the chat
// input, and the caret after it, so that typing goes on behind the name.
TEST_F(PeopleRealInput, CopyingANameFromTheMenuPastesItAtTheChatCaret)
{
    CRect box;
    m_room.chat.GetWindowRect(&box);
    m_room.ScreenToClient(&box);
    ClickAt(m_room, box.CenterPoint(), 1);
    Do("type --delay 20 \"hello world\"");
    Do("key Home Right Right Right Right Right");
    const CPoint row = RowOnScreen(User(2000));
    ASSERT_GE(row.x, 0);
    // Abc's menu: four information lines, then copy name.
    ASSERT_TRUE(ChooseFromMenuAt(row, 5));
    CString text;
    ASSERT_TRUE(WindowTesting::ProcessUntil(
        [&] {
            m_room.chat.GetWindowText(text);
            return text != CString(u"hello world");
        },
        10000));
    EXPECT_EQ(text, CString(u"helloAbc world"));
    Do("type --delay 20 \"!\"");
    m_room.chat.GetWindowText(text);
    EXPECT_EQ(text, CString(u"helloAbc! world"));
}

} // namespace

// The program's windows are shown on its own X server, with real input.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TestConfigFolder();
    ShellTestFolder session;
    setenv("JV_SESSION_DIR", session.Path().c_str(), 1);
    const XServer& x = XServer::Shared();
    std::unique_ptr<QApplication> application;
    if (x.Running()) {
        setenv("DISPLAY", x.Display().toStdString().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
        application = std::make_unique<QApplication>(argc, argv);
        MessagePump::Instance();
    }
    return RUN_ALL_TESTS();
}
