// The stud game window in this process, linked to the lobby's end of the
// channel: a game from the free scene to the end display with the view's
// buttons clicked, the lock buttons and their guard, the peek at the own
// hidden card, and a table left alone by hostile records. With
// JV_SCREENSHOT_DIR set, the table is saved mid-game and at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QTimer>

#include "ChannelProtocol.h"
#include "GameClientDlg.h"
#include "GameOption.h"
#include "GameTableWindowTest.h"
#include "LobbyChannelPeer.h"
#include "ProcessFor.h"
#include "SessionTestFolder.h"
#include "StandardControls.h"
#include "StudControlIds.h"
#include "StudRecordBytes.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace stud;
using namespace lobby_peer;

namespace {

// Google Test runs this once before the first test, so the application and the control classes
// exist before a fixture opens a window.
struct Headless : testing::Environment {
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        // The controls of the dialog templates, as the frame's application
        // object registers them in the program.
        RegisterStandardControls();
    }
};
// Registered by a static initialiser, so it is in place before the tests are run. Google Test
// takes ownership of the object; it must not be deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Headless);

// A chair other than 0, so that the chair numbers in the records and the seat numbers in the view
// differ and a mix-up of the two shows.
constexpr std::uint16_t kMeChair = 1;

void SaveScreenshot(const QImage& picture, const char* name)
{
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR"))
        picture.save(QString::fromUtf8(folder) + "/" + name);
}

// The record builders and the channel peer each have a byte vector type of their own; this copies
// from the first to the second.
Bytes Of(const studbytes::Bytes& bytes)
{
    return Bytes(bytes.begin(), bytes.end());
}

class TableWindow : public GameTableWindowTest<CGameClientDlg> {
protected:
    // The peer's server info and users are filled in before the dialog opens. The player's id,
    // 9001 + 1, has to agree with the id the loop gives the user on chair 1.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenPeer());
        m_peer->serverInfo.userId = 9001 + kMeChair;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 4;
        m_peer->serverInfo.kindId = 10001;
        const char16_t* names[4] = {u"东家", u"玩家乙", u"西家", u"北家"};
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            User user;
            user.userId = 9001 + chair;
            user.chair = chair;
            user.status = 6;
            user.gameCoins = 50000 + 10000 * chair;
            user.nickname = names[chair];
            m_peer->tableUsers.push_back(user);
        }
        // The fault reporter stand-in logs to this file while the frame
        // comes up, and only then.
        m_faultLog = m_folder.Path() + "/faultkit.log";
        setenv("JV_FAULTKIT_LOG", m_faultLog.c_str(), 1);
        OpenDialog();
        unsetenv("JV_FAULTKIT_LOG");
        // A fatal failure inside OpenDialog ends that function but not this one. Checking here
        // makes the set-up itself fail, and Google Test then skips the test's body.
        ASSERT_FALSE(HasFatalFailure());
    }
    // Sends the status first and then the scene record, since the window's scene handler takes the
    // status as an argument beside the record. Pending messages are handled before returning, so a
    // test can look at the result at once.
    void Scene(BYTE status, const studbytes::Bytes& record)
    {
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, Of(record));
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const studbytes::Bytes& data)
    {
        m_peer->SendServerMessage(kMainGame, sub, Of(data));
        WindowTesting::ProcessPendingMessages();
    }
    HWND ButtonWindow(UINT id)
    {
        CSkinButton* button = m_dialog->View().Button(id);
        return button ? button->GetSafeHwnd() : nullptr;
    }
    bool Visible(UINT id) { return ::IsWindowVisible(ButtonWindow(id)) != FALSE; }
    // Clicks the middle of the button's client area. The ASSERT ends this helper and not the
    // calling test, so a missing button is reported and the test goes on.
    void ClickButton(UINT id)
    {
        HWND window = ButtonWindow(id);
        ASSERT_NE(window, nullptr) << id;
        CRect rect;
        ::GetClientRect(window, &rect);
        WindowTesting::Click(window, {rect.Width() / 2, rect.Height() / 2});
        WindowTesting::ProcessPendingMessages();
    }
    // Looks for the request from the m_seen mark onwards, for up to three seconds. Call SkipSeen
    // before the click, or an earlier request with the same number can be taken for the new one.
    std::optional<Received> Relay(std::uint16_t sub) { return m_peer->WaitForRelay(kMainGame, sub, 3000, m_seen); }
    void SkipSeen() { m_seen = m_peer->Messages().size(); }
    QImage Table() { return WindowTesting::CaptureWindow(m_dialog->View().GetSafeHwnd()); }
    // Lets the deal's flights run out.
    void AwaitDeal()
    {
        WindowTesting::ProcessUntil([&] { return !m_dialog->View().IsDealing(); }, 5000);
        // One more pass for whatever the landing of the last card has posted, so that the checks
        // after it see the finished state.
        WindowTesting::ProcessPendingMessages();
    }

    SessionTestFolder m_folder;
    // Index into the peer's messages; those before it are passed over by Relay.
    std::size_t m_seen = 0;
    std::string m_faultLog;
};

TEST_F(TableWindow, AGameFromTheFreeSceneToTheEndDisplay)
{
    Scene(kStatusFree, studbytes::freeScene(100));
    EXPECT_TRUE(Visible(IDC_START));
    EXPECT_TRUE(Visible(IDC_LEAVE));
    SkipSeen();
    ClickButton(IDC_START);
    ASSERT_TRUE(m_peer->WaitForRelay(kMainFrame, 2, 3000, m_seen)) << "no ready";
    EXPECT_FALSE(Visible(IDC_START));

    // Each put takes an offset, a value and a width in bytes. The chair at offset 4 is the one
    // whose turn it is, here the player's own, which is why the operation buttons appear after the
    // deal.
    studbytes::Bytes start = studbytes::roundStart();
    studbytes::put(start, 4, kMeChair, 2);
    studbytes::put(start, 8, 20000, 8);
    studbytes::put(start, 16, 0, 8);
    studbytes::put(start, 24, 100, 8);
    studbytes::put(start, 40, 20000, 8);
    Game(kSubRoundStart, start);
    const StudTable& table = m_dialog->View().Table();
    // The player at chair 1 sits at the bottom; chair 0 to his left.
    EXPECT_EQ(m_dialog->SwitchViewChairID(kMeChair), kOwnSeat);
    EXPECT_EQ(m_dialog->SwitchViewChairID(0), 1);
    EXPECT_TRUE(table.IsDealing());
    AwaitDeal();
    for (WORD seat = 0; seat < kSeatCount; ++seat)
        EXPECT_EQ(table.Row(seat).GetCardCount(), 2) << seat;
    EXPECT_EQ(table.Row(kOwnSeat).IsCardShown(0), false);
    ASSERT_TRUE(Visible(IDC_RAISE_FOUR)) << "the player's turn shows the operation buttons";
    EXPECT_FALSE(::IsWindowEnabled(ButtonWindow(IDC_SHOW_HAND))) << "no show hand with two cards";
    CString caption;
    m_dialog->View().Button(IDC_RAISE_FOUR)->GetWindowText(caption);
    // Four cells of 100, the cell given in the free scene.
    EXPECT_EQ(caption, CString(u"400"));

    // A press on the own hidden card shows it; a second later it hides.
    CCardControl& own = m_dialog->View().Table().Row(kOwnSeat);
    const POINT corner = own.Origin();
    // Five pixels in from the row's left edge is still on the strip of the first card that the
    // second leaves uncovered.
    WindowTesting::Click(m_dialog->View().GetSafeHwnd(), {corner.x + 5, corner.y + 20});
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(own.IsFirstShown());
    // The extra 200 milliseconds leave room for a timer that fires late.
    ProcessFor(1200);
    EXPECT_FALSE(own.IsFirstShown());

    SkipSeen();
    ClickButton(IDC_RAISE_FOUR);
    auto bet = Relay(kSubBetRequest);
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->serverData, Record(8).i64(0, 400).bytes);
    // No answer from the server has been sent yet: the click itself takes the buttons away, so a
    // second bet cannot be clicked for the same turn.
    EXPECT_FALSE(Visible(IDC_RAISE_FOUR));

    // The first two arguments are the chair that bet and the chair whose turn is next; kNoChair
    // ends the betting round. Chair 3 folds, so chair 0 is the last to follow.
    Game(kSubBetNotice, studbytes::betNotice(1, 2, 400, 400));
    Game(kSubBetNotice, studbytes::betNotice(2, 3, 400, 400));
    Game(kSubFoldNotice, studbytes::foldNotice(3, 20000));
    Game(kSubBetNotice, studbytes::betNotice(0, stud::kNoChair, 400, 400));
    Game(kSubDealNotice, studbytes::dealNotice(2, 2, kMeChair, 20000));
    AwaitDeal();
    EXPECT_EQ(table.Row(kOwnSeat).GetCardCount(), 4);
    // Rows go by view seat, not by chair. Seat 0 belongs to chair 3, which folded; chair 0 sits at
    // seat 1.
    EXPECT_EQ(table.Row(0).GetCardCount(), 2) << "the folded chair gets no cards";
    // The ante of 100 and the bet of 400, moved to the total stack when the round closed.
    EXPECT_EQ(table.Stack(2 * kOwnSeat + 1).GetAmount(), 500);
    ASSERT_TRUE(Visible(IDC_SHOW_HAND));
    EXPECT_TRUE(::IsWindowEnabled(ButtonWindow(IDC_SHOW_HAND)));
    ProcessFor(400);
    SaveScreenshot(Table(), "stud-midgame.png");

    SkipSeen();
    ClickButton(IDC_SHOW_HAND);
    bet = Relay(kSubBetRequest);
    ASSERT_TRUE(bet);
    // Show hand bets all that is left of the 20000 after the 500 already put in: 19500.
    EXPECT_EQ(bet->serverData, Record(8).i64(0, 20000 - 500).bytes);
    EXPECT_TRUE(table.BannerOn());

    Game(kSubBetNotice, studbytes::betNotice(1, 2, 19500, 19500));
    Game(kSubBetNotice, studbytes::betNotice(2, 0, 19500, 19500));
    Game(kSubBetNotice, studbytes::betNotice(0, stud::kNoChair, 19500, 19500));
    Game(kSubDealNotice, studbytes::dealNotice(1, 0, stud::kNoChair, 20000));
    // The results go by chair and add up to zero: the winner on chair 1 takes 20000 from each of
    // the two who followed and the ante of 100 from the one who folded. The record is sent while
    // the last cards are still flying.
    Game(kSubRoundEnd, studbytes::roundEnd(-20000, 40100, -20000, -100));
    EXPECT_EQ(table.History(kOwnSeat).userId, 0u) << "the end display waits for the deal";
    AwaitDeal();
    EXPECT_EQ(table.History(kOwnSeat).total, 40100);
    EXPECT_TRUE(table.Row(kOwnSeat).IsFirstShown()) << "the winner's hidden card is turned";
    const CString chat = m_dialog->GetChatText();
    EXPECT_NE(chat.Find(u"胜负情况"), -1);
    EXPECT_NE(chat.Find(u"玩家乙:+40100"), -1);
    EXPECT_NE(chat.Find(u"北家:-100"), -1);
    // The payout moves the chips over several timer ticks, so the pot is checked after these have
    // had time to run.
    ProcessFor(600);
    SaveScreenshot(Table(), "stud-end.png");
    EXPECT_EQ(table.Pot(), 0) << "the chips went to the winner";
}

TEST_F(TableWindow, TheLockButtonsTakeOneClickIn300Milliseconds)
{
    Scene(kStatusFree, studbytes::freeScene(100));
    EXPECT_TRUE(Visible(IDC_LOCK));
    EXPECT_FALSE(Visible(IDC_UNLOCK));
    SkipSeen();
    ClickButton(IDC_LOCK);
    // Comes straight after the first click, within the guard's 300 milliseconds, and must send
    // nothing.
    ClickButton(IDC_LOCK);
    auto lock = Relay(kSubLockRequest);
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->serverData, (Bytes{1, 0, 0xFF, 0xFF}));
    // Gives a wrongly sent second request time to arrive; counting at once could miss it.
    ProcessFor(200);
    EXPECT_EQ(std::count_if(m_peer->Messages().begin() + std::ptrdiff_t(m_seen), m_peer->Messages().end(),
                            [](const Received& r) { return r.serverMain == kMainGame && r.serverSub == kSubLockRequest; }),
              1);

    Game(kSubLockState, studbytes::lockState(true));
    EXPECT_TRUE(m_dialog->View().IsTableLocked());
    EXPECT_TRUE(Visible(IDC_UNLOCK));
    EXPECT_FALSE(Visible(IDC_LOCK));
    // Longer than the guard's 300 milliseconds, so the click on the other lock button is not
    // swallowed as a repeat.
    ProcessFor(350);
    // Locking and unlocking use the same request number and differ in the first byte, so the
    // earlier lock request has to be passed over.
    SkipSeen();
    ClickButton(IDC_UNLOCK);
    auto unlock = Relay(kSubLockRequest);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->serverData, (Bytes{0, 0, 0xFF, 0xFF}));
}

TEST_F(TableWindow, TheSetUpNamesTheWindowAndCallsTheFaultReporterOnce)
{
    CString title;
    m_dialog->GetWindowText(title);
    EXPECT_EQ(title, CString(u"游戏大厅：梭哈游戏 -- Ver：1.2.0.0"));
    std::ifstream log(m_faultLog);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(log, line))
        lines.push_back(line);
    // The whole log is compared, so a second line from another call would fail the test as surely
    // as a missing one.
    EXPECT_EQ(lines, (std::vector<std::string>{"stud14.exe 1.2"}));
}

TEST_F(TableWindow, TheOptionsDialogTurnsTheGameSoundOff)
{
    ASSERT_TRUE(m_dialog->IsEnableSound());
    bool seen = false;
    bool boxWasChecked = false;
    // Answers the modal dialog once it is up: the sound box, then OK.
    QTimer answer;
    // ShowGameSettings does not return until the dialog closes, so the answer has to come from a
    // timer that runs inside the modal loop. It looks every 50 milliseconds until the window
    // exists.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        HWND options = FindWindow(nullptr, u"设置选项：");
        if (!options || seen)
            return;
        // Set before the clicks, so that a timeout arriving while they are handled does not answer
        // the dialog twice.
        seen = true;
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(options));
        boxWasChecked = dialog && dialog->IsDlgButtonChecked(int(IDC_OPTION_SOUND)) == BST_CHECKED;
        // The order matters: the box has to be changed before OK closes the dialog.
        for (UINT id : {IDC_OPTION_SOUND, UINT(IDOK)}) {
            HWND control = GetDlgItem(options, int(id));
            CRect rect;
            ::GetClientRect(control, &rect);
            WindowTesting::Click(control, {rect.Width() / 2, rect.Height() / 2});
        }
    });
    answer.start(50);
    m_dialog->ShowGameSettings();
    answer.stop();
    ASSERT_TRUE(seen) << "no options dialog";
    EXPECT_TRUE(boxWasChecked);
    EXPECT_FALSE(m_dialog->IsEnableSound());
}

TEST_F(TableWindow, HostileRecordsChangeNothingOnTheTable)
{
    Scene(kStatusPlaying, studbytes::playScene(kMeChair));
    const StudTable& table = m_dialog->View().Table();
    // Taken after the scene and before the bad records, to be compared at the end.
    const int cards = table.Row(kOwnSeat).GetCardCount();
    const std::int64_t pot = table.Pot();
    // Each record breaks one rule: a chair beyond the four of the table, a deal of three cards, a
    // card value the handler refuses, and a message number without a use.
    studbytes::Bytes badChair = studbytes::betNotice(7, 2, 100, 100);
    studbytes::Bytes badCount = studbytes::dealNotice(3);
    studbytes::Bytes badCard = studbytes::roundStart();
    studbytes::put(badCard, 33, 0x4E, 1);
    for (const auto& [sub, record] : {std::pair{kSubBetNotice, badChair}, std::pair{kSubDealNotice, badCount},
                                      std::pair{kSubRoundStart, badCard}, std::pair{kSubUnused, studbytes::filled(16)}}) {
        // The direct call shows that the handler refuses the record; the send after it takes the
        // same bytes through the channel, where there is no result to look at.
        EXPECT_FALSE(m_dialog->HandleGameMessage(sub, record.data(), WORD(record.size()))) << sub;
        Game(sub, record);
    }
    // A null pointer with a length above zero must be refused before anything is read through it.
    EXPECT_FALSE(m_dialog->HandleGameMessage(kSubFoldNotice, nullptr, 15));
    EXPECT_FALSE(m_dialog->HandleGameScene(kStatusPlaying, false, nullptr, 135));
    EXPECT_FALSE(table.IsDealing());
    EXPECT_EQ(table.Row(kOwnSeat).GetCardCount(), cards);
    EXPECT_EQ(table.Pot(), pot);
}

} // namespace
