// The phone dialog and its workers against the scripted service: the query
// after a logon (no address, other answers, the dialog confirmed, the
// dialog cancelled ending the lobby with code 4) and the dialog's OK button
// (positions drawn again, an empty code, a code confirmed or refused).
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "CWinApp.h"
#include "DialogConstants.h"
#include "WindowApi.h"
#include "WindowLayer.h"
#include "WindowTesting.h"

#include "PhoneCheckRequests.h"
#include "PhoneCheckWorkers.h"
#include "PhoneTestSupport.h"
#include "ShellTestFolder.h"

namespace {

// Runs the phone check against PhonePeer, a scripted service started once for the suite, so each
// case registers a tag and reads back only the requests made under it. Worker tests write the
// service address into the test folder's INI file and let the worker read it from there; dialog
// tests pass it straight to a RecordingPhoneCheck. A LoopScript plays the player: it waits for a
// condition, then types or clicks. TearDown resets the quit request, which would otherwise carry
// over into the next test.
class PhoneCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peer = std::make_unique<PhonePeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    void SetUp() override { ASSERT_NE(peer->Port(), 0) << "the phone service did not start"; }
    void TearDown() override { WindowTesting::ResetQuitRequest(); }

    void WriteServiceAddress(const CString& address) const
    {
        folder.WriteFile("jolvogame.ini", "[System]\nCALLCHEK_URL=" + address.ToUtf8() + "\n");
    }
    CString ProgramFolder() const { return CString::FromUtf8(folder.Folder()); }
    PhoneServiceContext Service(const CString& address) const { return {folder.Path(), address, CString(u"demo")}; }

    // Runs the query worker on a thread of its own while the loop runs
    // `script`, until the worker is done; then handles what it posted.
    void RunQueryWorker(LoopScript& script) const
    {
        // Atomic because the worker thread sets it while this thread's loop polls it.
        std::atomic<bool> done = false;
        std::thread worker([&] {
            RunPhoneCheckWorker(ProgramFolder(), CString(u"demo"));
            done = true;
        });
        script.Start();
        const bool finished = WindowTesting::ProcessUntil([&] { return done.load(); }, 60000);
        // The worker holds references to this function's locals, and destroying a thread that is
        // still joinable ends the program. It is therefore joined even after the 60000 ms limit
        // has passed, and the failure is reported only afterwards.
        worker.join();
        WindowTesting::ProcessPendingMessages();
        EXPECT_TRUE(finished);
    }

    static std::unique_ptr<PhonePeer> peer;
    ShellTestFolder folder;
};

std::unique_ptr<PhonePeer> PhoneCheckTest::peer;

TEST_F(PhoneCheckTest, WithoutAConfirmQueryTheLogonStandsAndNoDialogShows)
{
    struct Row {
        const char* name;
        const char* ini;            // null: the peer's address answering 101
        size_t requests;
    };
    // The unreachable address is not the peer's, so the peer counts no request there. Rows share
    // one folder, and PHONE.XML is expected only in the row that gets an answer; that row stands
    // last so its file cannot be found by rows that expect none.
    const Row rows[] = {
        {"no CALLCHEK_URL", "[System]\n", 0},
        {"an empty CALLCHEK_URL", "[System]\nCALLCHEK_URL=\n", 0},
        {"an unreachable service", "[System]\nCALLCHEK_URL=http://127.0.0.1:1/none\n", 0},
        {"the service answers 101", nullptr, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The tag comes from the row's index, "quiet3" for the last row, so requests of different
        // rows stay apart.
        const std::string tag = std::string("quiet") + std::to_string(&row - rows);
        if (row.ini)
            folder.WriteFile("jolvogame.ini", row.ini);
        else
            WriteServiceAddress(peer->Service(tag, "101", "0"));

        bool sawDialog = false;
        LoopScript watch;
        // This step is not expected to run. If a dialog does appear, it is ended at once, so the
        // test fails on sawDialog instead of waiting for a player.
        watch.Then([] { return ActivePhoneDialog() != nullptr; },
                   [&] {
                       sawDialog = true;
                       ActivePhoneDialog()->EndDialog(IDOK);
                   });
        RunQueryWorker(watch);

        EXPECT_FALSE(sawDialog);
        EXPECT_FALSE(WindowLayer::QuitRequested());
        EXPECT_EQ(peer->Requests(tag).size(), row.requests);
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "PHONE.XML"), row.requests > 0);
    }
}

TEST_F(PhoneCheckTest, ACancelledDialogEndsTheLobbyWithCodeFour)
{
    // The second argument answers the query and the third the code check; a query answered with 0
    // brings up the dialog.
    WriteServiceAddress(peer->Service("cancel", "0", "0"));
    CWinApp application;
    bool cancelled = false;
    LoopScript script;
    script.Then([] { return ActivePhoneDialog() != nullptr; },
                [&] {
                    cancelled = true;
                    ClickButton(*ActivePhoneDialog(), IDCANCEL);
                });
    // Should no dialog appear, the program ends with 99, which cannot be mistaken for the expected
    // 4 and keeps Run from waiting forever.
    script.giveUp = [] { ExitProgram(99); };
    script.Start();
    StartPhoneCheckWorker(ProgramFolder(), CString(u"demo"));

    EXPECT_EQ(application.Run(), 4);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(peer->Requests("cancel").size(), 1u) << "the query, and no check";
}

TEST_F(PhoneCheckTest, AConfirmedCodeEndsTheDialogAndTheLobbyGoesOn)
{
    WriteServiceAddress(peer->Service("confirm", "0", "0"));
    // Selects a seed whose drawn positions are all non-zero, so that OK sends the code instead of
    // drawing again.
    CrtSrand(SeedForPositions(false));
    PhoneCodePositions shown{};
    LoopScript script;
    script.Then([] { return ActivePhoneDialog() != nullptr; },
                [&] {
                    CPoneCheck& dialog = *ActivePhoneDialog();
                    // Copied while the dialog is open, because the expected request is built from
                    // these positions after it has gone.
                    shown = dialog.GetPositions();
                    TypeCode(dialog, u"a1b2");
                    ClickButton(dialog, IDOK);
                });
    RunQueryWorker(script);

    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(ActivePhoneDialog(), nullptr);
    EXPECT_FALSE(WindowLayer::QuitRequested());
    const std::vector<CString> requests = peer->Requests("confirm");
    ASSERT_EQ(requests.size(), 2u);
    // The order matters: the worker's query comes first, and the check with the typed code follows
    // from the dialog.
    EXPECT_EQ(requests[0], BuildPhoneQuery(u"demo"));
    EXPECT_EQ(requests[1], BuildPhoneCheck(u"demo", shown, u"a1b2"));
}

TEST_F(PhoneCheckTest, APositionZeroAsksForOkAndOkDrawsAgainWithoutARequest)
{
    CrtSrand(SeedForPositions(true));
    RecordingPhoneCheck dialog(Service(peer->Service("redraw", "0", "0")));
    // Guards the premise: with every position drawn, OK would send the code and the test would say
    // nothing about drawing again.
    ASSERT_FALSE(AllPositionsDrawn(dialog.GetPositions()));
    EXPECT_EQ(dialog.GetPrompt(), CString(u"获取验证码失败，点确定按钮重新获取！"));

    CString promptAfterOk;
    LoopScript script;
    script.Then([&] { return ActivePhoneDialog() == &dialog; },
                [&] {
                    TypeCode(dialog, u"a1b2");
                    ClickButton(dialog, IDOK);
                    // Read between the two clicks, so the new prompt must already be there when
                    // the OK click returns.
                    promptAfterOk = dialog.GetPrompt();
                    ClickButton(dialog, IDCANCEL);
                });
    script.giveUp = [&] { dialog.EndDialog(IDABORT); };
    script.Start();
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    const PhoneCodePositions& drawn = dialog.GetPositions();
    EXPECT_TRUE(AllPositionsDrawn(drawn));
    EXPECT_EQ(promptAfterOk, PhoneCodePrompt(drawn));
    // A code had been typed, yet this OK only drew new positions; no check was started and no
    // notice shown.
    EXPECT_EQ(dialog.CountChecksStarted(), 0);
    EXPECT_TRUE(dialog.notices.empty());
    EXPECT_TRUE(peer->Requests("redraw").empty());
}

TEST_F(PhoneCheckTest, OkSendsTheTypedCodeAndActsOnTheAnswer)
{
    struct Row {
        const char* name;
        std::u16string typed;
        const char* answer;
        INT_PTR result;               // how the dialog ends
        std::u16string notice;        // empty: none
        const char16_t* sentCode;     // null: nothing sent
    };
    // Blanks count as no code, and " 7x " is sent as "7x". The refused row ends with IDCANCEL
    // because the dialog stays open after its notice until the script cancels it.
    const Row rows[] = {
        {"an empty code", u"", "0", IDCANCEL, u"请输入手机验证码!", nullptr},
        {"blanks only", u"  ", "0", IDCANCEL, u"请输入手机验证码!", nullptr},
        {"a confirmed code", u"a1b2", "0", IDOK, u"", u"a1b2"},
        {"a code trimmed", u" 7x ", "0", IDOK, u"", u"7x"},
        {"a refused code", u"a1b3", "103", IDCANCEL, u"验证失败", u"a1b3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string tag = std::string("ok") + std::to_string(&row - rows);
        CrtSrand(SeedForPositions(false));
        // The dialog is opened directly, with no query before it, so a row that sends its code
        // leaves exactly one request.
        RecordingPhoneCheck dialog(Service(peer->Service(tag, "0", row.answer)));

        bool openAfterNotice = false;
        LoopScript script;
        script
            .Then([&] { return ActivePhoneDialog() == &dialog; },
                  [&] {
                      TypeCode(dialog, row.typed);
                      ClickButton(dialog, IDOK);
                  })
            .Then([&] { return !dialog.notices.empty(); },
                  [&] {
                      // Reached only in rows that show a notice. It records that the dialog
                      // survived the notice, then cancels it so that DoModal can return.
                      openAfterNotice = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
                      ClickButton(dialog, IDCANCEL);
                  });
        script.giveUp = [&] { dialog.EndDialog(IDABORT); };
        script.Start();
        EXPECT_EQ(dialog.DoModal(), row.result);
        // Asks whether the script gave up, not whether it finished: a confirmed code ends the
        // dialog before the second step has a notice to wait for.
        EXPECT_FALSE(script.GaveUp());

        if (row.notice.empty()) {
            EXPECT_TRUE(dialog.notices.empty());
        } else {
            ASSERT_EQ(dialog.notices.size(), 1u);
            EXPECT_EQ(dialog.notices[0], CString(row.notice));
            EXPECT_TRUE(openAfterNotice);
        }
        const std::vector<CString> requests = peer->Requests(tag);
        if (row.sentCode) {
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0], BuildPhoneCheck(u"demo", dialog.GetPositions(), row.sentCode));
        } else {
            EXPECT_TRUE(requests.empty());
            // The peer's empty list shows that nothing arrived; the count adds that no check was
            // even started.
            EXPECT_EQ(dialog.CountChecksStarted(), 0);
        }
    }
}

} // namespace
