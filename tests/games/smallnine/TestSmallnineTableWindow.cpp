// The small-nine game window in this process, linked to the lobby's end of
// the channel (LobbyChannelPeer), through whole rounds: the scene, an
// in-game deposit, the banker queue in the general and in a named queue,
// betting by clicks, the key card, the deal with its reveal by itself and
// by rubbing, and the settlement. Requests are checked as the bytes the
// game server would get, the table by its state and, where the look is the
// behaviour, by its pixels. With JV_SCREENSHOT_DIR set, the table is saved
// while betting and at the reveal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "BankerRoundsDlg.h"
#include "CardControl.h"
#include "ChannelProtocol.h"
#include "ControlIds.h"
#include "GameBankDlg.h"
#include "GameCommonTemplates.h"
#include "GameTableWindowTest.h"
#include "KindSetDlg.h"
#include "GameClientDlg.h"
#include "LobbyChannelPeer.h"
#include "ProcessFor.h"
#include "RoomToken.h"
#include "SceneRecord.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace smallnine;
using lobby_peer::Bytes;
using lobby_peer::LobbyChannelPeer;
using lobby_peer::Received;
using lobby_peer::User;
using smallnine_test::SceneFields;

namespace {

// gtest runs an environment's SetUp once before the first test, so the application exists before
// any fixture opens a window.
struct Headless : testing::Environment {
    void SetUp() override { WindowTesting::HeadlessApplication(); }
};
// The initialiser registers the environment before RUN_ALL_TESTS starts. gtest owns the object
// from then on, so it must not be deleted here.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Headless);

constexpr std::uint32_t kMeId = 7001;
constexpr std::uint16_t kMeChair = 2;
constexpr std::uint16_t kBankerChair = 4;
constexpr std::uint16_t kOtherChair = 6;

// Without JV_SCREENSHOT_DIR this does nothing. The folder has to exist, because QImage::save does
// not create it, and a failed save does not fail the test.
void SaveScreenshot(const QImage& picture, const char* name)
{
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR"))
        picture.save(QString::fromUtf8(folder) + "/" + name);
}

// The helpers play the server: they send a message through the peer and run the window's pending
// messages, so a test can check the result on the next line. Requests going the other way are
// picked up by Relay.
class TableWindow : public GameTableWindowTest<CGameClientDlg> {
protected:
    // The peer's server info and users are filled in between OpenPeer and OpenDialog, so that they
    // are in place when the window connects. The wrapping macros are needed because a failed
    // ASSERT inside a helper only leaves that helper.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OpenPeer());
        m_peer->serverInfo.userId = kMeId;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 8;
        m_peer->tableUsers = {Seated(kMeId, kMeChair, u"玩家甲", 5000000, 300000),
                              Seated(7002, kBankerChair, u"庄家乙", 90000000, 0),
                              Seated(7003, kOtherChair, u"other", 2000000, 0)};
        ASSERT_NO_FATAL_FAILURE(OpenDialog());
    }
    static User Seated(std::uint32_t id, std::uint16_t chair, std::u16string name, std::int64_t coins, std::int64_t bank)
    {
        User user;
        user.userId = id;
        user.chair = chair;
        user.status = 2;
        user.gameCoins = coins;
        user.bank = bank;
        user.nickname = std::move(name);
        return user;
    }
    // Entering the table takes two messages in this order: 100 with the status in byte 0 of a
    // 4-byte record, then 101 with the scene record built for the same status.
    void Scene(BYTE status, const SceneFields& fields = SceneFields())
    {
        m_peer->SendServerMessage(kMainFrame, 100, lobby_peer::Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, smallnine_test::SceneRecord(status, fields).bytes);
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const Bytes& data = {})
    {
        m_peer->SendServerMessage(kMainGame, sub, data);
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const smallnine_test::Record& record) { Game(sub, record.bytes); }
    // The ceiling is a 64-bit value at byte 8 of the 24-byte record. The default 5000000 is the
    // limit the chat later writes as 500,0000.
    void OpenBetting(std::int64_t ceiling = 5000000)
    {
        Game(kSubBettingOpen, smallnine_test::Record(24).U8(0, 1).I64(8, ceiling));
    }
    CGameClientView& View() { return m_dialog->View(); }
    HWND ViewWindow() { return View().GetSafeHwnd(); }
    HWND Control(int id)
    {
        CWnd* control = View().GetDlgItem(id);
        return control ? control->GetSafeHwnd() : nullptr;
    }
    // A hidden or disabled button is a failure here, so each use also checks that the player could
    // press it. The ASSERTs leave only this helper; the calling test runs on after a failure.
    void ClickControl(int id)
    {
        HWND window = Control(id);
        ASSERT_NE(window, nullptr) << id;
        ASSERT_TRUE(::IsWindowVisible(window)) << id;
        ASSERT_TRUE(::IsWindowEnabled(window)) << id;
        CRect rect;
        ::GetClientRect(window, &rect);
        WindowTesting::Click(window, {rect.Width() / 2, rect.Height() / 2});
        WindowTesting::ProcessPendingMessages();
    }
    // The timer message is sent straight to the view, so steps run at once and in a known number
    // without waiting for the real timer.
    void Tick(UINT id, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            View().SendMessage(WM_TIMER, id);
        WindowTesting::ProcessPendingMessages();
    }
    // Only messages from m_seen onwards are searched, which keeps an earlier request with the same
    // number from being taken for the new one. The result is empty if none arrives in time.
    std::optional<Received> Relay(std::uint16_t sub) { return m_peer->WaitForRelay(kMainGame, sub, 3000, m_seen); }
    // Call this before the action under test. After it, the request might already have arrived and
    // would be skipped.
    void SkipSeen() { m_seen = m_peer->Messages().size(); }
    QImage Table() { return WindowTesting::CaptureWindow(ViewWindow()); }
    // The doors, hands and boards are placed relative to the middle of the view, so positions in
    // the tests are offsets from this point and do not depend on the window's size.
    CPoint Centre()
    {
        CRect client;
        View().GetClientRect(&client);
        return CPoint(client.Width() / 2, client.Height() / 2);
    }
    // How many pixels of the box differ between two pictures of the table.
    static int Changed(const QImage& before, const QImage& after, const QRect& box)
    {
        int changed = 0;
        // QRect's bottom() and right() are the last row and column inside the box, hence <= in
        // both loops. The box must lie within both pictures.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    }
    // The cast is unchecked and relies on the four ids from IDC_HAND_CARDS onwards being card
    // controls. A missing control gives null.
    CCardControl* Hand(int hand) { return static_cast<CCardControl*>(View().GetDlgItem(IDC_HAND_CARDS + hand)); }
    // The message is nine bytes: the two cards of hand h at 2h and 2h + 1, then the key card at
    // byte 8. Hand 3, for example, fills bytes 6 and 7.
    void Deal(const Hands& hands, BYTE keyCard)
    {
        smallnine_test::Record deal(9);
        for (std::size_t h = 0; h < 4; ++h)
            deal.U8(2 * h, hands[h][0]).U8(2 * h + 1, hands[h][1]);
        deal.U8(8, keyCard);
        Game(kSubDeal, deal);
    }

    SessionTestFolder m_folder;
    // Index of the first peer message that Relay still looks at.
    std::size_t m_seen = 0;
};

const Hands kHands = {{{0x01, 0x1D}, {0x2A, 0x15}, {0x09, 0x39}, {0x3D, 0x2C}}};

// The steps build on each other: the history sent before the betting is counted again at the
// settlement, and the bets placed here are what free time must clear. Moving a step changes what
// later checks expect.
TEST_F(TableWindow, AWholeRoundFromTheTable)
{
    GameSession& session = m_dialog->Session();
    const CPoint c = Centre();

    // The scene of free time: the banker is known and the room's rules are told.
    Scene(kStatusFree);
    EXPECT_EQ(session.m_bankerChair, kBankerChair);
    EXPECT_NE(m_dialog->GetChatText().Find(u"申请做庄家需 100,0000游戏币."), -1);
    EXPECT_TRUE(::IsWindowEnabled(Control(kButtonApply)));
    EXPECT_TRUE(::IsWindowVisible(Control(kButtonBank)));
    EXPECT_FALSE(::IsWindowVisible(Control(kChipButtons[5]))) << "the sixth chip stays hidden";

    // An in-game deposit through the bank dialog while no round runs.
    SkipSeen();
    ClickControl(kButtonBank);
    CGameBankDlg* bank = m_dialog->BankDialog();
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(bank->IsWindowVisible());
    // Control 1002 is pressed first to choose the direction, which the request carries as 1 in
    // byte 70. Then the amount goes into 1005 and button 100 sends the order.
    bank->SendMessage(WM_COMMAND, MAKELONG(1002, BN_CLICKED), LPARAM(0));
    bank->GetDlgItem(1005)->SetWindowText(u"20000");
    bank->SendMessage(WM_COMMAND, MAKELONG(100, BN_CLICKED), LPARAM(0));
    const std::optional<Received> order = Relay(kSubBankOrder);
    ASSERT_TRUE(order) << "no bank order";
    ASSERT_EQ(order->serverData.size(), 88u);
    const Bytes& o = order->serverData;
    // Numbers are little-endian: the user id fills bytes 0 to 3, and the amount starts at byte 72,
    // where 20000 (0x4E20) is 0x20, 0x4E, 0.
    EXPECT_EQ(o[0] | o[1] << 8 | o[2] << 16 | o[3] << 24, int(kMeId));
    EXPECT_EQ(o[70], 1) << "a deposit";
    EXPECT_EQ(o[72] | o[73] << 8 | o[74] << 16, 20000);
    // The dialog is hidden again before the test goes on to the buttons of the table.
    bank->ShowBank(m_dialog.get(), false);

    // The general banker queue: apply, the server's join, cancel, the leave.
    SkipSeen();
    ClickControl(kButtonApply);
    std::optional<Received> queue = Relay(kSubQueueRequest);
    ASSERT_TRUE(queue);
    // The first byte is 1 to apply and 0 to cancel, the second the queue's number, with 0 for the
    // general queue.
    EXPECT_EQ(queue->serverData, (Bytes{1, 0, 0}));
    // The click only sends a request. The server's notice is what puts the player in the list and
    // swaps the apply button for the cancel button.
    Game(kSubBankerQueue, smallnine_test::QueueNotice(u"玩家甲", true, 5000000));
    EXPECT_TRUE(session.m_applied);
    EXPECT_EQ(session.m_applicants.Count(), 1);
    EXPECT_FALSE(::IsWindowVisible(Control(kButtonApply)));
    SkipSeen();
    ClickControl(kButtonCancel);
    queue = Relay(kSubQueueRequest);
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->serverData, (Bytes{0, 0, 0}));
    Game(kSubBankerQueue, smallnine_test::QueueNotice(u"玩家甲", false, 5000000));
    EXPECT_FALSE(session.m_applied);
    EXPECT_TRUE(::IsWindowVisible(Control(kButtonApply)));

    // Earlier rounds and another applicant, as the server tells them.
    Game(kSubHistory, Bytes{0x02, 0x08, 0x20, 0x0A, 0x01, 0x22, 0x2A, 0x00, 0x28, 0x02, 0x14, 0x08, 0x20, 0x02,
                            0x0A, 0x20});
    Game(kSubBankerQueue, smallnine_test::QueueNotice(u"other", true, 2000000));
    // Sixteen rounds are two more than the strip's fourteen columns, so the older button is
    // enabled, while the strip stands at its newest end.
    EXPECT_EQ(session.m_history.Count(), 16);
    EXPECT_TRUE(::IsWindowEnabled(Control(IDC_HISTORY_OLDER)));
    EXPECT_FALSE(::IsWindowEnabled(Control(IDC_HISTORY_NEWER)));
    ClickControl(IDC_HISTORY_OLDER);
    EXPECT_TRUE(::IsWindowEnabled(Control(IDC_HISTORY_NEWER))) << "one round older, so one newer is there";
    ClickControl(IDC_HISTORY_NEWER);
    EXPECT_FALSE(::IsWindowEnabled(Control(IDC_HISTORY_NEWER)));

    // Betting: a chip is chosen, the door lights under the cursor, a click bets.
    OpenBetting();
    EXPECT_EQ(session.m_gameStatus, kStatusBetting);
    ClickControl(kChipButtons[1]);
    EXPECT_EQ(session.m_doors.SelectedChip(), 10000);
    // Taken before the mouse moves, so that the light on the door is the difference between the
    // two pictures.
    const QImage unlit = Table();
    // 100 pixels right of and 150 below the door's top left corner, well inside its 205 by 309.
    const CPoint inShunMen(c.x - 347 + 100, c.y - 233 + 150);
    WindowTesting::InjectMouse(ViewWindow(), WM_MOUSEMOVE, inShunMen);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(View().m_hoverDoor, 1);
    const QImage lit = Table();
    // Only the top six rows of the door are compared, where its frame runs; a change elsewhere on
    // the table does not count.
    EXPECT_GT(Changed(unlit, lit, QRect(c.x - 347, c.y - 233, 205, 6)), 200) << "the hovered door's frame lights";
    SkipSeen();
    WindowTesting::Click(ViewWindow(), inShunMen);
    WindowTesting::ProcessPendingMessages();
    std::optional<Received> bet = Relay(kSubBetRequest);
    ASSERT_TRUE(bet) << "no bet request";
    // The area is in byte 0 and the amount starts at byte 8, low byte first: 0x10, 0x27 is 0x2710
    // = 10000, the chosen chip. The bytes between them are zero.
    EXPECT_EQ(bet->serverData, (Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x27, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(session.m_doors.AllBet(1), 0) << "nothing is booked before the server's echo";
    // A second chip on DuiMen.
    ClickControl(kChipButtons[3]);
    SkipSeen();
    WindowTesting::Click(ViewWindow(), CPoint(c.x, c.y + 100));
    WindowTesting::ProcessPendingMessages();
    bet = Relay(kSubBetRequest);
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->serverData, BuildBetRequest(6, 1000000));
    // Taken before the server's echoes, since the chips appear only when those arrive.
    const QImage beforeChips = Table();
    Game(kSubBetPlaced, smallnine_test::BetNotice(kMeChair, 1, 10000));
    Game(kSubBetPlaced, smallnine_test::BetNotice(kMeChair, 6, 1000000));
    for (const auto& [area, amount] : {std::pair{1, 1355000}, {3, 672500}, {6, 2050000}, {3, 15600}})
        Game(kSubBetPlaced, smallnine_test::BetNotice(kOtherChair, BYTE(area), amount));
    // The other player's 1355000 on the same door goes into the door's total but not into my
    // share.
    EXPECT_EQ(session.m_doors.MyBet(1), 10000);
    // AllBet takes a slot: area 6 books on slot 3, so this is 1000000 + 2050000. The two bets on
    // area 3 are booked on slot 5.
    EXPECT_EQ(session.m_doors.AllBet(3), 3050000);
    const QImage withChips = Table();
    EXPECT_GT(Changed(beforeChips, withChips, QRect(c.x - 347, c.y - 233, 205, 309)), 1000) << "chips on ShunMen";
    EXPECT_NE(m_dialog->GetChatText().Find(u"个人下注限制 500,0000."), -1);
    Tick(kTimerDeckHint);
    EXPECT_FALSE(View().m_deckHintShown);
    // Puts the cursor inside the right-hand door, so the saved picture shows a lit door.
    WindowTesting::InjectMouse(ViewWindow(), WM_MOUSEMOVE, CPoint(c.x + 240, c.y - 60));
    WindowTesting::ProcessPendingMessages();
    SaveScreenshot(Table(), "smallnine-betting.png");

    // Betting closes when its count-down runs out; the key card decides the
    // first seat, the cards are dealt and the hands open by themselves.
    m_dialog->OnGameClockTick(kMeChair, 0, kTimerBetting);
    // A count-down that reaches 0 ends the betting in the client itself; no server message is sent
    // between the tick and this check. The chosen chip is dropped at the same time.
    EXPECT_EQ(session.m_gameStatus, kStatusDealt);
    EXPECT_EQ(session.m_doors.SelectedChip(), 0);
    Deal(kHands, 0x31);
    // The start seat comes from the key card: 0x31 gives 1 here, and 0x08 gives 3 in the test with
    // the named queue.
    EXPECT_EQ(View().Deal().m_startSeat, 1);
    CWnd* key = View().GetDlgItem(IDC_KEY_CARD);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsWindowVisible()) << "the key card shows first";
    Tick(kTimerKeyCard);
    EXPECT_FALSE(key->IsWindowVisible());
    // The deal must reach kDoneStep in nine steps. The key card's timer has to come first, as that
    // card is hidden before the hands are laid out.
    Tick(kTimerDealStep, 9);
    EXPECT_EQ(View().Deal().m_dealStep, DealAnimation::kDoneStep);
    for (int hand = 0; hand < kHandCount; ++hand) {
        EXPECT_TRUE(Hand(hand)->IsWindowVisible()) << hand;
        // Each control holds its two cards in the order of the message, so a hand dealt to the
        // wrong seat shows up here whatever the start seat is.
        EXPECT_EQ(Hand(hand)->m_cardData, (std::vector<BYTE>{kHands[std::size_t(hand)][0], kHands[std::size_t(hand)][1]}));
    }
    Tick(kTimerRevealStep, 4);
    Tick(kTimerRevealEnd);
    // The message loop runs on for a moment so that the table is painted with the open cards
    // before its picture is taken.
    ProcessFor(200);
    const QImage revealed = Table();
    const CPoint top(c.x - 35, c.y - 354);
    int bright = 0;
    for (int y = top.y + 10; y < top.y + 105; ++y)
        for (int x = top.x + 30; x < top.x + 119; ++x) {
            const QRgb pixel = revealed.pixel(x, y);
            // The comparison binds looser than the sums, so 1 is added for a pixel whose colours
            // total more than 700 of 765, nearly white. The box has 89 * 95 = 8455 pixels, and
            // over 3000 must be that bright.
            bright += qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 700;
        }
    EXPECT_GT(bright, 3000) << "card faces lie in the top hand";
    SaveScreenshot(revealed, "smallnine-reveal.png");

    // Settlement: my result, the score board, the winning doors blinking, the history.
    Game(kSubRoundResult, smallnine_test::Record(128).I64(8, 10000).I64(24, -1590000));
    // Taken after my result but before the round's end, so the change measured below is due to the
    // second message.
    const QImage beforeBoard = Table();
    // Byte 9 carries the winning flags 0x22, the bits of slots 1 and 5. My 10000 and the -1590000
    // repeat the amounts of the result message before it.
    Game(kSubRoundEnd, smallnine_test::Record(56).U8(9, 0x22).I64(16, 88000000).I64(24, 10000).I64(32, 91590000)
                           .I64(40, -1590000).U8(48, 4));
    EXPECT_EQ(session.m_gameStatus, kStatusSettlement);
    EXPECT_TRUE(session.m_scoreBoardShown);
    // The settlement adds its round to the sixteen told earlier.
    EXPECT_EQ(session.m_history.Count(), 17);
    EXPECT_NE(m_dialog->GetChatText().Find(u"您的得分:1,0000"), -1);
    const QImage board = Table();
    EXPECT_GT(Changed(beforeBoard, board, QRect(c.x - 95, c.y - 178, 200, 116)), 5000) << "the score board shows";
    // The blink switches between the winning flags and kNoWinFlags on every tick, starting with
    // the doors lit; two ticks bring it back to 0x22.
    EXPECT_EQ(View().m_blinkFlags, 0x22);
    Tick(kTimerWinBlink);
    EXPECT_EQ(View().m_blinkFlags, kNoWinFlags);
    Tick(kTimerWinBlink);
    EXPECT_EQ(View().m_blinkFlags, 0x22);
    // This timer belongs to the dialog, not the view, so Tick cannot be used for it.
    for (int tick = 0; tick < 4; ++tick)
        m_dialog->SendMessage(WM_TIMER, kTimerScoreBoard);
    EXPECT_FALSE(session.m_scoreBoardShown) << "the score board lasts four ticks";

    // Free time again: the bets and the cards are gone.
    Game(kSubFreeTime);
    EXPECT_EQ(session.m_gameStatus, kStatusFree);
    EXPECT_EQ(session.m_doors.AllBet(1), 0);
    EXPECT_TRUE(Hand(0)->m_cardData.empty());
}

// When the banker's player leaves the table, the banker goes as the users
// change, before the table is painted again.
TEST_F(TableWindow, ABankerWhoLeavesIsDroppedAsTheUsersChange)
{
    Scene(kStatusFree);
    GameSession& session = m_dialog->Session();
    // Without a banker at the start, the last check would pass for the wrong reason.
    ASSERT_NE(session.m_bankerViewChair, smallnine::kNoChair);
    m_peer->Send(3, 2, lobby_peer::UserStatusRecord(7003, 0, US_FREE, 0));
    WindowTesting::ProcessPendingMessages();
    EXPECT_NE(session.m_bankerViewChair, smallnine::kNoChair) << "another player's leaving keeps the banker";
    // Only the banker's user id differs from the message before, so the banker is dropped because
    // of who left. No picture is taken before the check, as painting must not be what clears the
    // banker.
    m_peer->Send(3, 2, lobby_peer::UserStatusRecord(7002, 0, US_FREE, 0));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(session.m_bankerViewChair, smallnine::kNoChair);
}

TEST_F(TableWindow, ANamedQueueAndAHandRubbedOpenWithTheMouse)
{
    GameSession& session = m_dialog->Session();
    SceneFields fields;
    fields.queueMode = 1;
    fields.queueLimit = 3;
    Scene(kStatusFree, fields);
    EXPECT_FALSE(::IsWindowVisible(Control(kButtonApply))) << "named queues take the apply button's place";
    for (int queue = 0; queue < kNamedQueueCount; ++queue)
        EXPECT_TRUE(::IsWindowVisible(Control(kButtonQueue1 + queue))) << queue;
    SkipSeen();
    // Buttons count from 0 and queues from 1, so the third button stands for queue 3. That number
    // is also the second byte of the request.
    ClickControl(kButtonQueue1 + 2);
    EXPECT_EQ(session.m_shownQueue, 3);
    const std::optional<Received> queue = Relay(kSubQueueRequest);
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->serverData, (Bytes{1, 3, 0}));
    smallnine_test::Record joined = smallnine_test::QueueNotice(u"玩家甲", true, 5000000, 3);
    // Beyond what QueueNotice fills in, the notice carries 1 as a 32-bit value at byte 88 and my
    // chair as a 16-bit value at byte 96 + 2 * 6 = 108.
    joined.U32(88, 1).U16(96 + 2 * 6, kMeChair);
    Game(kSubBankerQueue, joined);
    EXPECT_TRUE(session.m_applied);
    EXPECT_EQ(session.m_queueCounts[3], 1u);
    EXPECT_EQ(session.m_applicants.Count(), 0) << "named queues keep no general list";
    SkipSeen();
    ClickControl(kButtonCancel);
    const std::optional<Received> cancel = Relay(kSubQueueRequest);
    ASSERT_TRUE(cancel);
    // A cancel does not name the queue: the second byte is 0 even though the player stood in queue
    // 3.
    EXPECT_EQ(cancel->serverData, (Bytes{0, 0, 0}));

    // Manual rubbing: the covered card of a hand follows the mouse.
    ClickControl(kButtonManualRub);
    EXPECT_FALSE(session.m_autoReveal);
    EXPECT_NE(m_dialog->GetChatText().Find(u"搓牌方式改为手动"), -1);
    OpenBetting();
    Game(kSubRoundStart, Bytes(48, 0));
    Deal(kHands, 0x08);
    // The start seat is fixed as soon as the deal arrives, before the key card's timer runs.
    EXPECT_EQ(View().Deal().m_startSeat, 3);
    Tick(kTimerKeyCard);
    Tick(kTimerDealStep, 9);
    CCardControl* hand = Hand(2);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->m_dragLocked, 0) << "the covered card can be dragged";
    // Card 1 is the second, covered card. The rectangle is in the hand control's own coordinates,
    // so the mouse messages below go to that control and not to the view.
    const CRect second = hand->CardRect(1, CCardControl::CardCellWidth(), CCardControl::CardCellHeight());
    const CPoint grip(second.left + second.Width() / 2, second.top + second.Height() / 2);
    WindowTesting::InjectMouse(hand->GetSafeHwnd(), WM_LBUTTONDOWN, grip, MK_LBUTTON);
    // The button is held over six small moves, as in a real drag, ending 24 right and 48 down. The
    // release below is at that same point.
    for (int step = 1; step <= 6; ++step)
        WindowTesting::InjectMouse(hand->GetSafeHwnd(), WM_MOUSEMOVE, CPoint(grip.x + 4 * step, grip.y + 8 * step),
                                   MK_LBUTTON);
    WindowTesting::ProcessPendingMessages();
    EXPECT_TRUE(hand->m_coverX != 0 || hand->m_coverY != 0) << "the rubbed card moved";
    WindowTesting::InjectMouse(hand->GetSafeHwnd(), WM_LBUTTONUP, CPoint(grip.x + 24, grip.y + 48));
    // The end of the rubbing time moves the card back even if the player left it half open.
    Tick(kTimerRevealEnd);
    EXPECT_EQ(hand->m_coverX, 0) << "after the rubbing time every card lies open";
    // The rub mode cannot change while the cards are out.
    EXPECT_FALSE(::IsWindowEnabled(Control(kButtonAutoRub)));
}

TEST_F(TableWindow, TheSideDialogsOfThisClient)
{
    GameSession& session = m_dialog->Session();
    Scene(kStatusFree);
    // The banker-rounds dialog is made hidden and stays so.
    ASSERT_NE(m_dialog->BankerRoundsDialog(), nullptr);
    // The window exists although it is hidden, so the dialog can be addressed without being made
    // first.
    EXPECT_TRUE(m_dialog->BankerRoundsDialog()->GetSafeHwnd());
    EXPECT_FALSE(m_dialog->BankerRoundsDialog()->IsWindowVisible());

    // The bank: a radio empties the amount, and there is no close button.
    ClickControl(kButtonBank);
    CGameBankDlg* bank = m_dialog->BankDialog();
    ASSERT_TRUE(bank->IsWindowVisible());
    EXPECT_EQ(bank->GetDlgItem(IDC_DLG_CLOSE), nullptr);
    // Text is put in first, because an empty field would not show that the radio clears it.
    bank->GetDlgItem(IDC_BANK_AMOUNT)->SetWindowText(u"123");
    bank->SendMessage(WM_COMMAND, MAKELONG(IDC_BANK_WITHDRAW, BN_CLICKED), LPARAM(0));
    CString amount;
    bank->GetDlgItem(IDC_BANK_AMOUNT)->GetWindowText(amount);
    EXPECT_TRUE(amount.IsEmpty());
    ClickControl(kButtonBank);
    EXPECT_FALSE(bank->IsWindowVisible()) << "the bank button shows and hides the bank";

    // The settings: the view's button opens them with the game-sound box's
    // caption from the game's texts; switching the music off changes the
    // button's picture and stops the music.
    ClickControl(kButtonSettings);
    CKindSetDlg* settings = m_dialog->SettingsDialog();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsWindowVisible());
    CString caption;
    settings->GetDlgItem(IDC_SET_GAME_SOUND)->GetWindowText(caption);
    EXPECT_EQ(caption, CString(u"启用游戏音效"));
    EXPECT_TRUE(session.m_backMusic);
    // The first parameter is the game sound and the second the music. This message turns the music
    // off, the next one turns it on again and the game sound off, so the two are seen to act
    // separately.
    m_dialog->SendMessage(WM_GAME_SOUND_CHANGED, 1, 0);
    EXPECT_FALSE(session.m_backMusic);
    m_dialog->SendMessage(WM_GAME_SOUND_CHANGED, 0, 1);
    EXPECT_FALSE(session.m_gameSound);
    EXPECT_TRUE(session.m_backMusic);
}

// The settings dialog colours its game-sound box and its control 102 on one
// white brush with a transparent text background; the music box keeps the
// dialog's own colouring.
TEST_F(TableWindow, TheSettingsColourTheGameSoundBoxAndControl102WithOneWhiteBrush)
{
    ClickControl(kButtonSettings);
    CKindSetDlg* settings = m_dialog->SettingsDialog();
    ASSERT_NE(settings, nullptr);
    // Sends the dialog the message a button sends before it is painted. The context is set to
    // OPAQUE first, so a TRANSPARENT mode afterwards can only come from the handler. EXPECT is
    // used because ASSERT needs a function that returns nothing.
    const auto colour = [&](UINT id, int* mode) {
        CWnd* control = settings->GetDlgItem(int(id));
        EXPECT_NE(control, nullptr) << id;
        CClientDC dc(settings);
        dc.SetBkMode(OPAQUE);
        const LRESULT brush = settings->SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                    LPARAM(HandleValue(control ? control->GetSafeHwnd() : nullptr)));
        *mode = dc.GetBkMode();
        return reinterpret_cast<HBRUSH>(brush);
    };
    int soundMode = 0, closeMode = 0, musicMode = 0;
    const HBRUSH sound = colour(IDC_SET_GAME_SOUND, &soundMode);
    const HBRUSH close = colour(102, &closeMode);
    const HBRUSH music = colour(IDC_SET_MUSIC, &musicMode);
    // A null brush would make the comparisons with it meaningless and leave GetObject with nothing
    // to describe.
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(close, sound) << "one brush serves both";
    LOGBRUSH look {};
    ASSERT_EQ(::GetObject(sound, sizeof(look), &look), int(sizeof(look)));
    EXPECT_EQ(look.lbStyle, UINT(BS_SOLID));
    EXPECT_EQ(look.lbColor, RGB(255, 255, 255));
    EXPECT_EQ(soundMode, TRANSPARENT);
    EXPECT_EQ(closeMode, TRANSPARENT);
    EXPECT_NE(music, sound) << "the music box keeps the dialog's colouring";
}

TEST_F(TableWindow, HostileMessagesChangeNothingAndDrawNothingStray)
{
    GameSession& session = m_dialog->Session();
    // The table is in betting time, so a settlement that got through would show as a change of
    // status.
    Scene(kStatusBetting);
    // A bet whose chips could not be drawn, and cards that are no cards.
    Game(kSubBetPlaced, smallnine_test::BetNotice(kOtherChair, 1, INT64_MAX));
    // The amount is accepted and booked, but the number of sprites stops at kMaxSprites, which
    // keeps the next painting bounded.
    EXPECT_EQ(session.m_doors.Sprites(1).size(), BetDoors::kMaxSprites);
    // The length is that of a proper deal, so the cards themselves must be the reason for the
    // refusal.
    Game(kSubDeal, Bytes(9, 0x5F));
    EXPECT_EQ(View().Deal().m_dealStep, 0) << "no deal started";
    // The picture is not looked at; painting the table in this state without a crash is the check.
    Table();
    for (std::size_t size : {0, 15, 17, 120, 5000}) {
        Game(kSubBetPlaced, Bytes(size, 0x77));
        Game(kSubRoundEnd, Bytes(size, 0x77));
        // A queue notice of exactly the right length would be read as a record, so that size is
        // left out should it be in the list.
        if (size != BankerQueue::kSize)
            Game(kSubBankerQueue, Bytes(size, 0x77));
    }
    EXPECT_EQ(session.m_gameStatus, kStatusBetting) << "the refused settlements changed no status";
    EXPECT_EQ(session.m_applicants.Count(), 0);
    Table();
}

} // namespace
