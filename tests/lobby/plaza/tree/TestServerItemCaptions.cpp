// The server tree's captions, badges, button area and row span.
#include <string>

#include <gtest/gtest.h>

#include "ListRecordBuilders.h"
#include "ServerItemCaptions.h"

namespace {

using listrecords::Kind;
using listrecords::Process;
using listrecords::Server;

// Only entries that are not installed carry this hint, behind the name or count and in full-width
// brackets.
const CString kHint = u"双击安装";

TEST(ServerItemCaptionsTest, KindProcessAndServerCaptions)
{
    // The caption is built while the table is filled, so each row holds a finished result and the
    // loop below only compares.
    struct Case {
        const char* name;
        CString caption;
        const WCHAR* expected;
    };
    // For kinds and processes the first flag says installed and the second switches the count on.
    // For servers the one flag picks the count or, when false, a load word: up to 49 players 空闲,
    // from 50 to 99 忙碌, from 100 火爆. The rows stand on both sides of each limit, so moving a limit
    // by one fails a row.
    const Case cases[] = {
        {"kind, count, installed", KindCaptionOf(Kind(1, 200, 12, u"a.exe", u"斗牛"), true, true, kHint), u"斗牛[ 12 ]"},
        {"kind, count, not installed", KindCaptionOf(Kind(1, 200, 12, u"a.exe", u"斗牛"), false, true, kHint),
         u"斗牛[ 12 ] （双击安装）"},
        {"kind, switch off", KindCaptionOf(Kind(1, 200, 12, u"a.exe", u"斗牛"), true, false, kHint), u"斗牛"},
        {"kind, switch off, not installed", KindCaptionOf(Kind(1, 200, 12, u"a.exe", u"斗牛"), false, false, kHint),
         u"斗牛 （双击安装）"},
        {"kind of type 7 has no count", KindCaptionOf(Kind(7, 201, 12, u"a.exe", u"网页"), true, true, kHint), u"网页"},
        {"kind of type 8 has no count", KindCaptionOf(Kind(8, 202, 12, u"a.exe", u"小游戏"), false, true, kHint),
         u"小游戏 （双击安装）"},
        {"process, count", ProcessCaptionOf(Process(8, 300, 3), true, true, kHint), u"entry[ 3 ]"},
        {"process, switch off, not installed", ProcessCaptionOf(Process(8, 300, 3), false, false, kHint),
         u"entry （双击安装）"},
        {"server, count, blank before [", ServerCaptionOf(Server(200, 1, 0, 49, u"一号房"), true), u"一号房 [ 49 ]"},
        {"server, 49 players", ServerCaptionOf(Server(200, 1, 0, 49, u"一号房"), false), u"一号房【空闲】"},
        {"server, 50 players", ServerCaptionOf(Server(200, 1, 0, 50, u"一号房"), false), u"一号房【忙碌】"},
        {"server, 99 players", ServerCaptionOf(Server(200, 1, 0, 99, u"一号房"), false), u"一号房【忙碌】"},
        {"server, 100 players", ServerCaptionOf(Server(200, 1, 0, 100, u"一号房"), false), u"一号房【火爆】"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.caption, CString(c.expected)) << c.name;
}

TEST(ServerItemCaptionsTest, ServerCaptionsReadAsTheFormatWouldWriteThem)
{
    // The server caption is put together without the formatter; it must
    // read as "%s [ %ld ]" writes it, for every count and name length.
    const DWORD counts[] = {0, 7, 10, 49, 100, 65535, 2147483647u, 2147483648u, 4294967295u};
    // An empty name, a single character and 31 characters: the blank before the bracket must stay
    // even when no name stands in front of it.
    const CString names[] = {CString(), CString(u"房"), CString(u'间', 31)};
    for (const CString& name : names) {
        for (DWORD count : counts) {
            CString expected;
            // The count is a DWORD but is read as a signed LONG, so 2147483648 must appear as
            // -2147483648 and 4294967295 as -1.
            expected.Format(u"%s [ %ld ]", name.GetString(), LONG(count));
            EXPECT_EQ(ServerCaptionOf(Server(200, 1, 0, count, name.GetString()), true), expected)
                << count << " " << name.GetLength();
        }
    }
}

TEST(ServerItemCaptionsTest, CaptionsStopAt127Characters)
{
    // The hint alone is longer than the limit, so the cut falls inside it. "斗牛[ 5 ]" takes 7
    // characters, the blank and the opening bracket 2 more; with a limit of 127 that leaves 118
    // characters of hint and no closing bracket.
    CString longHint(u'提', 200);
    CString caption = KindCaptionOf(Kind(1, 200, 5, u"a.exe", u"斗牛"), false, true, longHint);
    EXPECT_EQ(caption.GetLength(), kServerTreeCaptionLimit);
    EXPECT_EQ(caption.Left(12), CString(u"斗牛[ 5 ] （提提提"));
}

TEST(ServerItemCaptionsTest, TheFirstMatchingHotOrNewNameGivesTheBadge)
{
    // Both names stand in both tables at crossed slots, so the lower slot number decides the badge
    // and not the table. The slots left empty are there to show that an empty name gives no badge.
    std::array<CString, 10> hot;
    std::array<CString, 10> fresh;
    hot[2] = u"斗牛";
    fresh[5] = u"斗牛";
    fresh[1] = u"麻将";
    hot[3] = u"麻将";
    struct Case {
        const WCHAR* caption;
        CaptionBadge badge;
    };
    const Case cases[] = {
        {u"斗牛[ 12 ]", CaptionBadge::Hot},        // hot 2 comes before new 5
        {u"麻将[ 3 ] （双击安装）", CaptionBadge::New},   // new 1 comes before hot 3
        {u"斗牛", CaptionBadge::None},              // no count, no badge
        {u"[ 4 ]", CaptionBadge::None},             // empty names never match
        {u"斗牛 [ 12 ]", CaptionBadge::None},       // the blank is part of the name
        {u"牌九[ 1 ]", CaptionBadge::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BadgeOfCaption(c.caption, hot, fresh), c.badge) << CString(c.caption).ToUtf8();
}

TEST(ServerItemCaptionsTest, OuterRowsAndTheButtonArea)
{
    // The first flag is enough by itself; without it the second and third must both hold.
    EXPECT_TRUE(IsOuterRow(true, false, false));
    EXPECT_TRUE(IsOuterRow(false, true, true));
    EXPECT_FALSE(IsOuterRow(false, true, false));
    EXPECT_FALSE(IsOuterRow(false, false, true));

    // Caption at x 60, row 24 high from y 48; button 11 x 11, margin 4:
    // x from 40 to 61, y from 49 to 70 (the button at 54..65, 5 around).
    const RECT text{60, 48, 120, 72};
    struct Case {
        POINT point;
        bool inside;
    };
    // The bounds are inclusive on all four sides. Across, the button starts at 60 - 4 - 11 = 45
    // and ends at 56, and 5 around it gives 40 to 61. Each pair of rows crosses one edge by a
    // single pixel while the other coordinate stays well inside.
    const Case cases[] = {
        {{40, 60}, true}, {{39, 60}, false}, {{61, 60}, true}, {{62, 60}, false},
        {{50, 49}, true}, {{50, 48}, false}, {{50, 70}, true}, {{50, 71}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOnExpandButton(c.point, text, 4, 11, 11), c.inside) << c.point.x << "," << c.point.y;
}

TEST(ServerItemCaptionsTest, RowSpanFollowsTheHorizontalScrollRange)
{
    struct Case {
        bool range;
        int position, maximum;
        int origin, width;
    };
    // With a range, the origin is the negated scroll position and the width is the maximum plus
    // one, but at least the client's 200. So 399 gives 400, while 99 would give 100 and is raised
    // to 200; the origin still moves to -10.
    const Case cases[] = {
        {false, 0, 0, 0, 200},
        {true, 30, 399, -30, 400},
        {true, 10, 99, -10, 200},   // a range narrower than the client
    };
    for (const Case& c : cases) {
        RowSpan span = RowSpanOf(c.range, c.position, c.maximum, 0, 200);
        EXPECT_EQ(span.origin, c.origin);
        EXPECT_EQ(span.width, c.width);
    }
}

}
