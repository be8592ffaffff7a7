// The banker queue as the table shows it: nicknames are matched by their
// exact text, and three rows are shown at a time.
#include <gtest/gtest.h>

#include "ApplicantQueue.h"

using carwheel::ApplicantQueue;

namespace {

// Drives ApplicantQueue directly, with no host or window, and checks the rows it reports after
// adds, updates, removals and scrolling. Names reduces rows to their nicknames, so one comparison
// covers both which rows show and their order. Each test has its own queue, but its steps build on
// the ones before.
std::vector<std::u16string> Names(const std::vector<ApplicantQueue::Row>& rows)
{
    std::vector<std::u16string> names;
    for (const auto& row : rows)
        names.push_back(row.nickname);
    return names;
}

TEST(ApplicantQueue, NicknamesMatchByTheirExactText)
{
    ApplicantQueue queue;
    EXPECT_TRUE(queue.Add(u"Player", 100));
    EXPECT_FALSE(queue.Add(u"Player", 999)) << "a listed nickname is not added twice";
    EXPECT_TRUE(queue.Add(u"player", 200)) << "another letter case is another player";
    EXPECT_TRUE(queue.Add(u"Player ", 300));
    // Stops the test here if a row is missing, since the reads by index below need them.
    ASSERT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.At(0), (ApplicantQueue::Row{u"Player", 100}));

    queue.Update(u"PLAYER", 5);
    queue.Update(u"player", 250);
    EXPECT_EQ(queue.At(0).amount, 100);
    EXPECT_EQ(queue.At(1).amount, 250);

    queue.Remove(u"PLAYER");
    EXPECT_EQ(queue.Count(), 3);
    queue.Remove(u"Player");
    EXPECT_EQ(Names(queue.VisibleRows()), (std::vector<std::u16string>{u"player", u"Player "}));
}

TEST(ApplicantQueue, ShowsThreeRowsAndScrollsWithinTheList)
{
    ApplicantQueue queue;
    for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e"})
        queue.Add(name, 1);
    EXPECT_EQ(Names(queue.VisibleRows()), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_FALSE(queue.ScrollUp());
    EXPECT_TRUE(queue.ScrollDown());
    EXPECT_TRUE(queue.ScrollDown());
    // With five rows the last allowed first row is 2, as 2 + 3 = 5.
    EXPECT_FALSE(queue.ScrollDown()) << "the first row plus three reached the count";
    EXPECT_EQ(Names(queue.VisibleRows()), (std::vector<std::u16string>{u"c", u"d", u"e"}));
    // A shorter list draws what is left from the first visible row.
    queue.Remove(u"a");
    // The first row stays at 2 in b, c, d, e, so only two rows are left to show.
    EXPECT_EQ(Names(queue.VisibleRows()), (std::vector<std::u16string>{u"d", u"e"}));
    // Leaves the first row at 1, so the final check proves that Clear resets it.
    EXPECT_TRUE(queue.ScrollUp());
    queue.Clear();
    EXPECT_TRUE(queue.VisibleRows().empty());
    EXPECT_EQ(queue.FirstRow(), 0);
}

} // namespace
