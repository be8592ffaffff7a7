// The companion store's operations: what each changes, what the manager
// dialog is told, and how spare records are reused.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CompanionManager.h"

#include "TempFolder.h"

namespace {

// Face id and note stay zero here, and the name defaults to one letter, since most of these tests
// care about ids and types. The copy leaves the array's last zero in place as the terminator.
tagCompanionItem item(DWORD gameId, DWORD type, const std::u16string& name = u"n")
{
    tagCompanionItem value{};
    value.dwGameID = gameId;
    value.dwCompanionType = type;
    name.copy(value.szName, CountArray(value.szName) - 1);
    return value;
}

// Records what the store tells its dialog, and what the store held at that
// moment, as "add 5", "refresh 5 type", "remove 5 (held)".
class RecordingViews : public CompanionViews {
public:
    // Holds the log by reference: it belongs to the fixture, which reads it after the store has
    // taken over this object.
    explicit RecordingViews(std::vector<std::string>& log) : m_log(log) {}
    // Called after construction because the store needs its views before it exists itself. Until
    // then m_store is null and a removal is logged without "(held)".
    void bind(ICompanionManager* store) { m_store = store; }

    void Open(ICompanionManager&) override { m_log.push_back("open"); }
    void AddToViews(const tagCompanionItem& item) override { m_log.push_back("add " + std::to_string(item.dwGameID)); }
    void RefreshInViews(const tagCompanionItem& item, bool typeChanged) override
    {
        m_log.push_back("refresh " + std::to_string(item.dwGameID) + (typeChanged ? " type" : ""));
    }
    void RemoveFromViews(const tagCompanionItem& item) override
    {
        // Compares addresses, not contents: the store must still find the companion during the
        // call, and the item passed must be its own record rather than a copy.
        bool held = m_store && m_store->FindCompanion(item.dwGameID) == &item;
        m_log.push_back("remove " + std::to_string(item.dwGameID) + (held ? " (held)" : ""));
    }

private:
    std::vector<std::string>& m_log;
    ICompanionManager* m_store = nullptr;
};

class CompanionStore : public testing::Test {
protected:
    // The views are made first and moved into the store, so a raw pointer is kept to reach them
    // afterwards. It stays valid because the store holds them, and binding comes last, once there
    // is a store to point to.
    CompanionStore()
    {
        auto views = std::make_unique<RecordingViews>(m_log);
        RecordingViews* raw = views.get();
        m_store = std::make_unique<CCompanionManager>(m_folder.file("Companion.DAT"), std::move(views));
        raw->bind(m_store.get());
    }

    // Walks the store by position, so comparisons with this list check the order as well as the
    // membership.
    std::vector<DWORD> ids()
    {
        std::vector<DWORD> result;
        for (WORD i = 0; i < m_store->CountCompanions(); ++i)
            result.push_back(m_store->GetCompanionAt(i)->dwGameID);
        return result;
    }

    TempFolder m_folder;
    // Declared before m_store, so it is destroyed after the store and the views inside it that
    // refer to it.
    std::vector<std::string> m_log;
    std::unique_ptr<CCompanionManager> m_store;
};

TEST_F(CompanionStore, PutAddsOrOverwritesAndTellsTheDialog)
{
    m_store->PutCompanion(item(5, COMPANION_FRIEND));
    m_store->PutCompanion(item(6, COMPANION_FRIEND));
    m_store->PutCompanion(item(5, COMPANION_FRIEND, u"renamed"));
    // Changes the type of a companion already stored, which is the one case where the dialog is
    // told "type". The put before it changed only the name and gives a plain refresh.
    m_store->PutCompanion(item(5, COMPANION_UNWELCOME));

    // Overwriting keeps the companion's place: 5 stays ahead of 6 after two further puts.
    EXPECT_EQ(ids(), (std::vector<DWORD>{5, 6}));
    EXPECT_EQ(m_store->FindCompanion(5)->dwCompanionType, COMPANION_UNWELCOME);
    EXPECT_EQ(m_log, (std::vector<std::string>{"add 5", "add 6", "refresh 5", "refresh 5 type"}));
    EXPECT_TRUE(m_store->IsModified());
}

TEST_F(CompanionStore, PutEndsUnterminatedTexts)
{
    // item() would leave a terminator, so both arrays are then filled to the last element. The
    // store has to end them itself, at 31 and 127 characters.
    tagCompanionItem full = item(5, COMPANION_FRIEND);
    std::fill(std::begin(full.szName), std::end(full.szName), u'x');
    std::fill(std::begin(full.szNote), std::end(full.szNote), u'y');
    const tagCompanionItem* stored = m_store->PutCompanion(full);
    EXPECT_EQ(std::u16string(stored->szName), std::u16string(31, u'x'));
    EXPECT_EQ(std::u16string(stored->szNote), std::u16string(127, u'y'));
}

TEST_F(CompanionStore, RemoveTellsTheDialogFirstAndReusesTheRecord)
{
    m_store->PutCompanion(item(5, COMPANION_FRIEND));
    // Kept to compare addresses later. After the removal it is used only as an address and not
    // read through.
    const tagCompanionItem* six = m_store->PutCompanion(item(6, COMPANION_FRIEND));
    m_store->PutCompanion(item(7, COMPANION_FRIEND));

    EXPECT_TRUE(m_store->RemoveCompanion(6));
    EXPECT_EQ(ids(), (std::vector<DWORD>{5, 7}));
    EXPECT_EQ(m_store->CountSpareRecords(), 1);
    // The dialog hears of the removal while the record can still be found, so it can look the
    // companion up.
    EXPECT_EQ(m_log.back(), "remove 6 (held)");

    // The spare record is taken again for the next new companion.
    EXPECT_EQ(m_store->PutCompanion(item(8, COMPANION_UNWELCOME)), six);
    EXPECT_EQ(m_store->CountSpareRecords(), 0);
    // Reusing a record doesn't reuse its position: 8 goes to the end, not between 5 and 7 where 6
    // stood.
    EXPECT_EQ(ids(), (std::vector<DWORD>{5, 7, 8}));
}

TEST_F(CompanionStore, IdentityAndNoteAreCutToTheirFields)
{
    m_store->PutCompanion(item(5, COMPANION_FRIEND));
    // Saving clears the modified flag set by the put, so the flag seen below must come from the
    // edits.
    ASSERT_TRUE(m_store->WriteCompanionFile());
    ASSERT_FALSE(m_store->IsModified());

    const tagCompanionItem* named = m_store->SetCompanionIdentity(5, std::u16string(40, u'a').c_str(), 12);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(std::u16string(named->szName), std::u16string(31, u'a'));
    EXPECT_EQ(named->dwFaceID, 12u);
    const tagCompanionItem* noted = m_store->SetCompanionNote(5, std::u16string(200, u'b').c_str());
    EXPECT_EQ(std::u16string(noted->szNote), std::u16string(127, u'b'));
    EXPECT_TRUE(m_store->IsModified());

    // A shorter text leaves nothing of the longer one behind it.
    m_store->SetCompanionNote(5, u"c");
    // noted still points to the store's record, which the new note was written into. The
    // 127-character text had filled indexes 0 to 126, so both ends of what "c" doesn't cover are
    // checked for leftover letters.
    EXPECT_EQ(noted->szNote[1], 0);
    EXPECT_EQ(noted->szNote[126], 0);
    // One refresh for each edit and none for the write: saving is not reported to the dialog.
    EXPECT_EQ(m_log, (std::vector<std::string>{"add 5", "refresh 5", "refresh 5", "refresh 5"}));
}

TEST_F(CompanionStore, UnknownGameIdChangesNothing)
{
    m_store->PutCompanion(item(5, COMPANION_FRIEND));
    ASSERT_TRUE(m_store->WriteCompanionFile());
    // Drops the "add 5" entry, so an empty log at the end proves that no failed call reached the
    // dialog.
    m_log.clear();

    EXPECT_EQ(m_store->SetCompanionIdentity(9, u"x", 1), nullptr);
    EXPECT_EQ(m_store->SetCompanionNote(9, u"x"), nullptr);
    // Unlike PutCompanion, which would add 9, a replacement needs the companion to be there
    // already and otherwise gives null.
    EXPECT_EQ(m_store->ReplaceCompanion(item(9, COMPANION_FRIEND)), nullptr);
    EXPECT_FALSE(m_store->RemoveCompanion(9));
    EXPECT_EQ(m_store->FindCompanion(9), nullptr);

    EXPECT_EQ(ids(), std::vector<DWORD>{5});
    EXPECT_FALSE(m_store->IsModified());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CompanionStore, ReplaceOverwritesOnly)
{
    m_store->PutCompanion(item(5, COMPANION_FRIEND));
    const tagCompanionItem* replaced = m_store->ReplaceCompanion(item(5, COMPANION_UNWELCOME, u"new"));
    // The returned pointer is the store's own record, not a copy of what was passed in.
    ASSERT_EQ(replaced, m_store->FindCompanion(5));
    EXPECT_EQ(std::u16string(replaced->szName), u"new");
    EXPECT_EQ(m_log.back(), "refresh 5 type");
}

TEST_F(CompanionStore, IndexesPastTheEndGiveNothing)
{
    m_store->PutCompanion(item(5, COMPANION_FRIEND));
    m_store->PutCompanion(item(6, COMPANION_FRIEND));
    EXPECT_EQ(m_store->GetCompanionAt(1)->dwGameID, 6u);
    // With two companions, 2 is the first index past the end; 65535, the largest WORD, checks the
    // far end of the range.
    EXPECT_EQ(m_store->GetCompanionAt(2), nullptr);
    EXPECT_EQ(m_store->GetCompanionAt(65535), nullptr);
}

TEST_F(CompanionStore, ReadingReplacesWithoutTellingTheDialog)
{
    m_store->PutCompanion(item(5, COMPANION_FRIEND));
    ASSERT_TRUE(m_store->WriteCompanionFile());
    // Companion 6 exists only in memory, so the read below throws it away and brings back the
    // saved state with 5 alone.
    m_store->PutCompanion(item(6, COMPANION_FRIEND));
    m_log.clear();

    ASSERT_TRUE(m_store->ReadCompanionFile());
    // The 5 seen here was loaded from the file. The views get neither a removal nor an addition
    // for the change, so a caller with an open dialog can't rely on them to show it.
    EXPECT_EQ(ids(), std::vector<DWORD>{5});
    EXPECT_FALSE(m_store->IsModified());
    // The two records that were in the store are now spare.
    EXPECT_EQ(m_store->CountSpareRecords(), 2);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CompanionStore, OpeningTheDialogGoesToTheViews)
{
    // The store has no dialog of its own to open; it passes the request to the views it was given.
    EXPECT_TRUE(m_store->OpenCompanionDialog());
    EXPECT_EQ(m_log, std::vector<std::string>{"open"});
}

}
