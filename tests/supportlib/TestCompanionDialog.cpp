// The companion store's window over a real store, headless: what it shows
// when opened (store order in the tree, the reverse in the lists, nothing of
// another type), how a changed type moves a companion, and that closing
// leaves a dialog the next opening fills again.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompanionManager.h"
#include "DialogConstants.h"
#include "DlgCompanionManager.h"
#include "ProcessFor.h"
#include "WindowMessages.h"
#include "WindowTesting.h"

#include "TempFolder.h"

namespace {

tagCompanionItem Companion(DWORD gameId, DWORD type, const std::u16string& name)
{
    tagCompanionItem value {};
    value.dwGameID = gameId;
    value.dwCompanionType = type;
    name.copy(value.szName, 31);
    return value;
}

std::vector<std::u16string> Children(CCompanionTreeCtrl& tree, HTREEITEM root)
{
    std::vector<std::u16string> names;
    for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item))
        names.push_back(std::u16string(tree.GetItemText(item).view()));
    return names;
}

std::vector<std::u16string> Rows(CCompanionListCtrl& list)
{
    std::vector<std::u16string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(std::u16string(list.GetItemText(row, 0).view()) + u"/" +
                       std::u16string(list.GetItemText(row, 1).view()));
    return rows;
}

class CompanionDialog : public ::testing::Test {
protected:
    CompanionDialog() : m_store(m_folder.file("Companion.DAT")) {}
    void SetUp() override
    {
        m_store.PutCompanion(Companion(11, 1, u"甲"));
        m_store.PutCompanion(Companion(22, 2, u"乙"));
        m_store.PutCompanion(Companion(33, 3, u"丙"));
        m_store.PutCompanion(Companion(44, 1, u"丁"));
    }
    void TearDown() override { m_store.AttachCompanionViews(nullptr); }

    TempFolder m_folder;
    CCompanionManager m_store;
    CDlgCompanionManager m_dialog;
};

TEST_F(CompanionDialog, OpensOnlyWithADialogAttachedAndShowsFriendsAndUnwelcomePlayers)
{
    EXPECT_FALSE(m_store.OpenCompanionDialog());
    m_store.AttachCompanionViews(&m_dialog);
    ASSERT_TRUE(m_store.OpenCompanionDialog());
    ASSERT_NE(m_dialog.m_hWnd, nullptr);
    CCompanionTreeCtrl& tree = m_dialog.Tree();
    EXPECT_EQ(Children(tree, tree.FriendRoot()), (std::vector<std::u16string> {u"甲 [ 11 ]", u"丁 [ 44 ]"}));
    EXPECT_EQ(Children(tree, tree.UnwelcomeRoot()), (std::vector<std::u16string> {u"乙 [ 22 ]"}));
    EXPECT_EQ(Rows(m_dialog.FriendList()), (std::vector<std::u16string> {u"丁/44", u"甲/11"}));
    EXPECT_EQ(Rows(m_dialog.UnwelcomeList()), (std::vector<std::u16string> {u"乙/22"}));
}

TEST_F(CompanionDialog, AFriendMadeUnwelcomeMovesAndClosingLeavesTheNextOpeningFull)
{
    m_store.AttachCompanionViews(&m_dialog);
    ASSERT_TRUE(m_store.OpenCompanionDialog());
    m_store.PutCompanion(Companion(11, 2, u"甲"));
    m_store.PutCompanion(Companion(55, 1, u"戊"));
    CCompanionTreeCtrl& tree = m_dialog.Tree();
    EXPECT_EQ(Children(tree, tree.FriendRoot()), (std::vector<std::u16string> {u"丁 [ 44 ]", u"戊 [ 55 ]"}));
    EXPECT_EQ(Children(tree, tree.UnwelcomeRoot()), (std::vector<std::u16string> {u"乙 [ 22 ]", u"甲 [ 11 ]"}));
    EXPECT_EQ(Rows(m_dialog.FriendList()), (std::vector<std::u16string> {u"戊/55", u"丁/44"}));
    EXPECT_EQ(Rows(m_dialog.UnwelcomeList()), (std::vector<std::u16string> {u"甲/11", u"乙/22"}));
    m_store.RemoveCompanion(44);
    EXPECT_EQ(Rows(m_dialog.FriendList()), (std::vector<std::u16string> {u"戊/55"}));

    // Enter does nothing; Escape's cancel closes.
    m_dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_NE(m_dialog.m_hWnd, nullptr);
    m_dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(m_dialog.m_hWnd, nullptr);
    m_store.PutCompanion(Companion(66, 2, u"己"));
    // The new window is built from the store, in the reverse of its order.
    ASSERT_TRUE(m_store.OpenCompanionDialog());
    EXPECT_EQ(Rows(m_dialog.UnwelcomeList()), (std::vector<std::u16string> {u"己/66", u"乙/22", u"甲/11"}));
}

// A companion's whole line, a nickname of a few characters and a game id
// of nine digits, fits in the tree beside its icon: nothing of it is cut.
TEST_F(CompanionDialog, ACompanionsNameAndGameIdFitInTheTree)
{
    m_store.PutCompanion(Companion(200000002, 1, u"小红红"));
    m_store.PutCompanion(Companion(200000003, 2, u"老船长"));
    m_store.AttachCompanionViews(&m_dialog);
    ASSERT_TRUE(m_store.OpenCompanionDialog());
    CCompanionTreeCtrl& tree = m_dialog.Tree();
    CRect client;
    tree.GetClientRect(&client);
    for (HTREEITEM root : {tree.FriendRoot(), tree.UnwelcomeRoot()})
        for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item)) {
            CRect text;
            ASSERT_TRUE(tree.GetItemRect(item, &text, TRUE));
            EXPECT_LE(text.right, client.right) << tree.GetItemText(item).ToUtf8();
        }
}

} // namespace

namespace {

// Renders the dialog for the documentation. Disabled: run once by hand
// with --gtest_also_run_disabled_tests and JV_SCREENSHOT_DIR set.
TEST_F(CompanionDialog, DISABLED_Screenshot)
{
    const char* folder = std::getenv("JV_SCREENSHOT_DIR");
    const std::string file = std::string(folder ? folder : ".") + "/companion-dialog.png";
    m_store.SetCompanionNote(11, u"周末一起打牌");
    m_store.AttachCompanionViews(&m_dialog);
    ASSERT_TRUE(m_store.OpenCompanionDialog());
    ProcessFor(300);
    EXPECT_TRUE(WindowTesting::CaptureWindow(m_dialog.m_hWnd).save(QString::fromStdString(file)));
}

} // namespace
