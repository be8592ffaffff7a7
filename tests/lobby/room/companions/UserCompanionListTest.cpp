// The companion tree over a real companion store: how it is filled when its
// window is made (roots, kinds, the player's own record left out, images
// and colours) and how it follows the store's changes.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompanionManager.h"
#include "ShellTestFolder.h"
#include "UserCompanionList.h"
#include "WindowTestSupport.h"

namespace {

// The player's own game id, which the tree leaves out. A companion meant to be shown needs another
// id.
constexpr DWORD kOwnGameId = 42;

// Copies at most 31 characters of the name into a zeroed item, so the text stays terminated and
// every field not set here is zero.
tagCompanionItem Companion(DWORD gameId, DWORD type, const std::u16string& name)
{
    tagCompanionItem item{};
    item.dwGameID = gameId;
    item.dwCompanionType = type;
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 31), item.szName);
    return item;
}

// Holds a store, a parent frame and a tree whose window is not made yet. A test fills the store
// first and then calls CreateTree, because the tree takes in the store's companions while its
// window is being created.
class CompanionTreeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(frame.CreateFrame(Rect(0, 0, 300, 400))); }

    // Makes the tree's window over the store, hidden, as the frame does.
    void CreateTree()
    {
        // The source has to be set before Create, or there would be nothing to fill the tree from.
        tree.SetCompanionSource(&store, kOwnGameId);
        ASSERT_TRUE(tree.Create(WS_CHILD, Rect(0, 0, 200, 300), &frame, kCompanionTreeId));
    }

    // The tree as lines "parent/child/...", depth first.
    std::vector<std::string> Outline() const
    {
        std::vector<std::string> lines;
        // A std::function rather than auto, because the lambda calls itself through the captured
        // name.
        std::function<void(HTREEITEM, const std::string&)> walk = [&](HTREEITEM item, const std::string& path) {
            for (; item; item = tree.GetNextSiblingItem(item)) {
                const std::string line = path + tree.GetItemText(item).ToUtf8();
                lines.push_back(line);
                walk(tree.GetChildItem(item), line + "/");
            }
        };
        walk(tree.GetRootItem(), "");
        return lines;
    }

    // Searches the whole tree for the item whose data is this very address. An equal record stored
    // elsewhere is not found, and a companion that is not shown gives nullptr.
    HTREEITEM ItemOf(const tagCompanionItem* companion) const
    {
        std::function<HTREEITEM(HTREEITEM)> find = [&](HTREEITEM item) -> HTREEITEM {
            for (; item; item = tree.GetNextSiblingItem(item)) {
                if (tree.GetItemData(item) == reinterpret_cast<DWORD_PTR>(companion))
                    return item;
                if (HTREEITEM below = find(tree.GetChildItem(item)))
                    return below;
            }
            return nullptr;
        };
        return find(tree.GetRootItem());
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // tree goes before the frame and the store it points to, and the store before the folder that
    // holds its file.
    ShellTestFolder folder;
    CCompanionManager store{(folder.Path() / "Companion.DAT").string()};
    FrameStandIn frame;
    CUserCompanionList tree;
};

// The two friends are stored apart, with other kinds between them, and must still appear together
// in the order they were stored. Types 0 and 3 both end up under the strangers root.
TEST_F(CompanionTreeTest, CreationShowsTheStoreUnderTheKindRootsWithoutThePlayerHimself)
{
    store.PutCompanion(Companion(7, COMPANION_FRIEND, u"阿明"));
    store.PutCompanion(Companion(kOwnGameId, COMPANION_FRIEND, u"自己"));
    store.PutCompanion(Companion(9, COMPANION_UNWELCOME, u"bob"));
    store.PutCompanion(Companion(11, 0, u"路人"));
    store.PutCompanion(Companion(13, 3, u"other"));
    store.PutCompanion(Companion(8, COMPANION_FRIEND, u"小红"));
    CreateTree();

    const std::vector<std::string> expected = {
        "好友管理",
        "好友管理/游戏好友",
        "好友管理/游戏好友/阿明 [ 7 ]",
        "好友管理/游戏好友/小红 [ 8 ]",
        "好友管理/黑名单",
        "好友管理/黑名单/bob [ 9 ]",
        "好友管理/陌生人",
        "好友管理/陌生人/路人 [ 11 ]",
        "好友管理/陌生人/other [ 13 ]",
    };
    EXPECT_EQ(Outline(), expected);
    EXPECT_FALSE(tree.IsWindowVisible());

    // Images: the top root, the kind roots and the companions; the top and
    // the friends root open.
    const HTREEITEM top = tree.GetRootItem();
    // The kind roots are reached by position, so this relies on the order friends, blacklist,
    // strangers that the outline above has just confirmed.
    const HTREEITEM friends = tree.GetChildItem(top);
    const HTREEITEM blacklist = tree.GetNextSiblingItem(friends);
    const HTREEITEM strangers = tree.GetNextSiblingItem(blacklist);
    const struct {
        HTREEITEM item;
        int image;
        bool expanded;
    } rows[] = {
        {top, kCompanionTopRootImage, true},
        {friends, kCompanionKindRootImage, true},
        {blacklist, kCompanionKindRootImage, false},
        {strangers, kCompanionKindRootImage, false},
        {tree.GetChildItem(friends), kCompanionImage, false},
        {tree.GetChildItem(strangers), kCompanionImage, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(tree.GetItemText(row.item).ToUtf8());
        // Both start at -1, which is no image index, so an output that was never filled in shows.
        int image = -1;
        int selected = -1;
        ASSERT_TRUE(tree.GetItemImage(row.item, image, selected));
        EXPECT_EQ(image, row.image);
        // The selected image equals the normal one, so selecting a row does not change its
        // picture.
        EXPECT_EQ(selected, row.image);
        EXPECT_EQ((tree.GetItemState(row.item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0, row.expanded);
    }
    // An item's data is the address of the store's own record, not of a copy. ItemOf and the
    // removal test depend on that.
    EXPECT_EQ(tree.GetItemData(tree.GetChildItem(friends)), reinterpret_cast<DWORD_PTR>(store.FindCompanion(7)));

    // The look: the strip of resource 116 in 18 x 18 cells, the colours,
    // the row height and the styles.
    CImageList* images = tree.GetImageList(TVSIL_NORMAL);
    // An assertion rather than an expectation, since the lines below use the pointer.
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 11);
    int width = 0;
    int height = 0;
    images->GetIconSize(&width, &height);
    EXPECT_EQ(width, kCompanionTreeCell);
    EXPECT_EQ(height, kCompanionTreeCell);
    EXPECT_EQ(tree.GetBkColor(), kCompanionTreeBackColour);
    EXPECT_EQ(tree.GetTextColor(), kCompanionTreeTextColour);
    EXPECT_EQ(tree.GetItemHeight(), kCompanionTreeItemHeight);
    const DWORD styles = TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
    // All four styles must be set; others may be present too.
    EXPECT_EQ(tree.GetStyle() & styles, styles);
}

// Each row starts from a fresh store and tree with friend 7 and unwelcome 9, so the rows do not
// depend on each other. The store is changed first, and the record it returns is then handed to
// the tree.
TEST_F(CompanionTreeTest, ChangesOfTheStoreFollowIntoTheTree)
{
    struct Row {
        const char* name;
        std::function<const tagCompanionItem*(CCompanionManager&)> change;
        bool refresh;  // RefreshCompanion, else AddCompanion
        std::vector<std::string> companions;  // the companion lines afterwards
        bool sameItem;  // the friend 7 keeps its tree item
    };
    // A change of kind gives the companion a new item at the end of its new root, which is why 7
    // comes after bob in the first row; a rename keeps the item. In the third row, type 5 counts
    // as a stranger. The last row adds 21, and its flag shows that the item of 7 was left alone.
    const Row rows[] = {
        {"a friend turned unwelcome moves to the blacklist",
         [](CCompanionManager& s) { return s.PutCompanion(Companion(7, COMPANION_UNWELCOME, u"阿明")); }, true,
         {"好友管理/黑名单/bob [ 9 ]", "好友管理/黑名单/阿明 [ 7 ]"}, false},
        {"a renamed friend keeps its place",
         [](CCompanionManager& s) { return s.SetCompanionIdentity(7, u"明哥", 0); }, true,
         {"好友管理/游戏好友/明哥 [ 7 ]", "好友管理/黑名单/bob [ 9 ]"}, true},
        {"adding a shown companion refreshes it",
         [](CCompanionManager& s) { return s.PutCompanion(Companion(7, 5, u"阿明")); }, false,
         {"好友管理/黑名单/bob [ 9 ]", "好友管理/陌生人/阿明 [ 7 ]"}, false},
        {"adding a new companion puts it at the end of its root",
         [](CCompanionManager& s) { return s.PutCompanion(Companion(21, COMPANION_UNWELCOME, u"carl")); }, false,
         {"好友管理/游戏好友/阿明 [ 7 ]", "好友管理/黑名单/bob [ 9 ]", "好友管理/黑名单/carl [ 21 ]"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the tree, so that the tree is destroyed while the store it points to
        // still exists.
        CCompanionManager rowStore((folder.Path() / "Row.DAT").string());
        CUserCompanionList rowTree;
        rowStore.PutCompanion(Companion(7, COMPANION_FRIEND, u"阿明"));
        rowStore.PutCompanion(Companion(9, COMPANION_UNWELCOME, u"bob"));
        rowTree.SetCompanionSource(&rowStore, kOwnGameId);
        ASSERT_TRUE(rowTree.Create(WS_CHILD, Rect(0, 0, 200, 300), &frame, kCompanionTreeId));
        // Taken once, before the change. The rows that expect the same item therefore also need
        // record 7 to stay at its address when it is renamed or when another companion is added.
        const DWORD_PTR friendData = reinterpret_cast<DWORD_PTR>(rowStore.FindCompanion(7));
        // Looks only at the level below the kind roots, where the companions are, and gives
        // nullptr when 7 is not shown.
        auto friendItem = [&] {
            for (HTREEITEM root = rowTree.GetChildItem(rowTree.GetRootItem()); root;
                 root = rowTree.GetNextSiblingItem(root))
                for (HTREEITEM item = rowTree.GetChildItem(root); item; item = rowTree.GetNextSiblingItem(item))
                    if (rowTree.GetItemData(item) == friendData)
                        return item;
            return HTREEITEM(nullptr);
        };
        const HTREEITEM before = friendItem();

        const tagCompanionItem* changed = row.change(rowStore);
        ASSERT_NE(changed, nullptr);
        EXPECT_TRUE(row.refresh ? rowTree.RefreshCompanion(changed) : rowTree.AddCompanion(changed));

        std::vector<std::string> companions;
        // Collects the companions without the lines of the roots, so a row lists only what its
        // change can affect.
        for (HTREEITEM root = rowTree.GetChildItem(rowTree.GetRootItem()); root;
             root = rowTree.GetNextSiblingItem(root))
            for (HTREEITEM item = rowTree.GetChildItem(root); item; item = rowTree.GetNextSiblingItem(item))
                companions.push_back("好友管理/" + rowTree.GetItemText(root).ToUtf8() + "/" +
                                     rowTree.GetItemText(item).ToUtf8());
        EXPECT_EQ(companions, row.companions);
        EXPECT_EQ(friendItem() == before, row.sameItem);
        // The 4 stands for the top root and the three kind roots. With two companions the tree
        // holds 6 items; a move that left the old item behind would make 7.
        EXPECT_EQ(rowTree.GetCount(), 4u + row.companions.size()) << "no item is shown twice";
    }
}

// Covers three cases: the player's own record, which the tree never showed, an equal record at
// another address, and a companion that is shown. All three return true, so the result does not
// tell whether an item was removed.
TEST_F(CompanionTreeTest, RemovingIsTrueWhetherOrNotTheTreeShowsTheCompanion)
{
    const tagCompanionItem* shown = store.PutCompanion(Companion(7, COMPANION_FRIEND, u"阿明"));
    const tagCompanionItem* own = store.PutCompanion(Companion(kOwnGameId, COMPANION_FRIEND, u"自己"));
    const tagCompanionItem elsewhere = Companion(7, COMPANION_FRIEND, u"阿明");
    CreateTree();
    // Kept to prove that the first two removals change nothing. In particular, the record with the
    // same id and name must not take the shown friend away.
    const std::vector<std::string> full = Outline();

    EXPECT_TRUE(tree.RemoveCompanion(own));
    EXPECT_TRUE(tree.RemoveCompanion(&elsewhere)) << "an equal record that is not the store's";
    EXPECT_EQ(Outline(), full);

    EXPECT_TRUE(tree.RemoveCompanion(shown));
    EXPECT_EQ(ItemOf(shown), nullptr);
    // The kind roots stay in place even when no companion is left under them.
    EXPECT_EQ(Outline(), (std::vector<std::string>{"好友管理", "好友管理/游戏好友", "好友管理/黑名单", "好友管理/陌生人"}));
}

} // namespace
