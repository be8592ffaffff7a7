// The shared side dialogs and the card control through their windows, with
// a parent window that records what they send.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "ApplyUser.h"
#include "CDC.h"
#include "CardControl.h"
#include "FilePaths.h"
#include "ControlMessages.h"
#include "GameBankDlg.h"
#include "GameCommonTemplates.h"
#include "GameSetDlg.h"
#include "Global.h"
#include "GdiObjects.h"
#include "KeptPicture.h"
#include "MoneyText.h"
#include "RecordingWindow.h"
#include "StandardControls.h"
#include "VirtualKeys.h"
#include "WindowTesting.h"

namespace {

// Runs once before the first test. It sets up the application and the controls, then fills gaps in
// the skin folder so that the card control finds its pictures on a bare build.
struct Environment : testing::Environment {
    void SetUp() override
    {
        WindowTesting::HeadlessApplication();
        RegisterStandardControls();
        // The card pictures the control needs, when the folder lacks them:
        // a sheet of 13 × 5 cells of 70 × 95 (the skin's size) and a
        // 150 × 130 hand, keyed but for its top left corner.
        const CString folder = CGlobal::instance().GetGameSkinPath(u"torvane10");
        std::filesystem::create_directories(NativePath(folder));
        QImage sheet(13 * 70, 5 * 95, QImage::Format_RGB32);
        sheet.fill(QColor(250, 250, 250));
        // Each picture is checked by itself, so one already in the folder is never overwritten.
        if (!std::filesystem::exists(NativePath(folder + u"GAME_CARD.png")))
            sheet.save(QString::fromStdString(NativePath(folder + u"GAME_CARD.png")));
        QImage hand(150, 130, QImage::Format_RGB32);
        // Magenta is the key colour, so only the 60 × 60 corner painted below is seen when the
        // hand is drawn.
        hand.fill(QColor(255, 0, 255));
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                hand.setPixel(x, y, qRgb(200, 160, 120));
        if (!std::filesystem::exists(NativePath(folder + u"Hand.PNG")))
            hand.save(QString::fromStdString(NativePath(folder + u"Hand.PNG")));
    }
};
// Registered while statics are initialised, before the tests run. googletest owns the object from
// here and deletes it, so nothing else may.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

// One message as the parent got it. The bank input is a copy, because the address in wParam is
// good only while the dialog is sending; for the other messages it stays zeroed.
struct Sent {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    tagBankInput input{};
};

// A visible parent window of 800 × 600 whose handler puts the three messages of interest into
// m_sent. Each test makes its dialog as a local on this parent and reads m_sent afterwards.
class SideDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        // Returning true with a result of 0 answers the message here; false leaves it to the
        // window. The handler is set before CreateEx, so it is in place for the first message.
        m_parent.onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
            if (message == WM_GAME_BANK_ORDER || message == WM_GAME_SOUND_CHANGED || message == WM_CARD_REVEALED) {
                Sent sent{message, wParam, lParam};
                if (message == WM_GAME_BANK_ORDER)
                    sent.input = *reinterpret_cast<const tagBankInput*>(wParam);
                m_sent.push_back(sent);
                *result = 0;
                return true;
            }
            return false;
        };
        ASSERT_TRUE(m_parent.CreateEx(0, u"JvGameParent", u"game", WS_POPUP | WS_VISIBLE, Rect(0, 0, 800, 600),
                                      nullptr, 0));
    }
    // The dialogs are locals of the test bodies and are gone by now. The pending messages are run
    // while m_parent and m_log still exist.
    void TearDown() override
    {
        m_parent.DestroyWindow();
        WindowTesting::ProcessPendingMessages();
    }
    // Sends the command a button would send, with no mouse involved. The button's own mark does
    // not move, so a test that chooses a radio button sets the marks with CheckDlgButton first.
    static void Click(CDialog& dialog, UINT id)
    {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(int(id), BN_CLICKED), 0);
    }

    // Declared before m_parent, which keeps its address, so that it is built first and destroyed
    // last.
    MessageLog m_log;
    RecordingWindow m_parent{"parent", &m_log};
    std::vector<Sent> m_sent;
};

// Follows m_allowRequest through a whole exchange: an order closes the gate, and a result or the
// timer opens it again. The steps build on each other, as each leaves the gate, the amounts and
// the chosen direction for the next.
TEST_F(SideDialogs, BankOrderGateAndResult)
{
    CGameBankDlg bank(&m_parent);
    ASSERT_TRUE(bank.Create(&m_parent));
    EXPECT_FALSE(bank.IsWindowVisible());
    // The bank balance comes first and the cash second: the withdrawal below is offered 1000 and
    // not 500.
    bank.SetAmounts(1000, 500, true);
    bank.ShowBank(&m_parent, true);
    EXPECT_TRUE(bank.IsWindowVisible());
    EXPECT_EQ(bank.IsDlgButtonChecked(IDC_BANK_WITHDRAW), UINT(BST_CHECKED)) << "the first showing picks withdraw";
    CString amount;
    bank.GetDlgItemText(IDC_BANK_AMOUNT, amount);
    EXPECT_EQ(amount, CString(u"1000"));

    bank.SetDlgItemText(IDC_BANK_PASSWORD, u"secret");
    Click(bank, IDC_DLG_OK);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].message, WM_GAME_BANK_ORDER);
    EXPECT_EQ(m_sent[0].input.cbWithdraw, 1);
    EXPECT_EQ(m_sent[0].input.lAmount, 1000) << "exactly the bank balance is sent";
    EXPECT_EQ(CString(m_sent[0].input.szPassword), CString(u"secret"));
    CString password;
    bank.GetDlgItemText(IDC_BANK_PASSWORD, password);
    // The password is wiped as soon as the order has gone, so each withdrawal has it typed anew.
    EXPECT_TRUE(password.IsEmpty());
    EXPECT_EQ(bank.m_allowRequest, 0);

    // Typed again so that the closed gate is the only thing left to stop the press; an empty
    // password would be refused anyway.
    bank.SetDlgItemText(IDC_BANK_PASSWORD, u"secret");
    Click(bank, IDC_DLG_OK);
    EXPECT_EQ(m_sent.size(), 1u) << "a second press before the result does nothing";

    // The message stays empty. Nothing in this test answers a box, so OnBankResult has to return
    // without opening one.
    BankReply reply;
    reply.result = 0;
    reply.cash = 1500;
    reply.bank = 0;
    bank.OnBankResult(reply);
    EXPECT_EQ(bank.m_allowRequest, 1);
    // The dialog takes both balances from the reply as they are: 500 + 1000 = 1500 in cash and
    // nothing in the bank.
    EXPECT_EQ(bank.m_cashAmount, 1500);
    EXPECT_EQ(bank.m_bankAmount, 0);

    // Deposit: the cash comes into the amount; an emptied amount sends 0.
    bank.CheckDlgButton(IDC_BANK_WITHDRAW, BST_UNCHECKED);
    // The marks are moved by hand, then the click lets the dialog react to the new choice by
    // filling in the cash and disabling the password.
    bank.CheckDlgButton(IDC_BANK_DEPOSIT, BST_CHECKED);
    Click(bank, IDC_BANK_DEPOSIT);
    bank.GetDlgItemText(IDC_BANK_AMOUNT, amount);
    EXPECT_EQ(amount, CString(u"1500"));
    EXPECT_FALSE(bank.GetDlgItem(IDC_BANK_PASSWORD)->IsWindowEnabled());
    bank.SetDlgItemText(IDC_BANK_AMOUNT, u"");
    // This order is not answered, so the gate stays closed through the hiding and showing below.
    Click(bank, IDC_DLG_OK);
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(m_sent[1].input.cbWithdraw, 0);
    EXPECT_EQ(m_sent[1].input.lAmount, 0);

    // Hidden and shown again: the deposit stays chosen with its text.
    bank.ShowBank(&m_parent, false);
    bank.SetDlgItemText(IDC_BANK_AMOUNT, u"77");
    // Only the first showing picks withdraw and fills in the balance; a later one must not
    // overwrite what the player has typed.
    bank.ShowBank(&m_parent, true);
    EXPECT_EQ(bank.IsDlgButtonChecked(IDC_BANK_DEPOSIT), UINT(BST_CHECKED));
    bank.GetDlgItemText(IDC_BANK_AMOUNT, amount);
    EXPECT_EQ(amount, CString(u"77"));

    // The gate also opens 8 seconds after an unanswered request.
    bank.OnBankResult(reply);
    // The reply just given opened the gate, and a deposit of 77 is within the cash of 1500, so
    // this press sends and closes it again.
    Click(bank, IDC_DLG_OK);
    EXPECT_EQ(bank.m_allowRequest, 0);
    // The timer message is sent directly, so the test does not wait for the 8 seconds.
    bank.SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(bank.m_allowRequest, 1);

    // Cancel only hides the dialog; the window stays for the next showing.
    Click(bank, IDC_DLG_CANCEL);
    EXPECT_FALSE(bank.IsWindowVisible());
}

// The order's address in wParam is only ever compared: the parent takes the
// order back by that address, once, while the dialog sends it; any other
// value, or the same one later, gives nothing.
// The server's answer to an order is shown under the dialog's own title,
// whether the order went through or not, never under the error caption.
TEST_F(SideDialogs, TheBankResultBoxCarriesTheDialogsTitle)
{
    CGameBankDlg bank(&m_parent);
    ASSERT_TRUE(bank.Create(&m_parent));
    bank.SetWindowText(u"银行");
    bank.SetAmounts(1000, 500, true);
    bank.ShowBank(&m_parent, true);
    for (const DWORD result : {0u, 1u}) {
        SCOPED_TRACE(result);
        // This text stays if no box is ever found, so a failure tells a missing box from a wrong
        // caption.
        CString caption = u"(no box)";
        bool answered = false;
        // A std::function because it names itself: it looks again every millisecond until a box is
        // active. It captures by reference, so the locals have to outlive the last call.
        std::function<void()> watch = [&] {
            CWnd* box = CWnd::GetActiveWindow();
            // The box is known as the active window that is neither the dialog nor its parent.
            if (box && box != &bank && box != &m_parent) {
                box->GetWindowText(caption);
                answered = true;
                WindowTesting::InjectKey(VK_RETURN);
                return;
            }
            QTimer::singleShot(1, watch);
        };
        // Has to be started before OnBankResult, which blocks while the box is open.
        QTimer::singleShot(1, watch);
        BankReply reply;
        reply.result = result;
        reply.bank = 700;
        reply.cash = 800;
        reply.message = result == 0 ? CString(u"存取成功！") : CString(u"银行密码错误！");
        bank.OnBankResult(reply);
        EXPECT_TRUE(answered);
        EXPECT_EQ(caption, CString(u"银行"));
        // A refused order opens the gate just as a successful one does, so the player can try
        // again.
        EXPECT_EQ(bank.m_allowRequest, 1);
    }
}

// TakeOrder gives the order out only during the send, so the calls are made inside the parent's
// handler and their results are judged after the click.
TEST_F(SideDialogs, TheBankOrderIsTakenOnceByItsOwnAddress)
{
    CGameBankDlg bank(&m_parent);
    ASSERT_TRUE(bank.Create(&m_parent));
    bank.SetAmounts(1000, 500, true);
    bank.ShowBank(&m_parent, true);
    WPARAM address = 0;
    std::vector<const tagBankInput*> taken;
    // Takes the place of the fixture's handler, so this test adds nothing to m_sent.
    m_parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
        if (message != WM_GAME_BANK_ORDER)
            return false;
        address = wParam;
        // A braced list is evaluated from left to right, which this relies on. The two wrong
        // values come first and must not use up the order; the third call takes it, and the fourth
        // finds it gone. The pointers are only compared with null later, when the send is over.
        taken = {bank.TakeOrder(wParam + 1), bank.TakeOrder(0), bank.TakeOrder(wParam), bank.TakeOrder(wParam)};
        *result = 0;
        return true;
    };
    bank.SetDlgItemText(IDC_BANK_PASSWORD, u"secret");
    Click(bank, IDC_DLG_OK);
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0], nullptr) << "another value";
    EXPECT_EQ(taken[1], nullptr) << "no address";
    ASSERT_NE(taken[2], nullptr) << "the order's own address";
    EXPECT_EQ(taken[3], nullptr) << "the same order a second time";
    EXPECT_EQ(bank.TakeOrder(address), nullptr) << "after the send";
}

// The four ways through the dialog are not equal: only the confirm button reports the marks, while
// cancel and OnOK just close. Each showing sets the marks again from the flags passed in, so a
// discarded change does not come back.
TEST_F(SideDialogs, SoundSettingsReportOnlyOnConfirm)
{
    CGameSetDlg settings(&m_parent);
    ASSERT_TRUE(settings.Create(&m_parent));
    // The second argument is the game sound and the last the music, as the two marks below show.
    settings.ShowSettings(true, 1, &m_parent, 0);
    EXPECT_TRUE(settings.IsWindowVisible());
    EXPECT_EQ(settings.IsDlgButtonChecked(IDC_SET_GAME_SOUND), UINT(BST_CHECKED));
    EXPECT_EQ(settings.IsDlgButtonChecked(IDC_SET_MUSIC), UINT(BST_UNCHECKED));

    settings.CheckDlgButton(IDC_SET_GAME_SOUND, BST_UNCHECKED);
    Click(settings, IDC_DLG_CANCEL);
    EXPECT_TRUE(m_sent.empty()) << "cancel sends nothing";
    EXPECT_FALSE(settings.IsWindowVisible());

    settings.ShowSettings(true, 1, &m_parent, 1);
    EXPECT_EQ(settings.IsDlgButtonChecked(IDC_SET_GAME_SOUND), UINT(BST_CHECKED)) << "set again from the flags";
    settings.CheckDlgButton(IDC_SET_MUSIC, BST_UNCHECKED);
    // Enter arrives at OnOK, which is separate from the IDC_DLG_OK button used further down.
    settings.OnOK();
    EXPECT_TRUE(m_sent.empty()) << "Enter closes without applying";
    EXPECT_FALSE(settings.IsWindowVisible());

    settings.ShowSettings(true, 1, &m_parent, 1);
    settings.CheckDlgButton(IDC_SET_GAME_SOUND, BST_UNCHECKED);
    settings.CheckDlgButton(IDC_SET_MUSIC, BST_UNCHECKED);
    Click(settings, IDC_DLG_OK);
    ASSERT_EQ(m_sent.size(), 1u);
    EXPECT_EQ(m_sent[0].message, WM_GAME_SOUND_CHANGED);
    // Both marks were cleared, so both parameters are 0.
    EXPECT_EQ(m_sent[0].wParam, 0u);
    EXPECT_EQ(m_sent[0].lParam, 0);
    EXPECT_FALSE(settings.IsWindowVisible());
}

// Draws three rows of 19 pixels into a bitmap in memory and looks for each row's colour. The
// marked row stands between two plain ones, which shows that the red does not run on into the
// next.
TEST_F(SideDialogs, ApplicantRowsAreDrawnFromTheFirstVisibleRow)
{
    CApplyUser applicants(&m_parent);
    ASSERT_TRUE(applicants.Create(&m_parent));
    EXPECT_FALSE(applicants.IsWindowVisible());
    EXPECT_EQ(applicants.m_moneyTitle, CString(u"余额"));
    applicants.AddApplicant({u"first", 0, 0});
    applicants.AddApplicant({u"marked", 20000, 1});
    applicants.AddApplicant({u"after", 1, 0});
    EXPECT_EQ(applicants.m_ApplyList.GetItemCount(), 3);
    // Column 1 holds the money, already grouped by fours.
    EXPECT_EQ(applicants.m_ApplyList.GetItemText(1, 1), CString(u"2,0000"));

    CClientDC screen(&m_parent);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, 300, 80);
    CBitmap* old = memory.SelectObject(&picture);
    // On black, no background pixel can come near the yellow or the red looked for below.
    memory.FillSolidRect(0, 0, 300, 80, RGB(0, 0, 0));
    memory.SetBkMode(TRANSPARENT);
    // A colour that no row uses, so getting it back proves that DrawList restored it.
    const COLORREF before = memory.SetTextColor(RGB(1, 2, 3));
    applicants.DrawList(&memory, 0, 0);
    EXPECT_EQ(memory.GetTextColor(), RGB(1, 2, 3)) << "the caller's colour comes back";
    memory.SetTextColor(before);
    // Text is smoothed: a row counts as drawn in a colour when one of its
    // pixels is that colour at full strength.
    auto rowHas = [&](int top, COLORREF colour) {
        // A channel may be off by up to 23 and the red has to be above 150. Yellow and red differ
        // by 234 in green, so smoothing cannot make one pass for the other.
        for (int y = top; y < top + 19; ++y)
            for (int x = 0; x < 200; ++x) {
                const COLORREF pixel = memory.GetPixel(x, y);
                if (std::abs(GetRValue(pixel) - GetRValue(colour)) < 24 &&
                    std::abs(GetGValue(pixel) - GetGValue(colour)) < 24 &&
                    std::abs(GetBValue(pixel) - GetBValue(colour)) < 24 && (GetRValue(pixel) > 150))
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(rowHas(0, RGB(255, 234, 0)));
    EXPECT_TRUE(rowHas(19, RGB(255, 0, 0))) << "the marked row is red";
    EXPECT_FALSE(rowHas(38, RGB(255, 0, 0))) << "the row after it is not";
    EXPECT_TRUE(rowHas(38, RGB(255, 234, 0)));
    // The picture is destroyed before memory, being declared after it, and GDI does not delete a
    // bitmap that is still selected.
    memory.SelectObject(old);
}

// A kept picture is composed again only when what it shows or its size
// changes, and is copied with its key colour left out: the table beneath
// shows through where nothing was composed.
TEST_F(SideDialogs, AKeptPictureIsComposedAgainOnlyWhenItsShownTextOrSizeChanges)
{
    CClientDC screen(&m_parent);
    CDC table;
    table.CreateCompatibleDC(&screen);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, 40, 20);
    CBitmap* old = table.SelectObject(&picture);
    KeptPicture kept;
    int composed = 0;
    struct Step {
        std::u16string shown;
        int width;
        bool composesAgain;
    };
    // Covers a first drawing, a repeat, a new text, a new width and a repeat of that: three
    // compositions for five drawings.
    const Step steps[] = {
        {u"12", 10, true}, {u"12", 10, false}, {u"13", 10, true}, {u"13", 12, true}, {u"13", 12, false},
    };
    for (const Step& step : steps) {
        // The table is painted blue again before each step, so a pixel left from the step before
        // cannot pass as a fresh copy.
        table.FillSolidRect(0, 0, 40, 20, RGB(0, 0, 200));
        const int before = composed;
        // Each composition draws its own grey in the left half only.
        ASSERT_TRUE(kept.Draw(&table, 4, 2, step.width, 8, step.shown, [&](CDC& layer) {
            ++composed;
            // The count makes each grey different, 40, 80 and 120, so the pixel shows which
            // composition was copied. The right half is left alone to stay in the key colour.
            layer.FillSolidRect(0, 0, step.width / 2, 8, RGB(composed * 40, composed * 40, composed * 40));
        }));
        EXPECT_EQ(composed != before, step.composesAgain) << "shown " << std::string(step.shown.begin(), step.shown.end())
                                                          << " width " << step.width;
        const int grey = composed * 40;
        EXPECT_EQ(table.GetPixel(4, 2), RGB(grey, grey, grey)) << "the last composition is copied";
        // The last column and last row of the picture, in the half that was not drawn: for width
        // 10 at (4, 2) that is (13, 9).
        EXPECT_EQ(table.GetPixel(4 + step.width - 1, 9), RGB(0, 0, 200)) << "the key shows the table";
        EXPECT_EQ(table.GetPixel(4 + step.width, 2), RGB(0, 0, 200)) << "nothing is copied past the picture";
    }
    // With a width of 0, Draw reports false.
    EXPECT_FALSE(kept.Draw(&table, 0, 0, 0, 8, u"12", [&](CDC&) { ++composed; })) << "no picture of no size";
    table.SelectObject(old);
}

// The logic's rub driven by real mouse messages: the control adds the hit test on the second card,
// the mouse capture and the message to the parent.
TEST_F(SideDialogs, RubbingTheCoveredHandOpen)
{
    CCardControl cards;
    ASSERT_TRUE(cards.Create(&m_parent, 300));
    const BYTE hand[] = {0x01, 0x12, 0x23, 0x34, 0x0D};
    EXPECT_EQ(cards.SetCards(hand, 5), 5);
    cards.PlaceAt(CPoint(100, 100), false);
    cards.ShowWindow(SW_SHOW);
    cards.SetCovered(true);
    EXPECT_EQ(CCardControl::CardCellWidth(), 70);
    CRect window;
    cards.GetClientRect(&window);
    // The window is larger than the cards by 100 each way. That leaves room for the second card,
    // which moves down by up to 50 during the rub.
    EXPECT_EQ(window.Width(), 19 + 70 + 100);
    EXPECT_EQ(window.Height(), 95 + 100);

    // Card 1 lies at 30 + (19 − 17) = 32, from 10 to 105 (one pixel more as drawn).
    WindowTesting::InjectMouse(cards.m_hWnd, WM_LBUTTONDOWN, POINT{40, 5}, MK_LBUTTON);
    EXPECT_FALSE(cards.m_dragging) << "above the card";
    WindowTesting::InjectMouse(cards.m_hWnd, WM_LBUTTONUP, POINT{40, 5}, 0);
    // x 40 is right of the card's left edge at 32 and y 100 lies between 10 and 105, so this press
    // hits it.
    WindowTesting::InjectMouse(cards.m_hWnd, WM_LBUTTONDOWN, POINT{40, 100}, MK_LBUTTON);
    EXPECT_TRUE(cards.m_dragging) << "in the card's lowest pixels";
    EXPECT_EQ(CWnd::GetCapture(), &cards);
    // 80 pixels down are cut to the limit of 50, which is what reveals the hand.
    WindowTesting::InjectMouse(cards.m_hWnd, WM_MOUSEMOVE, POINT{40, 180}, MK_LBUTTON);
    EXPECT_EQ(cards.m_coverY, 50);
    // Pending messages are run before m_sent is read, so the check also holds for a message that
    // was posted and not sent.
    WindowTesting::ProcessPendingMessages();
    ASSERT_FALSE(m_sent.empty());
    EXPECT_EQ(m_sent[0].message, WM_CARD_REVEALED);
    // The control names itself by its address, which lets a parent with more than one tell them
    // apart.
    EXPECT_EQ(m_sent[0].wParam, reinterpret_cast<WPARAM>(&cards));
    WindowTesting::InjectMouse(cards.m_hWnd, WM_LBUTTONUP, POINT{40, 180}, 0);
    EXPECT_FALSE(cards.m_dragging);
    // Letting go covers the hand again and must also give up the capture, or the control would
    // keep taking the mouse.
    EXPECT_EQ(cards.m_coverX, -17);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// Here the control's own timers drive the swing that the logic test steps by hand. The hand hides
// only when the swing is over, so its disappearance is the sign to wait for.
TEST_F(SideDialogs, TheAutomaticSwingRunsOnTheControlsTimers)
{
    CCardControl cards;
    ASSERT_TRUE(cards.Create(&m_parent, 301));
    const BYTE hand[] = {1, 2, 3, 4, 5};
    cards.SetCards(hand, 5);
    cards.PlaceAt(CPoint(0, 0), false);
    cards.SetAutoReveal(true);
    EXPECT_TRUE(cards.m_handVisible);
    // Messages are processed while waiting, as the timers could not fire otherwise; ten seconds is
    // the limit for a swing that does not end.
    EXPECT_TRUE(WindowTesting::ProcessUntil([&] { return !cards.m_handVisible; }, 10000))
        << "the swing ends by itself";
    EXPECT_EQ(cards.m_coverX, 0);
    EXPECT_EQ(cards.m_swingTurns, 0);
}

}

namespace {

// The table was clicked after the bank was first shown: showing the bank
// again puts it in front of the table with the keyboard on the password,
// which is empty whatever was typed before.
TEST_F(SideDialogs, ShowingTheBankBringsItInFrontWithTheKeyboardAndAnEmptyPassword)
{
    CGameBankDlg bank(&m_parent);
    ASSERT_TRUE(bank.Create(&m_parent));
    bank.SetAmounts(1000, 500, true);
    bank.ShowBank(&m_parent, true);
    // Text that must be gone at the next showing; without it an empty field would prove nothing.
    bank.SetDlgItemText(IDC_BANK_PASSWORD, u"typed before");
    bank.ShowBank(&m_parent, false);
    // Puts the table in front with the keyboard, as a click on it would, so the next showing has
    // both to win back.
    m_parent.BringWindowToTop();
    m_parent.SetFocus();
    WindowTesting::ProcessPendingMessages();

    bank.ShowBank(&m_parent, true);
    WindowTesting::ProcessPendingMessages();
    CString password;
    bank.GetDlgItemText(IDC_BANK_PASSWORD, password);
    EXPECT_TRUE(password.IsEmpty());
    CRect frame;
    bank.GetWindowRect(&frame);
    const QImage screen = WindowTesting::CaptureScreen(frame);
    // The screen shows the same pixels as the bank's own picture only if nothing lies over it. The
    // copy is cut to the size of the captured area, since images of different size never compare
    // equal.
    EXPECT_EQ(screen, WindowTesting::CaptureWindow(bank.m_hWnd).copy(0, 0, screen.width(), screen.height()))
        << "the bank is not in front of the table";
    EXPECT_EQ(CWnd::GetFocus(), bank.GetDlgItem(IDC_BANK_PASSWORD));
    // The text is typed at no window in particular, so it reaches the password only through the
    // keyboard focus.
    WindowTesting::InjectText(u"888888");
    bank.GetDlgItemText(IDC_BANK_PASSWORD, password);
    EXPECT_EQ(password, CString(u"888888"));
}

// What the amount edit draws itself: its amount as money text at its left
// edge, centred on its height, in Arial 14 on white, the way this window
// draws it.
class AmountReference : public CWnd {
public:
    // Set before the window is created, or followed by Invalidate, since it is read only while
    // painting.
    CString text;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        CFont font;
        font.CreateFont(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        CFont* old = dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.DrawText(text, &client, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        // The font is declared after dc and destroyed first, so it has to be out of the device
        // context by then.
        dc.SelectObject(old);
    }
};

// The first and last rows of a picture that hold dark ink, -1 for none.
std::pair<int, int> InkRows(const QImage& picture)
{
    int first = -1, last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 128) {
                if (first < 0)
                    first = y;
                last = y;
                // One dark pixel is enough for a row, so the rest of it is skipped. The last row
                // moves on with each row that has ink, and gaps between rows do not matter.
                break;
            }
    return {first, last};
}

// The edit has two looks: grouped money while the keyboard is elsewhere, and plain digits while it
// is typed in. The grouped look is compared pixel by pixel with AmountReference, and the plain one
// by the height of its ink.
TEST_F(SideDialogs, TheAmountEditShowsItsAmountAsMoneyUntilTypedIn)
{
    CGameBankDlg bank(&m_parent);
    ASSERT_TRUE(bank.Create(&m_parent));
    bank.SetAmounts(123456789, 500, true);
    bank.ShowBank(&m_parent, true);
    WindowTesting::ProcessPendingMessages();
    // Fatal, because with the keyboard in it the edit would show plain digits and every comparison
    // below would be meaningless.
    ASSERT_NE(CWnd::GetFocus(), &bank.m_amountEdit);
    CRect client;
    bank.m_amountEdit.GetClientRect(&client);
    AmountReference reference;
    reference.text = FormatMoney(123456789);
    EXPECT_EQ(reference.text, CString(u"1,2345,6789"));
    // Given the edit's own client size, so the two captured pictures can be equal at all.
    ASSERT_TRUE(reference.CreateEx(0, u"JvAmountReference", u"", WS_CHILD | WS_VISIBLE, client, &m_parent, 77));
    WindowTesting::ProcessPendingMessages();
    const QImage grouped = WindowTesting::CaptureWindow(bank.m_amountEdit.m_hWnd);
    EXPECT_EQ(grouped, WindowTesting::CaptureWindow(reference.m_hWnd));

    // Typing in it: the text field with the digits as typed.
    bank.m_amountEdit.SetFocus();
    WindowTesting::ProcessPendingMessages();
    // The digit lands behind the ones already there, making 1234567890 of 123456789. The window
    // text therefore holds no commas even after the grouped drawing.
    WindowTesting::InjectText(u"0");
    WindowTesting::ProcessPendingMessages();
    CString typed;
    bank.m_amountEdit.GetWindowText(typed);
    EXPECT_EQ(typed, CString(u"1234567890"));
    const QImage typing = WindowTesting::CaptureWindow(bank.m_amountEdit.m_hWnd);
    EXPECT_NE(typing, grouped);
    // The grouped amount stands on the line the typed digits stand on, in
    // the middle of the field, not on its top edge.
    const auto [groupedTop, groupedBottom] = InkRows(grouped);
    const auto [typedTop, typedBottom] = InkRows(typing);
    // InkRows gives -1 for a picture without ink, and two blank pictures would agree with each
    // other, so that case is ruled out first.
    ASSERT_GE(groupedTop, 0);
    ASSERT_GE(typedTop, 0);
    // The middle of the ink is compared and not its edges. The commas reach below the digits and
    // shift the grouped middle slightly, hence the 1.5 pixels allowed.
    EXPECT_NEAR((groupedTop + groupedBottom) / 2.0, (typedTop + typedBottom) / 2.0, 1.5);
    // Rows count from 0, so the middle of a field 20 high is (20 - 1) / 2 = 9.5.
    EXPECT_NEAR((groupedTop + groupedBottom) / 2.0, (client.Height() - 1) / 2.0, 1.5)
        << "ink from row " << groupedTop << " to " << groupedBottom << " of " << client.Height();
    // Leaving it shows the new amount grouped.
    bank.GetDlgItem(IDC_BANK_PASSWORD)->SetFocus();
    WindowTesting::ProcessPendingMessages();
    reference.text = FormatMoney(1234567890);
    // Changing the text alone draws nothing; the reference has to be repainted before it is
    // captured again.
    reference.Invalidate();
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::CaptureWindow(bank.m_amountEdit.m_hWnd), WindowTesting::CaptureWindow(reference.m_hWnd));
    reference.DestroyWindow();
}

// Run by hand with JV_SCREENSHOT_DIR set: the bank dialog with the skin's
// pictures (copied from the program folder of the build) and an amount typed.
TEST_F(SideDialogs, DISABLED_BankDialogScreenshot)
{
    const char* target = std::getenv("JV_SCREENSHOT_DIR");
    if (!target)
        GTEST_SKIP() << "JV_SCREENSHOT_DIR is not set";
    const CString folder = CGlobal::instance().GetGameSkinPath(u"torvane10");
    for (const char* name : {"BANK_DLG_BACK.PNG", "btn_ok.PNG", "btn_cancel.PNG", "btn_close.PNG"}) {
        const std::string from = std::string(JV_HALL_DIR) + "/Skin/torvane10/" + name;
        // Replaces any picture of the same name in the program folder, and throws if the source is
        // missing, which fails the test. Done before the dialog is created, so the pictures are
        // there for it.
        std::filesystem::copy_file(from, NativePath(folder) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    CGameBankDlg bank(&m_parent);
    ASSERT_TRUE(bank.Create(&m_parent));
    bank.SetAmounts(123456789, 50000, true);
    bank.ShowBank(&m_parent, true);
    WindowTesting::ProcessPendingMessages();
    const QImage picture = WindowTesting::CaptureWindow(bank.m_hWnd);
    picture.save(QString::fromStdString(std::string(target) + "/game-bank-dialog.png"));
}

}
