// The bull-hand game window in this process, linked to the lobby's end of
// the channel (LobbyChannelPeer), through a whole round: the scene, an
// in-game deposit, the banker queue, betting by clicks, the deal with its
// reveals and the settlement. Requests are checked as the bytes the game
// server would get, the table by its state and, where the look is the
// behaviour, by its pixels. With JV_SCREENSHOT_DIR set, the table is saved
// during betting and at settlement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ChannelProtocol.h"
#include "ControlIds.h"
#include "GameBankDlg.h"
#include "GameClientDlg.h"
#include "GameTableWindowTest.h"
#include "LobbyChannelPeer.h"
#include "RecordBytes.h"
#include "RoomToken.h"
#include "SessionTestFolder.h"
#include "SessionWindows.h"
#include "WindowApi.h"
#include "WindowTesting.h"

using namespace bullhand;
using namespace lobby_peer;

namespace {

// Runs the real game dialog on a headless application and plays the server through the peer, so
// that requests, state and painting are checked together. The fixture fills in the peer's users
// before the dialog opens; after that Scene and Game send their messages and pump the queue, so
// the effect can be read at once. Requests caused by clicks are fetched with Relay, which looks
// from the place marked by SkipSeen. The tests do not wait for the deal's timers but send WM_TIMER
// themselves, in the order the deal needs.
struct Headless : testing::Environment {
    void SetUp() override { WindowTesting::HeadlessApplication(); }
};
// Registered while static objects are built, so it is in place before the tests run. GoogleTest
// owns the object from here on, and it must not be deleted by this code.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Headless);

constexpr std::uint32_t kMeId = 7001;
// Chairs as the server numbers them: a bet from chair 2 counts as mine, one from chair 6 as
// another player's.
constexpr std::uint16_t kMeChair = 2;
constexpr std::uint16_t kBankerChair = 4;

// The record's length depends on the status, so it must be the status announced just before. The
// apply condition of 1000000 lies below my 5000000 coins, which lets me apply for banker.
Bytes SceneBytes(BYTE status, WORD bankerChair, std::int64_t ceiling)
{
    bullhand_test::SceneFields fields;
    fields.applyCondition = 1000000;
    fields.bankerChair = bankerChair;
    fields.betCeiling = ceiling;
    fields.queueLimit = 5;
    return bullhand_test::SceneRecord(SceneSize(status), fields).bytes();
}

// Does nothing unless the variable is set. The result of save is not looked at, so a picture that
// cannot be written does not fail the test.
void SaveScreenshot(const QImage& picture, const char* name)
{
    if (const char* folder = std::getenv("JV_SCREENSHOT_DIR"))
        picture.save(QString::fromUtf8(folder) + "/" + name);
}

class TableWindow : public GameTableWindowTest<CGameClientDlg> {
protected:
    // The order matters: the peer must exist before its fields are filled, and they must be filled
    // before the dialog opens and reads them.
    void SetUp() override
    {
        // A fatal failure inside a helper ends only that helper; the macro passes it on, so SetUp
        // stops before it uses m_peer.
        ASSERT_NO_FATAL_FAILURE(OpenPeer());
        m_peer->serverInfo.userId = kMeId;
        m_peer->serverInfo.chair = kMeChair;
        m_peer->serverInfo.chairCount = 8;
        m_peer->tableUsers = {Seated(kMeId, kMeChair, u"玩家甲", 5000000, 300000),
                              Seated(7002, kBankerChair, u"庄家乙", 90000000, 0),
                              Seated(7003, 6, u"other", 2000000, 0)};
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
    // The status goes ahead of the scene, whose length follows from it. Both are handled before
    // the method returns.
    void Scene(BYTE status, WORD bankerChair, std::int64_t ceiling)
    {
        m_peer->SendServerMessage(kMainFrame, 100, Record(4).u8(0, status).bytes);
        m_peer->SendServerMessage(kMainFrame, 101, SceneBytes(status, bankerChair, ceiling));
        WindowTesting::ProcessPendingMessages();
    }
    void Game(WORD sub, const Bytes& data = {})
    {
        m_peer->SendServerMessage(kMainGame, sub, data);
        WindowTesting::ProcessPendingMessages();
    }
    HWND ViewWindow() { return m_dialog->View().GetSafeHwnd(); }
    // Gives null when the parent has no such control, so callers must check before they use the
    // window.
    HWND Control(CWnd& parent, int id)
    {
        CWnd* control = parent.GetDlgItem(id);
        return control ? control->GetSafeHwnd() : nullptr;
    }
    // Clicks the middle of the control in its own client coordinates. If the control is missing,
    // the assertion leaves this helper only and the calling test goes on.
    void ClickControl(CWnd& parent, int id)
    {
        HWND window = Control(parent, id);
        ASSERT_NE(window, nullptr) << id;
        CRect rect;
        ::GetClientRect(window, &rect);
        WindowTesting::Click(window, {rect.Width() / 2, rect.Height() / 2});
        WindowTesting::ProcessPendingMessages();
    }
    // The wait is bounded, so a request that does not come gives an empty result instead of a
    // hang.
    std::optional<Received> Relay(std::uint16_t sub) { return m_peer->WaitForRelay(kMainGame, sub, 3000, m_seen); }
    // Call it just before the action to be checked: apply and cancel share request 2, and without
    // the mark the earlier one could be taken for the later.
    void SkipSeen() { m_seen = m_peer->Messages().size(); }
    QImage Table() { return WindowTesting::CaptureWindow(ViewWindow()); }
    // The table is laid out from its centre, so the pixel boxes in the tests are given relative to
    // this point.
    CPoint Centre()
    {
        CRect client;
        m_dialog->View().GetClientRect(&client);
        return CPoint(client.Width() / 2, client.Height() / 2);
    }
    // How many pixels of the box differ between two pictures of the table.
    static int Changed(const QImage& before, const QImage& after, const QRect& box)
    {
        int changed = 0;
        // QRect's bottom and right are its last row and column, hence the <=. The box must lie
        // inside both pictures, as pixel has no valid result outside.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    }

    SessionTestFolder m_folder;
    // Index into the peer's message list; requests before it no longer count.
    std::size_t m_seen = 0;
};

TEST_F(TableWindow, AWholeRoundFromTheTable)
{
    TableState& table = m_dialog->View().State();
    GameSession& session = m_dialog->Session();
    const CPoint c = Centre();

    // The scene of free time: the banker is known and the room's rules are told.
    Scene(kStatusFree, kBankerChair, 5000000);
    EXPECT_EQ(session.m_bankerChair, kBankerChair);
    EXPECT_NE(m_dialog->GetChatText().Find(u"本房间设置如下"), -1);
    EXPECT_TRUE(table.Button(IDC_APPLY_BANKER).enabled);
    EXPECT_TRUE(::IsWindowVisible(Control(m_dialog->View(), IDC_BANK)));

    // An in-game deposit through the bank dialog.
    SkipSeen();
    ClickControl(m_dialog->View(), IDC_BANK);
    CGameBankDlg* bank = m_dialog->BankDialog();
    ASSERT_NE(bank, nullptr);
    ASSERT_TRUE(bank->IsWindowVisible());
    // The bank dialog's own clicks are the shared dialog's tests; here its
    // controls are worked by their commands.
    bank->SendMessage(WM_COMMAND, MAKELONG(1002, BN_CLICKED), LPARAM(0));
    // The amount has to be in the edit before command 100 sends the request.
    bank->GetDlgItem(1005)->SetWindowText(u"20000");
    EXPECT_EQ(bank->m_withdraw, 0) << "the deposit radio is chosen";
    bank->SendMessage(WM_COMMAND, MAKELONG(100, BN_CLICKED), LPARAM(0));
    EXPECT_EQ(bank->m_allowRequest, 0) << "the request left the dialog";
    const std::optional<Received> order = Relay(5);
    ASSERT_TRUE(order) << "no bank order";
    // The length is asserted first because the checks below index the bytes up to 73.
    ASSERT_EQ(order->serverData.size(), 88u);
    const Bytes& o = order->serverData;
    EXPECT_EQ(o[0] | o[1] << 8 | o[2] << 16 | o[3] << 24, int(kMeId));
    const std::u16string emptyHash = u"d41d8cd98f00b204e9800998ecf8427e";
    // Character i takes the bytes 4 + 2i and 5 + 2i, low byte first, so the 32 characters end at
    // byte 67.
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_EQ(char16_t(o[4 + 2 * i] | o[5 + 2 * i] << 8), emptyHash[i]) << i;
    EXPECT_EQ(o[70], 1) << "a deposit";
    // 20000 is 0x4E20, so byte 72 holds 0x20 and byte 73 holds 0x4E.
    EXPECT_EQ(bullhand_test::RecordBytes(88).i64(72, 20000).bytes()[72], o[72]);
    EXPECT_EQ(o[73], 20000 >> 8);
    bank->ShowBank(m_dialog.get(), false);

    // The banker queue: apply, the server's join, cancel.
    SkipSeen();
    ClickControl(m_dialog->View(), IDC_APPLY_BANKER);
    std::optional<Received> queue = Relay(2);
    ASSERT_TRUE(queue);
    // The first byte is 1 to apply and 0 to cancel.
    EXPECT_EQ(queue->serverData, (Bytes{1, 0}));
    // The name takes 32 UTF-16 units, 64 bytes from offset 2, which puts the join flag at 66. It
    // is my own nickname, so the entry counts as mine and sets m_applied.
    Game(103, bullhand_test::RecordBytes(120).u8(0, 0).text(2, u"玩家甲", 32).u8(66, 1).i64(72, 5000000).bytes());
    EXPECT_EQ(session.m_applied, 1);
    EXPECT_TRUE(::IsWindowVisible(Control(m_dialog->View(), IDC_CANCEL_BANKER)));
    SkipSeen();
    ClickControl(m_dialog->View(), IDC_CANCEL_BANKER);
    queue = Relay(2);
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->serverData, (Bytes{0, 0}));
    Game(103, bullhand_test::RecordBytes(120).u8(0, 0).text(2, u"玩家甲", 32).u8(66, 0).i64(72, 5000000).bytes());
    EXPECT_EQ(session.m_applied, 0);

    // Earlier games and another applicant, as the server tells them.
    Game(106, Bytes{0x01, 0x06, 0x00, 0x0F, 0x09, 0x02, 0x04, 0x0C, 0x08, 0x03, 0x05, 0x01, 0x0A});
    Game(103, bullhand_test::RecordBytes(120).u8(0, 0).text(2, u"other", 32).u8(66, 1).i64(72, 2000000).bytes());
    // Each of the 13 bytes became one entry; the settlement below adds the 14th.
    EXPECT_EQ(table.HistoryCount(), 13);

    // Betting: a chip is chosen, the area lights under the cursor, a click bets.
    Game(110, {1});
    EXPECT_EQ(table.m_gameStatus, kStatusBetting);
    ClickControl(m_dialog->View(), IDC_CHIP_3);
    EXPECT_EQ(table.m_selectedChip, 10000);
    // Taken with the chip chosen but before the cursor moves, so that the hover is what differs in
    // the next picture.
    const QImage unlit = Table();
    // Area 2's corner lies at -144,-79 from the centre and the area is 140 by 106, so a point
    // 60,40 from the corner is well inside.
    const CPoint inArea2(c.x - 144 + 60, c.y - 79 + 40);
    WindowTesting::InjectMouse(ViewWindow(), WM_MOUSEMOVE, inArea2);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(table.m_hoverArea, 2);
    const QImage lit = Table();
    // The box covers the area's top six rows over its full width, where the frame runs.
    EXPECT_GT(Changed(unlit, lit, QRect(c.x - 144, c.y - 79, 140, 6)), 100) << "the hovered area's frame lights";
    SkipSeen();
    WindowTesting::Click(ViewWindow(), inArea2);
    WindowTesting::ProcessPendingMessages();
    const std::optional<Received> bet = Relay(1);
    ASSERT_TRUE(bet) << "no bet request";
    EXPECT_EQ(bet->serverData, BuildBetRequest(2, 10000));
    EXPECT_EQ(table.m_allBets[0], 0) << "nothing is booked before the server's echo";
    const QImage beforeChips = Table();
    // The echo's 16 bytes hold the chair at 0, the area at 2 and the amount at 8.
    Game(101, bullhand_test::RecordBytes(16).u16(0, kMeChair).u8(2, 2).i64(8, 10000).bytes());
    Game(101, bullhand_test::RecordBytes(16).u16(0, 6).u8(2, 4).i64(8, 1600000).bytes());
    // Area 2 is booked in slot 0 and area 4 in slot 3.
    EXPECT_EQ(table.m_myBets[0], 10000);
    EXPECT_EQ(table.m_allBets[3], 1600000);
    const QImage withChips = Table();
    // Chips scatter over 51 by 28 pixels; 15 more on each side make the box 81 by 58.
    EXPECT_GT(Changed(beforeChips, withChips, QRect(c.x - 79 - 15, c.y - 36 - 15, 81, 58)), 200) << "chips on area 2";
    // More players bet; the deck hint's two seconds are over.
    for (const auto& [area, amount] : {std::pair{1, 1355000}, {3, 672500}, {2, 2050000}, {4, 15600}})
        Game(101, bullhand_test::RecordBytes(16).u16(0, 6).u8(2, BYTE(area)).i64(8, amount).bytes());
    m_dialog->View().SendMessage(WM_TIMER, IDT_DECK_HINT);
    EXPECT_EQ(table.m_showDeckHint, 0);
    table.Repaint();
    WindowTesting::ProcessPendingMessages();
    SaveScreenshot(Table(), "bullhand-betting.png");

    // Betting closes, the cards are dealt and revealed.
    Game(100, Bytes(48, 0));
    EXPECT_EQ(table.m_gameStatus, kStatusDealing);
    // The 61 bytes are the key card at 0, 25 cards at 1 to 25, five pairs of kinds at 26 to 35 and
    // 25 cards again at 36 to 60.
    bullhand_test::RecordBytes deal(61);
    deal.u8(0, 0x0B);
    const BYTE hands[5][5] = {{0x01, 0x1D, 0x22, 0x33, 0x0C},
                              {0x2A, 0x15, 0x0B, 0x37, 0x03},
                              {0x09, 0x19, 0x29, 0x3A, 0x01},
                              {0x3D, 0x2C, 0x0B, 0x31, 0x18},
                              {0x06, 0x24, 0x12, 0x3B, 0x07}};
    // Card k of hand h goes into both card blocks at the same place, so the last card fills bytes
    // 25 and 60.
    for (std::size_t h = 0; h < 5; ++h)
        for (std::size_t k = 0; k < 5; ++k)
            deal.u8(1 + 5 * h + k, hands[h][k]).u8(36 + 5 * h + k, hands[h][k]);
    for (std::size_t h = 0; h < 5; ++h)
        deal.u8(26 + 2 * h, 2).u8(27 + 2 * h, BYTE(h + 3));
    Game(109, deal.bytes());
    // Key card 0x0B has the value 11, and (11 - 1) mod 5 = 0.
    EXPECT_EQ(table.m_startSeat, 0);
    const QImage beforeReveal = Table();
    CWnd& view = m_dialog->View();
    view.SendMessage(WM_TIMER, IDT_DEAL_START);
    // These are 26 ticks: 25 lay one card each and the last starts the reveal, which then opens
    // one hand per tick.
    for (int step = 0; step <= 25; ++step)
        view.SendMessage(WM_TIMER, IDT_DEAL_STEP);
    EXPECT_EQ(table.m_dealStep, 26);
    for (int step = 0; step < 5; ++step)
        view.SendMessage(WM_TIMER, IDT_AUTO_REVEAL);
    view.SendMessage(WM_TIMER, IDT_REVEAL_END);
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(table.m_shownCards, (std::array<int, 5>{5, 5, 5, 5, 5}));
    const QImage revealed = Table();
    const POINT hand1 = table.m_handPos[1];
    // The right part of the last card of hand 1, revealed in two rows.
    const QRgb face = revealed.pixel(hand1.x + 57 - 11 + 64, hand1.y + 10 + 50);
    // Pure white sums to 765, so more than 600 asks for a nearly white pixel.
    EXPECT_GT(qRed(face) + qGreen(face) + qBlue(face), 600) << "a card face lies where hand 1 is revealed";
    EXPECT_GT(Changed(beforeReveal, revealed, QRect(hand1.x + 20, hand1.y - 13, 150, 110)), 2000);

    // Settlement: my result, the score board, the winning area blinking, the history.
    Game(108, bullhand_test::RecordBytes(128).i64(8, 10000).i64(24, -1590000).bytes());
    // Takes the deck hint down before the picture, so that its going cannot count as part of the
    // score board's change.
    m_dialog->View().SendMessage(WM_TIMER, IDT_DECK_HINT);
    const QImage beforeBoard = Table();
    // Byte 9 holds the winning areas, where 0x02 is area 2, and the eight bytes from 24 hold my
    // result.
    Game(102, bullhand_test::RecordBytes(56).u8(9, 0x02).i64(24, 10000).i64(32, 91590000).i64(40, -1590000).u8(48, 1)
                  .bytes());
    EXPECT_EQ(table.m_gameStatus, kStatusSettlement);
    EXPECT_EQ(table.m_showScoreBoard, 1);
    EXPECT_EQ(table.HistoryCount(), 14);
    // Entry 13, counted from zero, is the newest of the 14; its second byte has the bit of area 2
    // set.
    EXPECT_EQ(table.HistoryEntryShown(13)[1], 0x02) << "my bet on area 2";
    // The chat groups digits by four, so 10000 reads 1,0000.
    EXPECT_NE(m_dialog->GetChatText().Find(u"您的得分:1,0000"), -1);
    const QImage board = Table();
    EXPECT_GT(Changed(beforeBoard, board, QRect(c.x - 76, c.y - 78, 180, 112)), 5000) << "the score board shows";
    SaveScreenshot(board, "bullhand-settlement.png");
    // The first tick darkens the winning area and the second lights it again, so an even number of
    // ticks leaves the flags as the server sent them.
    view.SendMessage(WM_TIMER, IDT_WIN_BLINK);
    EXPECT_EQ(table.m_winFlags, kNoWinFlags);
    view.SendMessage(WM_TIMER, IDT_WIN_BLINK);
    EXPECT_EQ(table.m_winFlags, 0x02);

    // Free time again.
    Game(111);
    EXPECT_EQ(table.m_gameStatus, kStatusFree);
    EXPECT_EQ(table.m_allBets, SlotAmounts{});
}

// When the banker's player leaves the table, the table drops the banker as
// the users change, and the banker's panel says at once that nobody banks.
TEST_F(TableWindow, TheBankerPanelSaysNobodyBanksOnceTheBankerLeaves)
{
    const CPoint c = Centre();
    const QRect panel(c.x - 312, c.y - 326, 196, 92);
    Scene(kStatusFree, bullhand::kNoChair, 5000000);
    // The reference picture: the last check compares the panel with this table that had no banker
    // from the start.
    const QImage nobody = Table();
    Scene(kStatusFree, kBankerChair, 5000000);
    // Without this the checks after the leaving could pass on a table that had no banker to lose.
    ASSERT_NE(m_dialog->View().State().m_bankerViewChair, bullhand::kNoChair);
    EXPECT_GT(Changed(nobody, Table(), panel), 50) << "the banker's lines show";
    m_peer->Send(3, 2, lobby_peer::UserStatusRecord(7002, 0, US_FREE, 0));
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(m_dialog->View().State().m_bankerViewChair, bullhand::kNoChair);
    // The limit is zero because a single pixel left from the banker's lines would mean that the
    // panel was not fully redrawn.
    EXPECT_EQ(Changed(nobody, Table(), panel), 0);
}

TEST_F(TableWindow, RubbedHandsAreRevealedOneByOneAndARightClickDropsTheChip)
{
    TableState& table = m_dialog->View().State();
    CWnd& view = m_dialog->View();
    Scene(kStatusFree, kBankerChair, 5000000);
    // The choice has to come before the last deal tick, which either covers the hands for rubbing
    // or starts the automatic reveal.
    ClickControl(view, IDC_MANUAL_REVEAL);
    EXPECT_EQ(table.m_autoReveal, 0);
    EXPECT_NE(m_dialog->GetChatText().Find(u"搓牌方式改为手动"), -1);

    Game(110, {0});
    EXPECT_TRUE(table.m_deckHintKept) << "the kept deck's hint";
    ClickControl(view, IDC_CHIP_1);
    EXPECT_EQ(table.m_selectedChip, 100);
    // Press and release are both sent, so the test does not depend on which of them drops the
    // chip.
    WindowTesting::InjectMouse(ViewWindow(), WM_RBUTTONDOWN, {300, 330});
    WindowTesting::InjectMouse(ViewWindow(), WM_RBUTTONUP, {300, 330});
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(table.m_selectedChip, 0) << "a right click drops the chip";

    Game(100, Bytes(48, 0));
    bullhand_test::RecordBytes deal(61);
    // The values 1 to 13 repeat over the whole record, key card and kinds included; the test looks
    // at how many cards are open, not at which.
    for (std::size_t i = 0; i < 61; ++i)
        deal.u8(i, BYTE(0x01 + i % 13));
    Game(109, deal.bytes());
    view.SendMessage(WM_TIMER, IDT_DEAL_START);
    for (int step = 0; step <= 25; ++step)
        view.SendMessage(WM_TIMER, IDT_DEAL_STEP);
    // The player rubs hand 2 open: its control tells the view by its address.
    CWnd* hand2 = view.GetDlgItem(IDC_HAND_CARDS + 2);
    ASSERT_NE(hand2, nullptr);
    EXPECT_TRUE(hand2->IsWindowVisible());
    // The control's address travels in WPARAM, and the view finds the hand that belongs to it.
    view.SendMessage(0x0400 + 300, reinterpret_cast<WPARAM>(hand2), 0);
    EXPECT_EQ(table.m_shownCards[2], 5);
    EXPECT_FALSE(hand2->IsWindowVisible()) << "a revealed hand's control is emptied and hidden";
    // Hand 1 keeps the three cards that the deal laid open, as rubbing concerns one hand alone.
    EXPECT_EQ(table.m_shownCards[1], 3);
    // 5 is no control's address: the view has to compare the value with its controls and must not
    // follow it as a pointer.
    view.SendMessage(0x0400 + 300, 5, 0);
    view.SendMessage(WM_TIMER, IDT_REVEAL_END);
    EXPECT_EQ(table.m_shownCards[0], 3) << "in manual mode the end reveals no other hand";
}

TEST_F(TableWindow, HostileMessagesChangeNothingAndDrawNothingStray)
{
    TableState& table = m_dialog->View().State();
    Scene(kStatusBetting, kBankerChair, 5000000);
    // A bet whose chips could not be drawn, and cards without a face.
    Game(101, bullhand_test::RecordBytes(16).u16(0, 6).u8(2, 1).i64(8, INT64_MAX).bytes());
    // The limit on sprites must also hold for an amount that comes in by message, since each
    // sprite is painted.
    EXPECT_EQ(table.Pile(1).Sprites().size(), ChipPile::kMaxSprites);
    bullhand_test::RecordBytes deal(61);
    // The bytes run from 0x5F to 0x9B.
    for (std::size_t i = 0; i < 61; ++i)
        deal.u8(i, BYTE(0x5F + i));
    Game(109, deal.bytes());
    // Opening the hands puts these bytes on the table, so the painting that follows has to cope
    // with them.
    for (int hand = 0; hand < 5; ++hand)
        table.RevealHand(hand);
    // The picture is not compared; taking it makes the view paint.
    Table();
    // 15 and 17 lie just beside the 16 bytes of a bet, and none of the sizes is the 56 of a
    // settlement, so each message must be refused for its length.
    for (std::size_t size : {0, 15, 17, 120, 5000}) {
        Game(101, Bytes(size, 0x77));
        Game(102, Bytes(size, 0x77));
    }
    // The scene began in betting, so it was the deal that moved the status; an accepted settlement
    // would have moved it on to kStatusSettlement.
    EXPECT_EQ(table.m_gameStatus, kStatusDealing) << "the refused settlements changed no status";
    Table();
}

} // namespace
