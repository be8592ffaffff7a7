// The options dialog and the second-password dialog, headless, run modally
// as the frame runs them: what opens without and with a room, what OK
// writes back into the option store, the refusals that keep a page open,
// and the lengths of second password that are taken.
#include <cstdlib>
#include <functional>
#include <string>
#include <set>

#include <QTimer>

#include <gtest/gtest.h>

#include "DlgInputPassWd.h"
#include "DlgOption.h"
#include "GameOption.h"
#include "Global.h"
#include "GlobalOption.h"
#include "LobbyGlobals.h"
#include "Messagedlg.h"
#include "ProcessFor.h"
#include "ServerOption.h"
#include "WindowApi.h"
#include "WindowMessages.h"
#include "WindowTesting.h"

namespace {

// Answers every lobby message box with OK and keeps its text.
class MessageBoxAnswers {
public:
    MessageBoxAnswers()
    {
        // DoModal blocks its caller, so boxes are answered from a timer that fires inside the
        // modal message loop. Each tick looks for a window with the lobby's message caption and
        // takes it only if it really is a CMessagedlg.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            HWND window = FindWindow(nullptr, CGlobal::instance().GetMessageCaption());
            auto* box = window ? dynamic_cast<CMessagedlg*>(CWnd::FromHandle(window)) : nullptr;
            // A box already told to end may still be found on a later tick; remembering its handle
            // keeps its text from being recorded twice, which the tests that count the texts
            // depend on.
            if (!box || m_answered.count(window))
                return;
            m_answered.insert(window);
            texts.push_back(box->GetText());
            box->EndDialog(IDOK);
        });
        m_poll.start(5);
    }
    std::vector<CString> texts;

private:
    QTimer m_poll;
    std::set<HWND> m_answered;
};

// Queues act before entering DoModal, so that it runs about 30 ms later from the dialog's own
// message loop. The callback must end the dialog, with IDOK or IDCANCEL, or DoModal does not
// return. Capturing by reference holds because this call outlives the callback.
template <typename Dialog>
INT_PTR RunModal(Dialog& dialog, const std::function<void(Dialog&)>& act)
{
    QTimer::singleShot(30, [&] { act(dialog); });
    return dialog.DoModal();
}

void SetText(CWnd& dialog, UINT id, const char16_t* text)
{
    CWnd* control = dialog.GetDlgItem(int(id));
    // ASSERT_NE returns from the enclosing function, which must therefore be void; the caller
    // carries on after a failure here.
    ASSERT_NE(control, nullptr) << id;
    control->SetWindowText(text);
}

void Check(CWnd& dialog, UINT id, bool on)
{
    CWnd* control = dialog.GetDlgItem(int(id));
    ASSERT_NE(control, nullptr) << id;
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace

TEST(OptionDialog, WithoutARoomOnlyTheSystemPageIsThereAndOkTakesTheBossKey)
{
    // Both starting values differ from the ones expected below, so the checks pass only if OK
    // really wrote to the store.
    g_GlobalOption.m_wBossHotKey = u'Q';
    g_GlobalOption.m_nAcountsRule = 2;
    CDlgOption options(nullptr, nullptr);
    int pages = 0;
    const INT_PTR result = RunModal<CDlgOption>(options, [&](CDlgOption& dialog) {
        // The point (50, 35) lies in the band of the bar's second item. With a single page nothing
        // is there and the hit test gives a negative index.
        pages = dialog.Bar().HitTestItem(CPoint(50, 11 + 24)) < 0 ? 1 : 2;
        SetText(dialog.SystemPage(), 1102, u" w ");
        Check(dialog.SystemPage(), 1071, false);
        Check(dialog.SystemPage(), 1072, true);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(pages, 1);
    // The blanks around the typed key are dropped and its case is kept: " w " becomes 'w', not
    // 'W'.
    EXPECT_EQ(g_GlobalOption.m_wBossHotKey, WORD(u'w'));
    EXPECT_EQ(g_GlobalOption.m_nAcountsRule, 3);
}

TEST(OptionDialog, WithARoomItOpensOnTheTableRulesAndWritesThemBack)
{
    CGameOption game(20025, nullptr);
    CServerOption server(1, nullptr);
    // Rates are held in hundredths, so 2550 has to appear in the edit as 25.50.
    game.m_wWinRate = 2550;
    CDlgOption options(&game, &server);
    CString shownRate;
    const INT_PTR result = RunModal<CDlgOption>(options, [&](CDlgOption& dialog) {
        CDlgOptionTableRule& page = dialog.TablePage();
        ASSERT_EQ(dialog.Bar().ActivePage(), &page);
        // Read before the edit is overwritten below, so this is the text the page loaded from the
        // game option.
        page.GetDlgItem(1068)->GetWindowText(shownRate);
        Check(page, 1067, true);
        SetText(page, 1068, u"12.345");
        Check(page, 1061, true);
        // The lower limit must stay below the upper one, or the page refuses OK; -500 against 2000
        // also shows that the sign survives.
        SetText(page, 1069, u"-500");
        SetText(page, 1093, u"2000");
        Check(page, 1038, true);
        SetText(page, 1002, u"8888");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownRate, CString(u"25.50"));
    EXPECT_TRUE(game.m_bLimitWin);
    // 12.345 is 1234.5 hundredths, cut to 1234; rounding up would give 1235.
    EXPECT_EQ(game.m_wWinRate, 1234);
    EXPECT_TRUE(game.m_bLimitScore);
    EXPECT_EQ(game.m_lLessScore, -500);
    EXPECT_EQ(game.m_lMaxScore, 2000);
    EXPECT_TRUE(server.m_bPassword);
    EXPECT_EQ(std::u16string(server.m_szPassword), u"8888");
}

TEST(OptionDialog, ARefusedPageKeepsTheDialogOpenAndCancelWritesNothing)
{
    // Must be polling before OK is sent: the refusal opens a modal box, and the SendMessage below
    // returns only once that box has been answered.
    MessageBoxAnswers answers;
    CGameOption game(20025, nullptr);
    CServerOption server(1, nullptr);
    CDlgOption options(&game, &server);
    options.m_bPasswordOnly = true;
    bool stillOpen = false;
    bool leftPage = true;
    const INT_PTR result = RunModal<CDlgOption>(options, [&](CDlgOption& dialog) {
        CDlgOptionTableRule& page = dialog.TablePage();
        Check(page, 1038, true);
        SetText(page, 1002, u"");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        stillOpen = dialog.m_hWnd != nullptr && dialog.IsWindowVisible();
        // Leaving the page runs into the same refusal as OK, so the bar reports false and the
        // table page stays active.
        leftPage = dialog.Bar().ActivatePage(&dialog.SystemPage());
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(leftPage);
    // The password box was ticked in the dialog, yet Cancel leaves the server option as it was.
    EXPECT_FALSE(server.m_bPassword);
    ASSERT_FALSE(answers.texts.empty());
    EXPECT_EQ(answers.texts.front(), CString(u"桌子携带密码没有设置，请输入设置桌子携带密码！"));
}

// Tries both sides of each bound: 1 and 64 characters close the dialog with IDOK, while 0 and 65
// leave it open.
TEST(SecondPasswordDialog, TakesOneToSixtyFourCharacters)
{
    MessageBoxAnswers answers;
    const std::u16string longest(64, u'k');
    for (const std::u16string& typed : {std::u16string(u"x"), longest}) {
        CDlgInputPassWd prompt;
        EXPECT_EQ(RunModal<CDlgInputPassWd>(prompt,
                                            [&](CDlgInputPassWd& dialog) {
                                                SetText(dialog, IDC_SECOND_PASSWORD, typed.c_str());
                                                dialog.SendMessage(WM_COMMAND, IDOK, 0);
                                            }),
                  IDOK);
        EXPECT_EQ(prompt.m_strPassword, CString(typed));
    }
    for (const std::u16string& typed : {std::u16string(), std::u16string(65, u'k')}) {
        CDlgInputPassWd prompt;
        bool stayed = false;
        EXPECT_EQ(RunModal<CDlgInputPassWd>(prompt,
                                            [&](CDlgInputPassWd& dialog) {
                                                SetText(dialog, IDC_SECOND_PASSWORD, typed.c_str());
                                                dialog.SendMessage(WM_COMMAND, IDOK, 0);
                                                // A window handle that is still there after OK shows
                                                // the refusal; only then does Cancel let DoModal
                                                // return.
                                                stayed = dialog.m_hWnd != nullptr;
                                                dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
                                            }),
                  IDCANCEL);
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(prompt.m_strPassword.IsEmpty());
    }
    // One box for each refused length and none for the accepted ones. The first belongs to the
    // empty password, and only its wording is checked.
    ASSERT_EQ(answers.texts.size(), 2u);
    EXPECT_EQ(answers.texts[0], CString(u"对不起，请重新输入二级密码！"));
}

// Renders the options dialog for the documentation. Disabled: run once by
// hand with --gtest_also_run_disabled_tests and JV_SCREENSHOT_DIR set.
TEST(OptionDialog, DISABLED_Screenshot)
{
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    const std::string file = std::string(folder ? folder : ".") + "/options-dialog.png";
    CGameOption game(20025, nullptr);
    CServerOption server(1, nullptr);
    game.m_bLimitFlee = true;
    game.m_wFleeRate = 2000;
    CDlgOption options(&game, &server);
    bool saved = false;
    RunModal<CDlgOption>(options, [&](CDlgOption& dialog) {
        // Lets the dialog finish painting before its picture is taken.
        ProcessFor(300);
        saved = WindowTesting::CaptureWindow(dialog.m_hWnd).save(QString::fromStdString(file));
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(saved);
}
