// The room's windows about other people over the room's logic with a
// recording socket and view, headless: the private message windows and
// their pool, the user menu as each player sees it and the commands behind
// it, the find-user dialog and the administrator tools, each checked by the
// bytes the room sends.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "CMenu.h"
#include "CRichEditCtrl.h"
#include "CheckedFormat.h"
#include "ControlMessages.h"
#include "DialogConstants.h"
#include "FindUserDlg.h"
#include "Global.h"
#include "IniFile.h"
#include "ManagerDialogs.h"
#include "ProcessFor.h"
#include "RoomCommands.h"
#include "RoomPeople.h"
#include "RoomSessionRig.h"
#include "ShortMessageWnd.h"
#include "UserMenuRules.h"
#include "WindowTestSupport.h"
#include "WindowTesting.h"

using testbytes::Bytes;
using testbytes::put;

namespace {

// Builds the body of a private message as the room would receive it: a 16-byte head with the
// text's byte count at 0, the sender at 8 and the target at 12, then the UTF-16 text. The tests
// read the same offsets back from what the room sends, so the two must change together.
Bytes WhisperBytes(DWORD sender, DWORD target, std::u16string_view text)
{
    Bytes b(16, 0);
    // The count covers the terminating zero: "hi" gives 2 * 3 = 6 bytes, and the whole body is 22
    // bytes long.
    const size_t textBytes = 2 * (text.size() + 1);
    put(b, 0, textBytes, 2);
    put(b, 8, sender, 4);
    put(b, 12, target, 4);
    testbytes::putText(b, 16, text);
    // The resize settles the final length and fills whatever is still missing behind the text with
    // zeros, the terminator included.
    b.resize(16 + textBytes, 0);
    return b;
}

// Reads little-endian UTF-16 from a sent body up to the first zero unit or the end of the data. A
// single byte left at the end is ignored, and an offset behind the data gives an empty text, so a
// short body fails a comparison rather than being read past its end.
std::u16string TextAt(const std::vector<BYTE>& data, size_t offset)
{
    std::u16string text;
    for (size_t at = offset; at + 1 < data.size(); at += 2) {
        const char16_t unit = char16_t(data[at] | (data[at + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

// Puts four bytes together with the lowest first, so D0 07 00 00 reads as 2000. The length is not
// checked here: the data has to reach at least four bytes past the offset.
DWORD DwordAt(const std::vector<BYTE>& data, size_t offset)
{
    return DWORD(data[offset]) | DWORD(data[offset + 1]) << 8 | DWORD(data[offset + 2]) << 16
        | DWORD(data[offset + 3]) << 24;
}

// One item of a menu as the user sees it.
struct ShownItem {
    UINT id;
    CString text;
    bool greyed;
    bool checked;
};

// Each test starts with a served room in which the player is user 1000, Abc (2000) sits nowhere
// and xAB (3000) sits at table 4, chair 1. Tests feed server messages through the rig or send
// commands to the windows, then look at the window contents, the recording view and the bytes the
// recording socket kept. No real menu choice or pointer is needed, because a chooser function
// answers for the user.
class PeopleWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_room.CreateFrame(CRect(0, 0, 800, 600)));
        // The people windows keep to the frame, session and view given here, so the frame is
        // created first. The fourth link, the chat input, is null because this fixture creates
        // none.
        m_people = std::make_unique<CRoomPeople>(
            RoomPeopleLinks {&m_room, &m_rig.session, &m_rig.view, nullptr, u"测试房间", nullptr});
        // The session has to know the people windows before a test delivers a private message,
        // since that is how the message gets to a conversation window.
        m_rig.session.SetPeopleView(m_people.get());
        m_rig.ServeRoom();
        // The server's user-list columns (the find dialog's list takes them):
        // the nickname, 110 pixels wide.
        testbytes::Bytes columns(2 + 36, 0);
        testbytes::put(columns, 0, 1, 2);
        testbytes::put(columns, 2, 110, 2);
        testbytes::put(columns, 4, 2, 2);
        testbytes::putText(columns, 6, u"昵称");
        ASSERT_TRUE(m_rig.Deliver(3, SUB_INFO_COLUMNS, columns));
        m_rig.UserComes(2000, 0xFFFF, 0xFFFF, 1, u"Abc");
        m_rig.UserComes(3000, 4, 1, 2, u"xAB");
        // Entering the room and the two arrivals leave their own traces. Both records are emptied
        // last, so that a test can count what it caused itself and expect an empty socket where
        // nothing may be sent.
        m_rig.view.events.clear();
        m_rig.socket.sent.clear();
    }
    void TearDown() override
    {
        // A chooser holds references to locals of the function that set it, so none may stay
        // installed beyond the test.
        MenuTesting::SetChooser(nullptr);
        // The people windows hold a pointer to the room's frame and go before it is destroyed.
        m_people.reset();
        m_room.DestroyWindow();
    }

    IUserItem* User(DWORD id) { return m_rig.session.Users().FindByUserId(id); }
    // Writes the rights straight into the player's own record, with no server message. Set them
    // before opening a menu or delivering a message whose handling depends on them.
    void SetOwnRights(DWORD rights) { m_rig.session.GetOwnUser()->GetRecord()->dwMasterRight = rights; }

    // Opens the user's menu, keeps what it showed and chooses the item with
    // `command` (none: dismissed).
    std::vector<ShownItem> OpenMenu(IUserItem* user, UINT command = 0)
    {
        std::vector<ShownItem> shown;
        // The chooser is called with the finished menu in place of a user's choice. It returns the
        // position of the chosen item, not its id, and -1 dismisses the menu.
        MenuTesting::SetChooser([&](HMENU menu) {
            int choice = -1;
            for (int i = 0; i < GetMenuItemCount(menu); ++i) {
                CString text;
                GetMenuString(menu, UINT(i), text, MF_BYPOSITION);
                const UINT id = GetMenuItemID(menu, i);
                const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
                // Text and state are copied before the choice takes effect, so the returned list
                // describes the menu as it was opened. Choosing the friend item of a marked user
                // therefore still reports it as checked.
                shown.push_back({id, text, (state & MF_GRAYED) != 0, (state & MF_CHECKED) != 0});
                // A command that the menu does not contain leaves the choice at -1, so nothing
                // runs. Zero is kept for "choose nothing" and never matches an item, even one
                // whose id is 0.
                if (command != 0 && id == command)
                    choice = i;
            }
            return choice;
        });
        m_people->ShowUserMenu(user, CPoint(100, 100));
        // The lambda refers to `shown` and `command`, which end with this call, so it is taken out
        // before returning.
        MenuTesting::SetChooser(nullptr);
        return shown;
    }
    static bool Has(const std::vector<ShownItem>& items, UINT id)
    {
        for (const ShownItem& item : items)
            if (item.id == id)
                return true;
        return false;
    }

    FrameStandIn m_room;
    RoomSessionRig m_rig;
    std::unique_ptr<CRoomPeople> m_people;
};

TEST_F(PeopleWindows, AMessageOpensItsWindowAndTheAnswerLeavesWithTheWindowsIds)
{
    ASSERT_TRUE(m_rig.Deliver(2, 201, WhisperBytes(2000, 1000, u"你好")));
    CShortMessage* window = m_people->Conversation(0);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_hWnd, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    CString title;
    window->GetWindowText(title);
    EXPECT_EQ(title, CString(u"[ Abc ] － [ 测试房间 ]"));
    EXPECT_NE(window->ViewText().Find(u"你好"), -1);

    // The line break goes in as a single \n and has to arrive in the sent text as the same single
    // unit, which the comparison below relies on.
    window->GetDlgItem(IDC_WHISPER_INPUT)->SetWindowText(u"第一行\n第二行");
    window->SendMessage(WM_COMMAND, IDC_WHISPER_SEND, 0);
    const auto sent = m_rig.socket.SentWith(2, 201);
    ASSERT_EQ(sent.size(), 1u);
    // The answer turns the ids round: the message came from 2000 to 1000, and the reply names 1000
    // as sender at offset 8 and 2000 as target at offset 12.
    EXPECT_EQ(DwordAt(sent[0].data, 8), 1000u);
    EXPECT_EQ(DwordAt(sent[0].data, 12), 2000u);
    EXPECT_EQ(TextAt(sent[0].data, 16), u"第一行\n第二行");
    CString input;
    window->GetDlgItem(IDC_WHISPER_INPUT)->GetWindowText(input);
    // A message that was sent clears the input.
    EXPECT_TRUE(input.IsEmpty());
}

TEST_F(PeopleWindows, TheWindowRefusesControlCharactersAndAPartnerWhoLeft)
{
    ASSERT_TRUE(m_people->OpenWhisperTo(User(2000)));
    CShortMessage* window = m_people->Conversation(0);
    ASSERT_NE(window, nullptr);
    // The tab is the forbidden character here; the line breaks of the previous test are accepted.
    window->GetDlgItem(IDC_WHISPER_INPUT)->SetWindowText(u"a\tb");
    window->SendMessage(WM_COMMAND, IDC_WHISPER_SEND, 0);
    EXPECT_NE(window->ViewText().Find(u"不能发送非法字符，发送失败！"), -1);

    // Status 0 takes Abc out of the room while the conversation window stays open, so the next
    // attempt has a window but no partner.
    m_rig.StatusChanges(2000, 0xFFFF, 0xFFFF, 0);
    window->GetDlgItem(IDC_WHISPER_INPUT)->SetWindowText(u"还在吗");
    window->SendMessage(WM_COMMAND, IDC_WHISPER_SEND, 0);
    EXPECT_NE(window->ViewText().Find(u"目标玩家已经离开，信息发送失败！"), -1);
    // Checked once at the end, this covers both attempts: the refused text and the one to the
    // absent partner.
    EXPECT_TRUE(m_rig.socket.SentWith(2, 201).empty());
}

// A message an administrator sees for someone else carries the red relay
// line under its header; a message to the player himself does not.
TEST_F(PeopleWindows, ARelayedMessageShowsTheRedRelayLineAndAnOwnMessageNone)
{
    const std::u16string relay = u"!!!陪玩系统中转消息，管理员可以直接回复给发信人!!!";
    // The relayed case needs an administrator, since its message is addressed to neither 1000 nor
    // sent by him.
    SetOwnRights(kMasterWarning);
    const struct {
        DWORD sender;
        DWORD target;
        bool relayed;
    } cases[] = {{2000, 3000, true}, {3000, 1000, false}};
    for (size_t index = 0; index < std::size(cases); ++index) {
        ASSERT_TRUE(m_rig.Deliver(2, 201, WhisperBytes(cases[index].sender, cases[index].target, u"消息")));
        // The two messages have different senders, so each opens a window of its own and the case
        // index is also the index of its conversation.
        CShortMessage* window = m_people->Conversation(index);
        ASSERT_NE(window, nullptr);
        auto* view = static_cast<CRichEditCtrl*>(window->GetDlgItem(IDC_WHISPER_VIEW));
        ASSERT_NE(view, nullptr);
        CString shown;
        view->GetWindowText(shown);
        // Character places count a line break as one.
        std::u16string text = shown.str();
        // Each pass removes the \r of one \r\n pair and keeps the \n, so the loop ends once no
        // pair is left. Without it, every break before the relay line would move the selection
        // below one character too far.
        for (size_t at; (at = text.find(u"\r\n")) != std::u16string::npos;)
            text.erase(at, 1);
        const size_t at = text.find(relay);
        ASSERT_EQ(at != std::u16string::npos, cases[index].relayed) << index;
        if (!cases[index].relayed)
            continue;
        // The selection covers exactly the relay line, so the colour asked for next is that of the
        // line and not of the header or the message.
        view->SetSel(long(at), long(at + relay.size()));
        CHARFORMAT2 format {};
        format.cbSize = sizeof(format);
        view->GetSelectionCharFormat(format);
        // In rich edit use, the mask names the attributes that hold for the whole selection; the
        // colour value counts only when its bit is set.
        EXPECT_TRUE(format.dwMask & CFM_COLOR);
        EXPECT_EQ(format.crTextColor, RGB(255, 0, 0));
        EXPECT_LT(text.find(u"Abc"), at) << "the line stands under the sender's header";
        EXPECT_GT(text.find(u"消息", at), at) << "and above the text";
    }
}

// The menu's level line ranks a user by what the user list ranks by: the
// experience where the skin's level type is 2, the game coins otherwise.
TEST_F(PeopleWindows, TheLevelLineRanksByWhatTheSkinsLevelTypeNames)
{
    // The level callback is a plain function pointer, so its lambda cannot capture anything. A
    // static vector is reachable without a capture, and is emptied before each case.
    static std::vector<LONGLONG> asked;
    m_people->SetLevelNames(
        [](void*, WORD, LONGLONG value, WORD) -> const WCHAR* {
            asked.push_back(value);
            return u"新手";
        },
        nullptr);
    tagUserData& abc = *User(2000)->GetRecord();
    // The two values differ so that the one passed to the callback tells which field was ranked.
    abc.score.lGameCoins = 5000;
    abc.score.dwExperience = 70;
    const std::filesystem::path images = std::filesystem::path(CINIFile::GetAppPath().ToUtf8()) / "Images";
    // The loop deletes this whole folder after each case, so the test refuses to start if one is
    // already there.
    ASSERT_FALSE(std::filesystem::exists(images)) << "the test's program folder holds no skin settings";
    const struct {
        const char* settings;
        LONGLONG ranked;
    } cases[] = {{nullptr, 5000}, {"[HALL]\nGAME_LEVEL_TYPE=2\n", 70}, {"[HALL]\nGAME_LEVEL_TYPE=1\n", 5000}};
    for (const auto& c : cases) {
        if (c.settings) {
            std::filesystem::create_directories(images);
            // The stream is a temporary and closes at the end of this statement, so the settings
            // are completely on disk before the menu opens and reads them.
            std::ofstream(images / "skin.ini") << c.settings;
        }
        asked.clear();
        const std::vector<ShownItem> items = OpenMenu(User(2000));
        std::filesystem::remove_all(images);
        // Comparing with a one-element list also checks that the callback is asked just once for
        // each menu. The last case expects 5000 again after 70, so a level type remembered from
        // the case before would fail.
        EXPECT_EQ(asked, std::vector<LONGLONG> {c.ranked}) << (c.settings ? c.settings : "no settings");
        bool shown = false;
        for (const ShownItem& item : items)
            shown = shown || item.text == CString(u"等级：新手");
        EXPECT_TRUE(shown);
    }
}

// "查看玩家的位置" blinks a player's chair, and a looker-on's table, who has no
// chair of his own there.
TEST_F(PeopleWindows, ShowingThePositionBlinksTheChairOrALookerOnsTable)
{
    // The looker-on arrives with table 6 and chair 2, yet the expected record is "table 6": his
    // chair number must not be used.
    m_rig.UserComes(4000, 6, 2, US_LOOKON, u"看客");
    const struct {
        DWORD user;
        const char* blink;
    } cases[] = {{3000, "chair 4 1"}, {4000, "table 6"}};
    for (const auto& c : cases) {
        m_rig.view.blinks.clear();
        OpenMenu(User(c.user), kMenuShowPosition);
        EXPECT_EQ(m_rig.view.blinks, std::vector<std::string> {c.blink}) << c.user;
    }
}

// The window's emoticon button is the hall's emoticon picture, at the size
// of one of its four states, not a plain button with a word on it.
TEST_F(PeopleWindows, TheEmoticonButtonShowsTheHallsEmoticonPicture)
{
    ASSERT_TRUE(m_people->OpenWhisperTo(User(2000)));
    CShortMessage* window = m_people->Conversation(0);
    ASSERT_NE(window, nullptr);
    CWnd* button = window->GetDlgItem(IDC_WHISPER_EXPRESSION);
    ASSERT_NE(button, nullptr);
    const CString path = CGlobal::instance().GetGameSkinPath(u"Hall") + u"BT_EXPESSION.bmp";
    const QImage picture(QString::fromStdU16String(path.str()));
    ASSERT_FALSE(picture.isNull()) << QString::fromStdU16String(path.str()).toStdString();
    CRect client;
    button->GetClientRect(&client);
    // The bitmap holds the four states side by side, so one state is a quarter of the width and
    // the full height.
    EXPECT_EQ(client.Width(), picture.width() / 4);
    EXPECT_EQ(client.Height(), picture.height());
    // The button has to paint before it is captured.
    WindowTesting::ProcessPendingMessages();
    const QImage shown = WindowTesting::CaptureWindow(button->m_hWnd);
    // Every pixel of the first state but the clear ones, and nothing drawn
    // over them.
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() / 4; ++x) {
            // Magenta marks the clear pixels. What shows through there is the button's background,
            // so those places are left out of the comparison.
            const QColor colour = picture.pixelColor(x, y);
            if (colour == QColor(255, 0, 255))
                continue;
            ++compared;
            differing += shown.pixelColor(x, y) != colour ? 1 : 0;
        }
    // Guards the next check from passing with hardly anything compared. A picture 20 pixels high
    // must give more than 200 compared pixels.
    EXPECT_GT(compared, picture.height() * picture.height() / 2);
    EXPECT_EQ(differing, 0);
}

// Emoticons in a message show as the emoticon set's pictures where their
// codes stood: the picker's short text and the number code alike.
TEST_F(PeopleWindows, EmoticonCodesInAMessageShowAsPictures)
{
    ASSERT_TRUE(m_rig.Deliver(2, 201, WhisperBytes(2000, 1000, u"你好/微笑，再来/:15局")));
    CShortMessage* window = m_people->Conversation(0);
    ASSERT_NE(window, nullptr);
    auto* view = static_cast<CRichEditCtrl*>(window->GetDlgItem(IDC_WHISPER_VIEW));
    ASSERT_NE(view, nullptr);
    CString shown;
    view->GetWindowText(shown);
    // U+FFFC is the character that stands for an embedded object in the text, so each code has
    // become one picture at its own place with the words around it unchanged.
    EXPECT_NE(shown.Find(u"你好\uFFFC，再来\uFFFC局"), -1) << QString::fromStdU16String(shown.str()).toStdString();
    EXPECT_EQ(shown.Find(u"/微笑"), -1);
    EXPECT_EQ(shown.Find(u"/:15"), -1);
    // The pictures are the strip's cells of the two emoticons.
    const QImage strip(QString::fromStdU16String((CGlobal::instance().GetGameSkinPath(u"Hall") + u"Expression.png").str()));
    ASSERT_FALSE(strip.isNull());
    // findChild looks only below the widget, so the case where the view's widget is the text edit
    // itself is handled separately.
    auto* edit = view->Widget()->findChild<QTextEdit*>();
    if (edit == nullptr)
        edit = qobject_cast<QTextEdit*>(view->Widget());
    ASSERT_NE(edit, nullptr);
    std::vector<QImage> pictures;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isImageFormat()) {
                const QString name = fragment.fragment().charFormat().toImageFormat().name();
                // The text holds just the name of an image; the pixels are a resource of the
                // document under that name.
                pictures.push_back(
                    edit->document()->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>());
            }
    ASSERT_EQ(pictures.size(), 2u) << QString::fromStdU16String(shown.str()).toStdString();
    // Images of different formats do not compare equal even with the same pixels, so both sides
    // are brought to one format first.
    EXPECT_EQ(pictures[0].convertToFormat(QImage::Format_ARGB32), strip.copy(0, 0, 24, 24).convertToFormat(QImage::Format_ARGB32));
    // The number in the code is the cell in the strip: /:15 starts at 15 * 24 = 360 pixels, while
    // /微笑 is cell 0.
    EXPECT_EQ(pictures[1].convertToFormat(QImage::Format_ARGB32), strip.copy(15 * 24, 0, 24, 24).convertToFormat(QImage::Format_ARGB32));
}

TEST_F(PeopleWindows, TheEleventhPartnerWaitsForAClosedWindowWhichComesBackEmpty)
{
    for (DWORD id = 4000; id < 4011; ++id)
        ASSERT_TRUE(m_rig.UserComes(id, 0xFFFF, 0xFFFF, 1, u"u" + std::u16string(1, char16_t(u'a' + id - 4000))));
    // Ten partners fill the pool in order, so user 4003 has conversation 3. The eleventh, 4010,
    // then finds no free window.
    for (DWORD id = 4000; id < 4010; ++id)
        ASSERT_TRUE(m_people->OpenWhisperTo(User(id)));
    // This line marks the window's contents: it must survive reopening for the same partner and be
    // gone once the window serves another.
    m_people->Conversation(3)->AddMessage(u"ub", u"旧话", 0, false, false);
    m_rig.view.events.clear();
    EXPECT_FALSE(m_people->OpenWhisperTo(User(4010)));
    EXPECT_TRUE(m_rig.view.Saw("box 64 短信息窗口太多了，请关闭部分短信息窗口再试！"));

    // The same partner again brings back the same window.
    ASSERT_TRUE(m_people->OpenWhisperTo(User(4003)));
    EXPECT_NE(m_people->Conversation(3)->ViewText().Find(u"旧话"), -1);

    m_people->Conversation(3)->SendMessage(WM_COMMAND, IDC_WHISPER_CLOSE, 0);
    // Closing destroys the window but not its object, which stays in the pool at the same index
    // and can be asked for its handle.
    EXPECT_EQ(m_people->Conversation(3)->m_hWnd, nullptr);
    ASSERT_TRUE(m_people->OpenWhisperTo(User(4010)));
    ASSERT_NE(m_people->Conversation(3)->m_hWnd, nullptr);
    // Conversation 3 is the only free one, so 4010 gets it and the other nine keep their partners.
    EXPECT_EQ(m_people->Conversation(3)->PartnerId(), 4010u);
    EXPECT_EQ(m_people->Conversation(3)->ViewText().Find(u"旧话"), -1);
}

TEST_F(PeopleWindows, APlayerWithoutMasterRightsSeesNoAdministratorItems)
{
    const std::vector<ShownItem> items = OpenMenu(User(2000));
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].text, CString(u"用户名：Abc"));
    EXPECT_TRUE(Has(items, kMenuFriend));
    EXPECT_TRUE(Has(items, kMenuUnwelcome));
    for (UINT admin : {1174u, 1175u, 1176u, 1177u, 1178u, 1179u, 1180u, 1181u})
        EXPECT_FALSE(Has(items, admin)) << admin;
    // Nor does any command reach the server when asked for.
    m_people->RunMenuCommand(kMenuKick);
    m_people->RunMenuCommand(kMenuOnlineQuery);
    EXPECT_TRUE(m_rig.socket.sent.empty());

    // The player's own menu has no marks or administrator items either.
    const std::vector<ShownItem> own = OpenMenu(m_rig.session.GetOwnUser());
    EXPECT_FALSE(Has(own, kMenuFriend));
    EXPECT_FALSE(Has(own, kMenuInvite));
}

TEST_F(PeopleWindows, AnAdministratorsKickAndWarningLeaveWithTheirBytes)
{
    SetOwnRights(kMasterKick | kMasterWarning);
    const std::vector<ShownItem> items = OpenMenu(User(3000), kMenuKick);
    // An administrator's menu lists all eight items whatever his particular rights are. A missing
    // right greys its item, as with the ban and the address below, and does not remove it.
    for (UINT admin : {1174u, 1177u, 1178u, 1179u, 1180u, 1181u, 1175u, 1176u})
        EXPECT_TRUE(Has(items, admin)) << admin;
    for (const ShownItem& item : items) {
        if (item.id == kMenuBan || item.id == kMenuShowAddress) {
            EXPECT_TRUE(item.greyed);
        }
        if (item.id == kMenuKick || item.id == kMenuWarning) {
            EXPECT_FALSE(item.greyed);
        }
    }
    const auto kicks = m_rig.socket.SentWith(5, 4);
    ASSERT_EQ(kicks.size(), 1u);
    // The body is just the target id, lowest byte first: 0x0BB8 is 3000.
    EXPECT_EQ(kicks[0].data, (std::vector<BYTE> {0xB8, 0x0B, 0, 0}));

    OpenMenu(User(3000), kMenuWarning);
    CManagerSendWarning& warning = m_people->WarningDialog();
    ASSERT_NE(warning.m_hWnd, nullptr);
    CString shownId;
    warning.GetDlgItem(IDC_MANAGER_USER_ID)->GetWindowText(shownId);
    EXPECT_EQ(shownId, CString(u"3000"));
    warning.GetDlgItem(IDC_WARNING_TEXT)->SetWindowText(u"请文明游戏");
    warning.SendMessage(WM_COMMAND, IDOK, 0);
    const auto warnings = m_rig.socket.SentWith(5, 1);
    ASSERT_EQ(warnings.size(), 1u);
    // Eight bytes come before the text, with the target id at offset 4. The five characters and
    // their terminator take 6 * 2 = 12 bytes.
    EXPECT_EQ(warnings[0].data.size(), 8u + 12u);
    EXPECT_EQ(DwordAt(warnings[0].data, 4), 3000u);
    EXPECT_EQ(TextAt(warnings[0].data, 8), u"请文明游戏");
}

TEST_F(PeopleWindows, TheRightsDialogEnablesOnlyWhatTheMasterBitsAllowAndTheSwitchesSend)
{
    SetOwnRights(0x01 | 0x08 | kMasterRoomManage);
    // The user's own bits decide which boxes start checked, while the master bits above decide
    // which ones can be changed.
    User(2000)->GetRecord()->dwUserRight = 0x01 | 0x04;
    OpenMenu(User(2000), kMenuUserRights);
    CManagerUserRight& rights = m_people->UserRightDialog();
    ASSERT_NE(rights.m_hWnd, nullptr);
    auto box = [&](UINT id) { return rights.GetDlgItem(int(id)); };
    EXPECT_TRUE(box(IDC_RIGHT_NO_PLAY)->IsWindowEnabled());
    EXPECT_TRUE(box(IDC_RIGHT_NO_HALL_CHAT)->IsWindowEnabled());
    EXPECT_FALSE(box(IDC_RIGHT_NO_WATCH)->IsWindowEnabled());
    EXPECT_FALSE(box(IDC_RIGHT_BIND_GAME)->IsWindowEnabled());
    EXPECT_EQ(box(IDC_RIGHT_NO_PLAY)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(box(IDC_RIGHT_NO_SHORT_MESSAGE)->SendMessage(BM_GETCHECK, 0, 0), BST_CHECKED);
    // Only this box is changed by the test. Play and short message are checked already and must be
    // sent again, because the message carries the state of every box and not just the differences.
    box(IDC_RIGHT_NO_HALL_CHAT)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
    rights.SendMessage(WM_COMMAND, IDOK, 0);
    const auto sent = m_rig.socket.SentWith(5, 6);
    ASSERT_EQ(sent.size(), 1u);
    // Target, bind game, bind account, hall chat, game chat, play, short
    // message, watch, padding.
    EXPECT_EQ(sent[0].data, (std::vector<BYTE> {0xD0, 0x07, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(rights.m_hWnd, nullptr);

    OpenMenu(User(2000), kMenuRoomConfig);
    CManagerServer& switches = m_people->ServerDialog();
    ASSERT_NE(switches.m_hWnd, nullptr);
    // Each switch sends its own two-byte message at once, with no OK in between.
    switches.SendMessage(WM_COMMAND, 1085, 0);
    switches.SendMessage(WM_COMMAND, 1088, 0);
    const auto sentSwitches = m_rig.socket.SentWith(5, 7);
    ASSERT_EQ(sentSwitches.size(), 2u);
    EXPECT_EQ(sentSwitches[0].data, (std::vector<BYTE> {6, 1}));
    EXPECT_EQ(sentSwitches[1].data, (std::vector<BYTE> {1, 0}));
}

TEST_F(PeopleWindows, MarkingAFriendTwiceTakesTheMarkAwayAndUnwelcomeIsSaid)
{
    OpenMenu(User(2000), kMenuFriend);
    EXPECT_EQ(User(2000)->GetRecord()->cbRelation, 1);
    // Opened while the mark is set, so the list shows it checked; the choice made in the same call
    // then takes it away, and the relation below is 0.
    const std::vector<ShownItem> marked = OpenMenu(User(2000), kMenuFriend);
    for (const ShownItem& item : marked) {
        if (item.id == kMenuFriend) {
            EXPECT_TRUE(item.checked);
        }
    }
    EXPECT_EQ(User(2000)->GetRecord()->cbRelation, 0);

    OpenMenu(User(3000), kMenuUnwelcome);
    // The relation is one value with 0 for none, 1 for friend and 2 for unwelcome, so a user
    // cannot carry both marks.
    EXPECT_EQ(User(3000)->GetRecord()->cbRelation, 2);
    EXPECT_TRUE(m_rig.view.Saw("system [ xAB ] 设置为不受欢迎玩家,系统将屏蔽他的一切聊天消息"));
}

TEST_F(PeopleWindows, TheFindDialogListsHitsOnceAndAsksTheServerOnlyWithoutHits)
{
    m_people->ShowFindUserDialog();
    CFindUserDlg& find = m_people->FindDialog();
    ASSERT_NE(find.m_hWnd, nullptr);
    find.GetDlgItem(IDC_FIND_NICKNAME)->SetWindowText(u"ab");
    find.GetDlgItem(IDC_FIND_GAME_ID)->SetWindowText(u"");
    find.SendMessage(WM_COMMAND, IDOK, 0);
    // "ab" finds both Abc and xAB, so the search ignores case and matches anywhere in the
    // nickname.
    EXPECT_EQ(find.Results().size(), 2u);
    EXPECT_EQ(find.ResultList().GetItemCount(), 2);
    EXPECT_TRUE(m_rig.socket.SentWith(101, 710).empty());

    // A user who leaves leaves the results too.
    m_rig.session.NotifyUserRemoved(User(3000));
    m_people->UserLeft(User(3000));
    EXPECT_EQ(find.ResultList().GetItemCount(), 1);

    find.GetDlgItem(IDC_FIND_NICKNAME)->SetWindowText(u"nobody-here-at-all");
    // The id is read up to the first character that is no digit, so "77x" is asked for as 77.
    find.GetDlgItem(IDC_FIND_GAME_ID)->SetWindowText(u"77x");
    find.SendMessage(WM_COMMAND, IDOK, 0);
    // A search without hits also clears the row left from the one before.
    EXPECT_EQ(find.ResultList().GetItemCount(), 0);
    const auto asked = m_rig.socket.SentWith(101, 710);
    // The first search had hits and sent nothing, so this single request belongs to the second.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(DwordAt(asked[0].data, 4), 77u);
    // The nickname is cut to 15 characters, which leaves room for the terminator in a field of 16.
    EXPECT_EQ(TextAt(asked[0].data, 8), u"nobody-here-at-");

    find.SendMessage(WM_COMMAND, IDCANCEL, 0);
    // Cancel destroys the window only. The reference taken at the start stays valid, and the
    // dialog can be shown again through the same object.
    EXPECT_EQ(find.m_hWnd, nullptr);
    m_people->ShowFindUserDialog();
    EXPECT_EQ(find.ResultList().GetItemCount(), 0);
}

} // namespace

namespace {

// Renders the windows for the documentation. Disabled: run once by hand
// with --gtest_also_run_disabled_tests and JV_SCREENSHOT_DIR set.
TEST_F(PeopleWindows, DISABLED_Screenshots)
{
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    const std::string base = std::string(folder ? folder : ".") + "/";
    m_rig.UserComes(2001, 0, 0, 3, u"牛魔王");
    m_rig.UserComes(2002, 0, 2, 3, u"小红");
    SetOwnRights(0x3F7F);

    ASSERT_TRUE(m_rig.Deliver(2, 201, WhisperBytes(2001, 1000, u"你好，来一局？")));
    CShortMessage& window = *m_people->Conversation(0);
    window.AddMessage(u"me", u"好啊，等我一下，马上就来", RGB(0, 0, 0), true, false);
    window.GetDlgItem(IDC_WHISPER_INPUT)->SetWindowText(u"我在第一桌");
    // Gives the window time to lay out and paint, since the capture takes what is drawn at that
    // moment.
    ProcessFor(300);
    ASSERT_TRUE(WindowTesting::CaptureWindow(window.m_hWnd).save(QString::fromStdString(base + "private-message.png")));
    window.SendMessage(WM_COMMAND, IDC_WHISPER_CLOSE, 0);

    QImage menuPicture;
    MenuTesting::SetChooser([&](HMENU) {
        // The popup exists only while the menu is open, so its picture has to be taken inside the
        // chooser. If no popup is active, the picture stays null and the check below fails.
        auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (open && !open->actions().isEmpty())
            menuPicture = open->grab().toImage();
        return -1;
    });
    m_people->ShowUserMenu(User(2002), CPoint(60, 60));
    MenuTesting::SetChooser(nullptr);
    ASSERT_FALSE(menuPicture.isNull());
    ASSERT_TRUE(menuPicture.save(QString::fromStdString(base + "user-menu.png")));

    // RunMenuCommand is given no user; it relies on the menu opened just before, even though that
    // was dismissed.
    m_people->RunMenuCommand(kMenuWarning);
    CManagerSendWarning& warning = m_people->WarningDialog();
    ASSERT_NE(warning.m_hWnd, nullptr);
    warning.GetDlgItem(IDC_WARNING_TEXT)->SetWindowText(u"请注意言行，文明游戏。");
    ProcessFor(300);
    ASSERT_TRUE(WindowTesting::CaptureWindow(warning.m_hWnd).save(QString::fromStdString(base + "admin-warning.png")));
}

} // namespace
