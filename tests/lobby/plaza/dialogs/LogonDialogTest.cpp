// The logon dialog driven through messages: its refusals and their focus,
// the remembered and typed password, the modes, the network panel,
// registration, the web-token logon and the window's shape.
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QMouseEvent>
#include <QImage>
#include <QWidget>
#include <QRegion>

#include <gtest/gtest.h>

#include "CControlWnd.h"
#include "CWnd.h"
#include "ControlMessages.h"
#include "Global.h"
#include "TextCodec.h"
#include "WindowApi.h"
#include "WindowShape.h"
#include "VirtualKeys.h"
#include "WindowTesting.h"
#include "WindowWidget.h"

#include "DlgLogon.h"
#include "GlobalUnits.h"
#include "LobbyGlobals.h"
#include "LobbyUser.h"
#include "LogonDialogsTestSupport.h"
#include "RememberedAccounts.h"
#include "WindowTestSupport.h"

namespace {

// Tests that store an account store it under this id, and TearDown forgets the same id, so nothing
// remembered leaks into the next test.
constexpr DWORD kRememberedId = 4321;

const std::vector<LogonServerEntry> kOneServer = {{u"电信一区", u"  10.0.0.7 "}};

class LogonDialogTest : public ::testing::Test {
protected:
    // Runs after each test, and FocusStartsInTheFormAndTabFollowsIt also calls it by hand, so it
    // has to bear a second call on a dialog whose window is already destroyed.
    void TearDown() override
    {
        // A test that never called Make has no dialog.
        if (dialog)
            dialog->DestroyLogonWindow();
        ForgetAccount(kRememberedId);
        WindowTesting::ProcessPendingMessages();
    }

    void Make(std::vector<LogonServerEntry> servers)
    {
        LogonFormSettings settings;
        settings.servers = std::move(servers);
        settings.registerServer = u"register.example";
        // A fixed number and a fixed serial make each run repeat the last one.
        settings.random = [] { return 0; };
        settings.machineSerial = [] { return std::string("serial"); };
        form = std::make_unique<LogonForm>(g_GlobalUnits, proxy, std::move(settings));
        dialog = std::make_unique<CDlgLogon>(*form, plaza);
        LogonDialogServices services;
        services.messageBox = messages.Box();
        services.commandLine = [this] { return commandLine; };
        // Notes the address asked for and gives the prepared answer, so no test needs a network.
        services.fetch = [this](const CString& address) {
            fetched.push_back(address);
            return answer;
        };
        // Stands in for the registration dialog: a prepared entry counts as completed and is
        // copied out, while a null one counts as cancelled and leaves the entry alone.
        services.runRegistration = [this](CWnd*, RegistrationEntry& entry) {
            if (registration)
                entry = *registration;
            return registration != nullptr;
        };
        dialog->SetServices(services);
        // A failed ASSERT returns from Make alone; the calling test still goes on to its next
        // line.
        ASSERT_TRUE(dialog->EnsureLogonWindow(nullptr));
        dialog->ShowAndActivate();
        WindowTesting::ProcessPendingMessages();
    }

    // Acts like a click on the button: WPARAM holds the id in its low word and notification code
    // 0, which is BN_CLICKED. Pending messages are then worked off, so a test may check the
    // results at once.
    void Command(UINT id)
    {
        dialog->SendMessage(WM_COMMAND, WPARAM(id), 0);
        WindowTesting::ProcessPendingMessages();
    }
    CWnd* Item(UINT id) const { return dialog->GetDlgItem(int(id)); }
    std::string TextOf(UINT id) const
    {
        CString text;
        Item(id)->GetWindowText(text);
        return Utf16ToUtf8(text.view());
    }
    // The focus may sit in a child window of the control, such as the edit inside a combo box, so
    // a child counts as the control itself.
    bool HasFocus(UINT id) const
    {
        const HWND focus = ::GetFocus();
        const HWND control = Item(id)->GetSafeHwnd();
        return focus == control || ::IsChild(control, focus);
    }
    // Reads the password through the account the form would remember for an empty user, so it is
    // meaningful after a logon or registration has been accepted.
    CString SentPassword() const { return form->AccountToRememberFor(tagLobbyUser {}).password; }

    ProxySettings proxy;
    RecordingPlaza plaza;
    MessageRecorder messages;
    CString commandLine;
    CString answer;
    std::vector<CString> fetched;
    std::unique_ptr<RegistrationEntry> registration;
    std::unique_ptr<LogonForm> form;
    // Declared last and so destroyed first, while the form, the plaza and the members its service
    // lambdas read through this still exist.
    std::unique_ptr<CDlgLogon> dialog;
};

// One refused input: what is filled in, the message it must give and the control that must hold
// the focus afterwards.
struct RefusalCase {
    const char* name;
    bool withServer;
    UINT modeButton;
    const char16_t* account;
    const char16_t* gameId;
    int proxyType;      // entry of the type box
    const char16_t* expected;
    UINT focus;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LogonRefusalTest : public LogonDialogTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LogonRefusalTest, ShowsTheRefusalAndFocusesTheField)
{
    const RefusalCase& refusal = GetParam();
    Make(refusal.withServer ? kOneServer : std::vector<LogonServerEntry> {});
    // The mode is chosen first because it decides whether the account or the game ID is checked.
    Command(refusal.modeButton);
    Item(kAccountBoxId)->SetWindowText(refusal.account);
    Item(kGameIdBoxId)->SetWindowText(refusal.gameId);
    dialog->SendDlgItemMessage(int(kLogonProxyTypeBox), CB_SETCURSEL, WPARAM(refusal.proxyType));
    // The proxy address is blank in all rows, yet it is refused just in the row with type 2; the
    // rows with type 0 must reach their own refusal.
    Item(kProxyServerEditId)->SetWindowText(u"");

    Command(IDOK);

    // Exactly one box: the logon stops at the first refusal, asks for no connection and leaves the
    // dialog open for a correction.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, refusal.expected);
    EXPECT_EQ(messages.shown[0].caption, CGlobal::instance().GetMessageCaption().GetString());
    EXPECT_TRUE(HasFocus(refusal.focus));
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_EQ(plaza.connectRequests, 0);
}

// Three blanks count as an empty account, and the valid ID 12 beside them does not help in account
// mode. In game ID mode "abc" is refused like "0", although an account is filled in.
INSTANTIATE_TEST_SUITE_P(
    Input, LogonRefusalTest,
    ::testing::Values(
        RefusalCase {"no_server", false, kLogonByAccountButton, u"alice", u"", 0,
                     u"登录服务器不能为空，请重新选择或者输入登录服务器！", kServerBoxId},
        RefusalCase {"blank_account", true, kLogonByAccountButton, u"   ", u"12", 0,
                     u"用户登录帐号不能为空，请重新输入登录帐号！", kAccountBoxId},
        RefusalCase {"game_id_zero", true, kLogonByGameIdButton, u"alice", u"0", 0,
                     u"用户登录 ID 不能为空，请重新输入登录 ID ！", kGameIdBoxId},
        RefusalCase {"game_id_letters", true, kLogonByGameIdButton, u"alice", u"abc", 0,
                     u"用户登录 ID 不能为空，请重新输入登录 ID ！", kGameIdBoxId},
        RefusalCase {"socks5_without_server", true, kLogonByAccountButton, u"alice", u"", 2,
                     u"代理服务器地址不能为空，请重新输入代理服务器地址！", kProxyServerEditId}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogonDialogTest, ProxyRefusalOpensTheNetworkPanelSoTheFocusIsUsable)
{
    Make(kOneServer);
    Item(kAccountBoxId)->SetWindowText(u"alice");
    dialog->SendDlgItemMessage(int(kLogonProxyTypeBox), CB_SETCURSEL, 2);
    Item(kProxyServerEditId)->SetWindowText(u"");
    // The starting state matters: with the panel closed the address field is disabled, and a
    // disabled window cannot take the focus. The refusal therefore has to open the panel before it
    // moves the focus.
    ASSERT_FALSE(dialog->IsNetworkPanelOpen());
    ASSERT_FALSE(Item(kProxyServerEditId)->IsWindowEnabled());

    Command(IDOK);

    EXPECT_TRUE(dialog->IsNetworkPanelOpen());
    EXPECT_TRUE(Item(kProxyServerEditId)->IsWindowEnabled());
    CRect window;
    dialog->GetWindowRect(&window);
    // Opening the panel also grows the window, otherwise the enabled field would lie outside it.
    EXPECT_EQ(window.Height(), kLogonExpandedHeight);
}

TEST_F(LogonDialogTest, AcceptedInputHidesTheDialogAndAsksThePlazaToConnect)
{
    Make(kOneServer);
    // The account is typed with blanks at both ends and must come out of the form as "alice".
    Item(kAccountBoxId)->SetWindowText(u"  alice ");
    // With no proxy the other proxy fields take no part.
    Item(kLogonProxyPortEdit)->SetWindowText(u"abc");

    Command(IDOK);

    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(plaza.connectRequests, 1);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(form->GetChosenServer(), CString(u"10.0.0.7"));
    EXPECT_EQ(form->GetAccount(), CString(u"alice"));
    EXPECT_EQ(proxy.type, PROXY_NONE);
}

TEST_F(LogonDialogTest, GameIdModeShowsTheIdBoxAndLogsOnWithIt)
{
    Make(kOneServer);
    Command(kLogonByGameIdButton);
    EXPECT_FALSE(Item(kAccountBoxId)->IsWindowVisible());
    EXPECT_TRUE(Item(kGameIdBoxId)->IsWindowVisible());
    EXPECT_FALSE(Item(kLogonAccountLabel)->IsWindowVisible());
    EXPECT_TRUE(Item(kLogonGameIdLabel)->IsWindowVisible());

    // The form turns the text "77" into the number 77; this is the accepted counterpart of the "0"
    // and "abc" refusals.
    Item(kGameIdBoxId)->SetWindowText(u"77");
    Command(IDOK);
    EXPECT_EQ(plaza.connectRequests, 1);
    EXPECT_EQ(form->GetGameId(), 77u);

    // Back to the account: the box shows again with its text.
    dialog->ShowAndActivate();
    Item(kAccountBoxId)->SetWindowText(u"alice");
    Command(kLogonByAccountButton);
    EXPECT_TRUE(Item(kAccountBoxId)->IsWindowVisible());
    EXPECT_FALSE(Item(kGameIdBoxId)->IsWindowVisible());
    EXPECT_EQ(TextOf(kAccountBoxId), "alice");
}

// What the player does between opening the dialog with a remembered password and pressing Enter.
// Clicking into the account box drops the password, opening the list does not, and picking the
// account again brings it back.
enum class PasswordStep { Untouched, ClickAccountBox, Typed, OpenAndCloseList, ClickThenPickTheSameAccount };

// Clicks a row of an open combo box's list, as the mouse does.
void ClickListRow(CWnd& combo, int row)
{
    // The list belongs to the Qt combo box behind the window, so the control's widget is fetched
    // and checked before use. The ASSERTs need this function to return void.
    auto* control = dynamic_cast<CControlWnd*>(&combo);
    ASSERT_NE(control, nullptr);
    auto* box = qobject_cast<QComboBox*>(control->Widget());
    ASSERT_NE(box, nullptr);
    QAbstractItemView* list = box->view();
    // visualRect answers in the coordinates of the list's viewport, which is why the events go to
    // the viewport and not to the list.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    // Press and release form one click. On the release the left button is already up, so the set
    // of held buttons is empty.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event may live on the stack.
        QApplication::sendEvent(list->viewport(), &event);
    }
    WindowTesting::ProcessPendingMessages();
}

// One way to Enter: the step taken first and the password that must then be sent.
struct PasswordCase {
    const char* name;
    PasswordStep step;
    const char16_t* sent;
};

class LogonPasswordTest : public LogonDialogTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(LogonPasswordTest, RememberedPasswordIsSentUntilThePlayerStartsAnother)
{
    AccountToRemember remembered;
    remembered.logonServer = u"10.0.0.7";
    remembered.gameId = kRememberedId;
    remembered.account = u"alice";
    remembered.passToken = u"token";
    remembered.password = u"secret";
    remembered.rememberPassword = true;
    // Stored before Make, because the dialog fills its boxes from the remembered accounts while it
    // opens.
    RememberAccount(remembered);
    Make(kOneServer);

    ASSERT_EQ(TextOf(kAccountBoxId), "alice");
    // Ten stars stand in for the six letters of "secret", so the field shows neither the password
    // nor its length. Sending the field's text as it is would send the stars.
    ASSERT_EQ(TextOf(kLogonPasswordEdit), "**********");
    ASSERT_EQ(dialog->IsDlgButtonChecked(int(kLogonRememberCheck)), UINT(BST_CHECKED));
    ASSERT_FALSE(form->IsPasswordEdited());

    switch (GetParam().step) {
    case PasswordStep::Untouched:
        break;
    case PasswordStep::ClickAccountBox:
        // A point near the left edge, in the text part of the box and away from the drop-down
        // button.
        WindowTesting::Click(Item(kAccountBoxId)->GetSafeHwnd(), POINT {20, 8});
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(TextOf(kLogonPasswordEdit), "");
        break;
    case PasswordStep::OpenAndCloseList: {
        // The drop-down button opens the list; closing it picks nothing.
        CRect box;
        Item(kAccountBoxId)->GetClientRect(&box);
        // Eight pixels inside the right edge and halfway down, which is on the drop-down button.
        // Unlike a click in the text, this must leave the stars standing.
        WindowTesting::Click(Item(kAccountBoxId)->GetSafeHwnd(), POINT {box.right - 8, box.Height() / 2});
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(static_cast<CComboBox*>(Item(kAccountBoxId))->GetDroppedState());
        static_cast<CComboBox*>(Item(kAccountBoxId))->ShowDropDown(FALSE);
        WindowTesting::ProcessPendingMessages();
        EXPECT_EQ(TextOf(kLogonPasswordEdit), "**********");
        break;
    }
    case PasswordStep::ClickThenPickTheSameAccount:
        WindowTesting::Click(Item(kAccountBoxId)->GetSafeHwnd(), POINT {20, 8});
        WindowTesting::ProcessPendingMessages();
        // The click has to clear the stars first, or their return after the pick would prove
        // nothing.
        ASSERT_EQ(TextOf(kLogonPasswordEdit), "");
        static_cast<CComboBox*>(Item(kAccountBoxId))->ShowDropDown(TRUE);
        WindowTesting::ProcessPendingMessages();
        // Row 0 is the account already shown, so the selection does not change. The pick must
        // still bring the remembered password back.
        ClickListRow(*Item(kAccountBoxId), 0);
        EXPECT_EQ(TextOf(kLogonPasswordEdit), "**********");
        break;
    case PasswordStep::Typed:
        Item(kLogonPasswordEdit)->SetFocus();
        // Selects the whole text from 0 to the end, so the typed letters replace the stars instead
        // of joining them.
        dialog->SendDlgItemMessage(int(kLogonPasswordEdit), EM_SETSEL, 0, -1);
        WindowTesting::InjectText(u"newpass");
        WindowTesting::ProcessPendingMessages();
        break;
    }

    // Enter is pressed in the password field, so the logon takes the player's way through the
    // keyboard and not the Command helper.
    Item(kLogonPasswordEdit)->SetFocus();
    WindowTesting::InjectKey(VK_RETURN);
    WindowTesting::ProcessPendingMessages();
    ASSERT_EQ(plaza.connectRequests, 1);
    // In the untouched row the field still holds ten stars, yet "secret" must be sent; after the
    // click into the account box the password sent is empty.
    EXPECT_EQ(SentPassword(), CString(GetParam().sent));
}

INSTANTIATE_TEST_SUITE_P(Steps, LogonPasswordTest,
                         ::testing::Values(PasswordCase {"untouched", PasswordStep::Untouched, u"secret"},
                                           PasswordCase {"click_account_box", PasswordStep::ClickAccountBox, u""},
                                           PasswordCase {"typed", PasswordStep::Typed, u"newpass"},
                                           PasswordCase {"open_and_close_list", PasswordStep::OpenAndCloseList,
                                                         u"secret"},
                                           PasswordCase {"click_then_pick_the_same_account",
                                                         PasswordStep::ClickThenPickTheSameAccount, u"secret"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stores the account under kRememberedId, where TearDown finds and forgets it. Call it before
// Make, which is when the dialog reads the store.
void RememberAlice()
{
    AccountToRemember remembered;
    remembered.logonServer = u"10.0.0.7";
    remembered.gameId = kRememberedId;
    remembered.account = u"alice";
    remembered.passToken = u"token";
    remembered.password = u"secret";
    remembered.rememberPassword = true;
    RememberAccount(remembered);
}

// The focus starts where the player types first, and Tab walks the form in
// its order: server, account, password, remember, then the buttons, OK first.
TEST_F(LogonDialogTest, FocusStartsInTheFormAndTabFollowsIt)
{
    // The round without an account comes first, while nothing is stored by this test; the second
    // stores one before its dialog is made.
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered ? "remembered account" : "no remembered account");
        if (remembered)
            RememberAlice();
        Make(kOneServer);
        // With the account filled in, the password is the next thing to type, so the focus starts
        // there; otherwise it starts in the account box.
        EXPECT_TRUE(HasFocus(remembered ? UINT(kLogonPasswordEdit) : UINT(kAccountBoxId)));
        // Both rounds began with the focus in different places, so the walk is started from the
        // same box.
        Item(kAccountBoxId)->SetFocus();
        for (const UINT next : {UINT(kLogonPasswordEdit), UINT(kLogonRememberCheck), UINT(IDOK), UINT(IDCANCEL)}) {
            WindowTesting::InjectKey(VK_TAB);
            WindowTesting::ProcessPendingMessages();
            EXPECT_TRUE(HasFocus(next)) << next;
        }
        Item(kServerBoxId)->SetFocus();
        WindowTesting::InjectKey(VK_TAB);
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(HasFocus(kAccountBoxId)) << "the server comes before the account";
        // Closes this round's window and forgets the account before the next Make. The test
        // framework calls TearDown once more after the last round.
        TearDown();
    }
}

// Typing the account, Tab, the password and Enter logs on with them; the
// remembered account is still there.
TEST_F(LogonDialogTest, AccountTabPasswordEnterLogsOn)
{
    RememberAlice();
    Make(kOneServer);
    Item(kAccountBoxId)->SetFocus();
    // Empties the box of the remembered "alice", so that "bob" is the whole account and not an
    // addition to it.
    Item(kAccountBoxId)->SetWindowText(u"");
    WindowTesting::InjectText(u"bob");
    WindowTesting::InjectKey(VK_TAB);
    // The test works off no messages between these inputs. Tab must have moved the focus by the
    // time this text arrives, or it would end up in the account box.
    WindowTesting::InjectText(u"hunter2");
    WindowTesting::InjectKey(VK_RETURN);
    WindowTesting::ProcessPendingMessages();

    ASSERT_EQ(plaza.connectRequests, 1);
    EXPECT_EQ(form->GetAccount(), CString(u"bob"));
    EXPECT_EQ(SentPassword(), CString(u"hunter2"));
    // Logging on as someone else must not touch the password stored for alice.
    EXPECT_TRUE(LoadStoredPassword(kRememberedId).remembered);
}

QColor ImagePixel(const QImage& image, POINT at)
{
    return QColor(image.pixel(at.x, at.y));
}

// A COLORREF keeps red in its lowest byte and blue in its third, the reverse of the usual web
// order. 0xFFEACF is therefore red 207, green 234, blue 255, a light blue.
QColor FromColorRef(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// The labels and links lie on their own backgrounds, the skin's logon colour
// or the field panel's, and the text edits sit in white framed boxes like the
// combo boxes, on the window and on the network panel.
TEST_F(LogonDialogTest, LabelsAndEditsShowTheirBackgroundsAndFrames)
{
    Make(kOneServer);
    // The panel has to be open before the capture, since some of the edits checked below lie on
    // it.
    Command(kLogonNetworkButton);
    ASSERT_TRUE(dialog->IsNetworkPanelOpen());
    WindowTesting::ProcessPendingMessages();
    const QImage shown = WindowTesting::CaptureWindow(*dialog);
    // Turns a control's screen rectangle into the dialog's client coordinates, which serve as
    // pixel positions in the capture.
    auto placeOf = [&](UINT id) {
        CRect rect;
        Item(id)->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        return rect;
    };
    const struct {
        UINT id;
        COLORREF background;
    } labels[] = {
        {1092, 0xFFEACF}, {1123, 0xFFEACF}, {1122, 0xFFEACF}, {1125, 0xFFEACF}, {1124, 0xFFEACF},
        {1126, 0xFFEACF}, {kLogonHomeLink, 0xFFEACF}, {kLogonAccountLabel, 0xFFF0F0},
        {1096, 0xFFF0F0}, {kLogonGetPasswordLink, 0xFFF0F0}, {kLogonRegisterLink, 0xFFF0F0},
    };
    for (const auto& label : labels) {
        const CRect rect = placeOf(label.id);
        // Labels are right-aligned and links left-aligned: the opposite
        // corner holds no text.
        const POINT at = label.id == kLogonHomeLink || label.id == kLogonGetPasswordLink ||
                                 label.id == kLogonRegisterLink
                             ? POINT {rect.right - 2, rect.top + 1}
                             : POINT {rect.left + 1, rect.top + 1};
        EXPECT_EQ(ImagePixel(shown, at), FromColorRef(label.background)) << label.id;
    }
    for (const UINT id : {UINT(kLogonPasswordEdit), UINT(kProxyServerEditId), UINT(kLogonProxyUserEdit),
                          UINT(kLogonProxyPasswordEdit)}) {
        const CRect field = placeOf(id);
        Item(id)->SetWindowText(u"");
        // Two pixels below the top edge, in the middle of the width, lies the white of the box.
        EXPECT_EQ(ImagePixel(shown, POINT {field.left + field.Width() / 2, field.top + 2}), QColor(255, 255, 255)) << id;
        EXPECT_EQ(ImagePixel(shown, POINT {field.left - 4, field.top + field.Height() / 2}), FromColorRef(0xFFB856))
            << id << " frame left of the field";
        // A rectangle's bottom is one past its last row, so this pixel is already outside the edit
        // and must show the frame. 0xFFB856 is red 86, green 184, blue 255.
        EXPECT_EQ(ImagePixel(shown, POINT {field.left + field.Width() / 2, field.bottom}), FromColorRef(0xFFB856))
            << id << " frame below the field";
    }
}

// Whether the Qt widget of a window, which is what the desktop shows, is
// visible.
bool ShownOnTheScreen(HWND window)
{
    // Searches all widgets of the application, as the one for a control is not a top-level widget.
    // A window without a widget counts as not shown.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* own = dynamic_cast<WindowWidget*>(widget); own && own->Window() == window)
            return own->isVisible();
    }
    return false;
}

// The buttons the dialog keeps hidden stay hidden on the screen too, where
// they would stand as blank boxes in the bottom bar.
TEST_F(LogonDialogTest, HiddenButtonsDoNotShowOnTheScreen)
{
    Make(kOneServer);
    for (const UINT id : {UINT(kLogonPayButton), UINT(kLogonHomeButton)}) {
        EXPECT_FALSE(Item(id)->IsWindowVisible()) << id;
        // The window's own visible state and that of its Qt widget are kept apart, so both are
        // checked.
        EXPECT_FALSE(ShownOnTheScreen(Item(id)->GetSafeHwnd())) << id;
    }
    // Shows that the search does find a visible button; without this the results above could come
    // from a search that finds nothing.
    EXPECT_TRUE(ShownOnTheScreen(Item(IDOK)->GetSafeHwnd()));
}

TEST_F(LogonDialogTest, ForgettingTheAccountClearsBothBoxesAndThePassword)
{
    AccountToRemember remembered;
    remembered.gameId = kRememberedId;
    remembered.account = u"alice";
    remembered.password = u"secret";
    remembered.rememberPassword = true;
    RememberAccount(remembered);
    Make(kOneServer);
    // The boxes must be filled before the button is pressed, or the checks for empty ones would
    // hold from the start.
    ASSERT_EQ(TextOf(kAccountBoxId), "alice");

    Command(kLogonForgetButton);

    EXPECT_EQ(dialog->SendDlgItemMessage(int(kAccountBoxId), CB_GETCOUNT), 0);
    EXPECT_EQ(dialog->SendDlgItemMessage(int(kGameIdBoxId), CB_GETCOUNT), 0);
    EXPECT_EQ(TextOf(kLogonPasswordEdit), "");
    EXPECT_EQ(dialog->IsDlgButtonChecked(int(kLogonRememberCheck)), UINT(BST_UNCHECKED));
    // Clearing the boxes is not enough: the stored password must be gone too, or the next dialog
    // would offer it again.
    EXPECT_FALSE(LoadStoredPassword(kRememberedId).remembered);
}

TEST_F(LogonDialogTest, CompletedRegistrationBecomesTheNextRequest)
{
    registration = std::make_unique<RegistrationEntry>();
    registration->account = u"newbie";
    registration->nickname = u"新人";
    registration->password = u"secret1";
    registration->mobilePhone = u"13800000000";
    Make(kOneServer);

    Command(kLogonRegisterButton);

    EXPECT_TRUE(form->IsRegistrationPending());
    EXPECT_EQ(form->GetChosenServer(), CString(u"register.example"));
    EXPECT_EQ(form->GetAccount(), CString(u"newbie"));
    EXPECT_EQ(plaza.connectRequests, 1);
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(LogonDialogTest, CancelledRegistrationShowsTheDialogAgain)
{
    Make(kOneServer);
    Command(kLogonRegisterButton);
    EXPECT_FALSE(form->IsRegistrationPending());
    EXPECT_EQ(plaza.connectRequests, 0);
    EXPECT_TRUE(dialog->IsWindowVisible());
}

// The frame's web address as a token logon leaves it; the test puts back
// the address it found.
class WebTokenLogonDialogTest : public LogonDialogTest {
protected:
    // The address already has a query, so whatever the logon adds must be joined with "&" and not
    // "?".
    void SetUp() override { CGlobal::instance().SetFrameWebAddress(u"http://hall.example/my.aspx?from=hall"); }
    void TearDown() override
    {
        // The dialog goes first, so it cannot change the address after it has been put back.
        LogonDialogTest::TearDown();
        CGlobal::instance().SetFrameWebAddress(m_found);
    }
    static CString FrameWebAddress() { return CGlobal::instance().GetFrameWebAddress(); }

private:
    // Read while the test object is built, which is before SetUp overwrites the address.
    CString m_found = CGlobal::instance().GetFrameWebAddress();
};

TEST_F(WebTokenLogonDialogTest, AcceptedWebTokenLogsOnWithTheAnsweredAccount)
{
    // The token splits at its first dash: "part" becomes a and the rest, "a-b", becomes b with its
    // own dash kept.
    commandLine = u"part-a-b";
    // The "8" before the comma accepts the token, and what follows the comma is the account, blank
    // included.
    answer = u"8,player 1";
    Make(kOneServer);

    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0], CString(u"http://check.example/?a=part&b=a-b"));
    EXPECT_EQ(TextOf(kAccountBoxId), "player 1");
    EXPECT_EQ(plaza.connectRequests, 1);
    // The answer brings no password, so the fixed one for web tokens is sent.
    EXPECT_EQ(SentPassword(), CString(kDefaultWebTokenPassword));
    EXPECT_TRUE(messages.shown.empty());
    // The frame's page carries the token's second part and the account,
    // each one value of the address's query.
    EXPECT_EQ(FrameWebAddress(), CString(u"http://hall.example/my.aspx?from=hall&tkey=a-b&userid=player%201"));
}

TEST_F(WebTokenLogonDialogTest, RefusedWebTokenEndsTheDialog)
{
    commandLine = u"part-b";
    // "08" must be refused although "8" is accepted, so the code cannot be compared as a number.
    answer = u"08,expired";
    Make(kOneServer);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].caption, kWebTokenRefusalCaption);
    // The dialog takes its cancel path as soon as the box is answered.
    EXPECT_TRUE(WindowTesting::ProcessUntil([this] { return !::IsWindow(dialog->GetSafeHwnd()); }));
    EXPECT_EQ(plaza.connectRequests, 0);
    // The token's second part is added even after a refusal, but no userid, as no account was
    // accepted.
    EXPECT_EQ(FrameWebAddress(), CString(u"http://hall.example/my.aspx?from=hall&tkey=b"));
}

// A window beneath the dialog, counting the presses it gets.
class PressCounter : public FrameStandIn {
public:
    int presses = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Counts the press and still passes it on, so the frame behaves as usual.
        if (message == WM_LBUTTONDOWN)
            ++presses;
        return FrameStandIn::WindowProc(message, wParam, lParam);
    }
};

// The colour the dialog gives a link's text when the link is drawn.
COLORREF LinkTextColour(CDlgLogon& dialog, UINT id)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CWnd* link = dialog.GetDlgItem(int(id));
    // Sends the message a static control sends its parent before drawing. The dialog sets the text
    // colour in the memory DC, where it can be read back without painting anything.
    dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                       LPARAM(HandleValue(link->GetSafeHwnd())));
    return dc.GetTextColor();
}

TEST_F(LogonDialogTest, LinksShowWhetherTheMouseIsOverThemAndWhetherTheyWereOpened)
{
    Make(kOneServer);
    dialog->ShowAndActivate();
    WindowTesting::ProcessPendingMessages();
    CWnd* link = dialog->GetDlgItem(int(kLogonGetPasswordLink));
    ASSERT_NE(link, nullptr);
    CRect place;
    link->GetWindowRect(&place);
    dialog->ScreenToClient(&place);

    // Red is the low byte here: 0x1D6B8F is a brown for a link at rest, 0x0000FF is red for one
    // under the mouse, and 0xFF0000 is blue for one already opened.
    EXPECT_EQ(LinkTextColour(*dialog, kLogonGetPasswordLink), COLORREF(0x1D6B8F));
    WindowTesting::InjectMouse(dialog->GetSafeHwnd(), WM_MOUSEMOVE, place.CenterPoint());
    EXPECT_EQ(LinkTextColour(*dialog, kLogonGetPasswordLink), COLORREF(0x0000FF)) << "under the mouse";
    // The hover belongs to one link, so its neighbour must keep the resting colour.
    EXPECT_EQ(LinkTextColour(*dialog, kLogonRegisterLink), COLORREF(0x1D6B8F));
    WindowTesting::InjectMouse(dialog->GetSafeHwnd(), WM_MOUSEMOVE, POINT {210, 20});
    EXPECT_EQ(LinkTextColour(*dialog, kLogonGetPasswordLink), COLORREF(0x1D6B8F)) << "the mouse left it";

    // Sends the notification a clicked label gives its parent. The mouse was moved away before, so
    // the blue that follows comes from the click and not from hovering.
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(kLogonGetPasswordLink, STN_CLICKED), 0);
    EXPECT_EQ(LinkTextColour(*dialog, kLogonGetPasswordLink), COLORREF(0xFF0000)) << "opened";
    EXPECT_EQ(LinkTextColour(*dialog, kLogonRegisterLink), COLORREF(0x1D6B8F));
}

TEST_F(LogonDialogTest, WindowIsCutToTheBackgroundPicture)
{
    Make(kOneServer);
    ASSERT_EQ(dialog->GetPictureSize(), CSize(420, 330));
    CRect window;
    dialog->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), 420);
    // The picture is 330 high, but the closed dialog takes its height from the constant; the width
    // follows the picture.
    EXPECT_EQ(window.Height(), kLogonCollapsedHeight);

    QRegion shape;
    ASSERT_TRUE(GetWindowShape(dialog->GetSafeHwnd(), &shape));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    // The middle of the 420 x 330 picture, which has to stay part of the window.
    EXPECT_TRUE(shape.contains(QPoint(210, 165)));

    // A press on the cut-off corner reaches the window beneath.
    PressCounter beneath;
    // Takes the dialog's own rectangle. Being created later it may cover the dialog, so the dialog
    // is activated again before the press.
    ASSERT_TRUE(beneath.CreateFrame(window));
    dialog->ShowAndActivate();
    WindowTesting::ProcessPendingMessages();
    // The press is aimed at the dialog's handle, yet (1, 1) is outside its shape, so the window
    // beneath must count it.
    WindowTesting::InjectMouse(dialog->GetSafeHwnd(), WM_LBUTTONDOWN, POINT {1, 1}, MK_LBUTTON);
    WindowTesting::InjectMouse(dialog->GetSafeHwnd(), WM_LBUTTONUP, POINT {1, 1});
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(beneath.presses, 1);
    beneath.DestroyWindow();
}

}
