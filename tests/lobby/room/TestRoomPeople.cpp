// The room and other people: private messages both ways and the pool of
// conversations, invitations both ways, the user menu's rule for master
// rights, the administrator requests (never sent without the right) and
// the find request, against a recording socket and view.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ByteBuilder.h"
#include "PeopleRecords.h"
#include "RecordingPeopleView.h"
#include "RoomSessionRig.h"
#include "UserMenuRules.h"
#include "WhisperPool.h"

using testbytes::Bytes;
using testbytes::put;

namespace {

// A private message written from its record table: text bytes, padding,
// colour, sender, target, text.
Bytes WhisperBytes(DWORD sender, DWORD target, std::u16string_view text, bool withNul = true)
{
    // The fixed head takes 16 bytes: the text size as a word at 0, two zero bytes of padding, then
    // the colour, the sender and the target as four bytes each.
    Bytes b(16, 0);
    // The size counts bytes, not characters, and includes the terminator: "hi" gives 2 * (2 + 1) =
    // 6, or 4 with withNul false.
    const size_t textBytes = 2 * (text.size() + (withNul ? 1 : 0));
    put(b, 0, textBytes, 2);
    put(b, 4, 0x00FF00, 4);
    put(b, 8, sender, 4);
    put(b, 12, target, 4);
    testbytes::putText(b, 16, text);
    // Fixes the record at the length its head declares, the terminator being zero bytes at the
    // end: "hi" makes 16 + 6 = 22 bytes.
    b.resize(16 + textBytes, 0);
    return b;
}

// A served room with the player (1000) and two others: 2000 "Abc" without a table (0xFFFF) and
// 3000 "xAB" on chair 1 of table 4. The tests below rely on these ids, names and seats.
struct PeopleRig : RoomSessionRig {
    PeopleRig()
    {
        session.SetPeopleView(&people);
        ServeRoom();
        UserComes(2000, 0xFFFF, 0xFFFF, 1, u"Abc");
        UserComes(3000, 4, 1, 2, u"xAB");
        // Logging on and the two arrivals leave events and requests behind. They are dropped so
        // that a test can expect exact lists, or empty ones, for its own steps.
        view.events.clear();
        socket.sent.clear();
    }
    // Writes the player's record directly and replaces the whole mask, so a second call does not
    // add to the rights of the first.
    void SetOwnRights(DWORD rights) { session.GetOwnUser()->GetRecord()->dwMasterRight = rights; }
    RecordingPeopleView people;
};

// Reads hand-made records, one fault at a time. The limit lies between 511 characters plus
// terminator, which is accepted, and 512 plus terminator, which is not.
TEST(PeopleRecords, WhisperRecordsAreReadOnlyWhenWholeAndShowable)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool accepted;
        std::u16string text;
    };
    Bytes oddLength = WhisperBytes(2000, 1000, u"hi");
    // Declares 5 text bytes and cuts the record to 16 + 5 = 21, so the size agrees with the data
    // and the odd count alone is wrong.
    put(oddLength, 0, 5, 2);
    oddLength.resize(21);
    Bytes shortBy = WhisperBytes(2000, 1000, u"hi");
    // The head still says 6 text bytes while 5 follow.
    shortBy.pop_back();
    Bytes overLong = WhisperBytes(2000, 1000, std::u16string(512, u'a'));
    // The explicit length 5 keeps the NUL and the "cd" behind it in the string; without it the
    // literal would end at "ab" and the case would test nothing.
    Bytes embeddedNul = WhisperBytes(2000, 1000, std::u16string(u"ab\0cd", 5));
    const std::vector<Case> cases = {
        {"plain", WhisperBytes(2000, 1000, u"你好"), true, u"你好"},
        {"line breaks", WhisperBytes(2000, 1000, u"a\r\nb"), true, u"a\r\nb"},
        {"empty text", WhisperBytes(2000, 1000, u""), true, u""},
        {"longest", WhisperBytes(2000, 1000, std::u16string(511, u'a')), true, std::u16string(511, u'a')},
        {"cut at its first NUL", embeddedNul, true, u"ab"},
        {"head only", Bytes(15, 0), false, u""},
        {"no text bytes", WhisperBytes(2000, 1000, u"", false), false, u""},
        {"size disagrees", shortBy, false, u""},
        {"odd text size", oddLength, false, u""},
        {"no terminator", WhisperBytes(2000, 1000, u"abc", false), false, u""},
        {"over 511 characters", overLong, false, u""},
    };
    for (const Case& c : cases) {
        WhisperMessage out;
        // A marker value: a refused record must leave the caller's message as it was, which the
        // else branch below checks.
        out.text = u"untouched";
        EXPECT_EQ(ReadWhisper(c.bytes.data(), c.bytes.size(), out), c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(out.text, c.text) << c.name;
            EXPECT_EQ(out.senderId, 2000u) << c.name;
            EXPECT_EQ(out.targetId, 1000u) << c.name;
            EXPECT_EQ(out.colour, 0x00FF00u) << c.name;
        } else {
            EXPECT_EQ(out.text, u"untouched") << c.name;
        }
    }
    // Carriage return and line feed pass, as does Chinese text. The loop below has what must not
    // pass: a tab, an escape sequence, the opening of rich text and another control character.
    EXPECT_TRUE(IsShowableMessageText(u"a\r\nb 你好"));
    for (std::u16string_view text : {u"a\tb", u"a\x1b[2J", u"{\\rtf1 x}", u"\x1d"})
        EXPECT_FALSE(IsShowableMessageText(text));
}

// Compares the request builders with records laid out by hand here, so that a moved offset, a
// wrong size or missing padding shows as a byte difference.
TEST(PeopleRecords, RequestsHaveTheirExactBytes)
{
    struct Case {
        const char* name;
        std::vector<BYTE> built;
        Bytes expected;
    };
    Bytes whisper = WhisperBytes(1000, 2000, u"hi");
    // WhisperBytes writes its own fixed colour, so the colour passed to the builder has to be put
    // over it at byte 4.
    put(whisper, 4, 0x123456, 4);
    Bytes invitation(8, 0);
    // The table is a word at 0 and the user four bytes at 4; bytes 2 and 3 stay zero as padding.
    put(invitation, 0, 7, 2);
    put(invitation, 4, 2000, 4);
    Bytes target(4, 0);
    // Four different bytes, so a builder that swapped the byte order could not match by chance.
    put(target, 0, 0x01020304, 4);
    Bytes online(8, 0);
    put(online, 0, 1000, 4);
    put(online, 4, 33, 2);
    Bytes warning(8, 0);
    // The text size again includes the terminator: "no!" takes 2 * (3 + 1) = 8 bytes. With the
    // 8-byte head the record is 16 bytes long.
    put(warning, 0, 8, 2);
    put(warning, 4, 2000, 4);
    testbytes::putText(warning, 8, u"no!");
    warning.resize(16, 0);
    Bytes system(4, 0);
    // Two one-byte flags come first, matching the builder's two bool arguments, then the size word
    // at 2 and the text at 4. "up" needs 6 bytes, so the record has 10.
    put(system, 0, 1, 1);
    put(system, 1, 0, 1);
    put(system, 2, 6, 2);
    testbytes::putText(system, 4, u"up");
    system.resize(10, 0);
    // The user id is followed by flags of one byte each from byte 4. Three that do not touch are
    // set, so a flag written one place off would be seen.
    Bytes right(12, 0);
    put(right, 0, 2000, 4);
    put(right, 4, 1, 1);   // bind game
    put(right, 7, 1, 1);   // no game chat
    put(right, 10, 1, 1);  // no watch
    // The name field has a fixed size from byte 8 up to 72, whatever the name's length. The 20
    // letters given to the builder arrive as their first 15 and the rest of the field is zero.
    Bytes find(76, 0);
    put(find, 0, 1000, 4);
    put(find, 4, 51234, 4);
    testbytes::putText(find, 8, u"abcdefghijklmno");
    put(find, 72, 33, 2);
    UserRightChoice choice;
    choice.bindGame = true;
    choice.noGameChat = true;
    choice.noWatch = true;
    // An empty result is how a builder refuses: a warning without text, or a system message with
    // neither of its two flags set, yields no bytes at all.
    const std::vector<Case> cases = {
        {"private message 2/201", BuildWhisperRequest(0x123456, 1000, 2000, u"hi"), whisper},
        {"invitation 2/301", BuildInvitation(7, 2000), invitation},
        {"target 5/3 5/4 5/5", BuildManageTargetRequest(0x01020304), target},
        {"online query 5/8", BuildOnlineQuery(1000, 33), online},
        {"warning 5/1", BuildWarning(2000, u"no!"), warning},
        {"system message 5/2", BuildSystemMessage(true, false, u"up"), system},
        {"user right 5/6", BuildUserRightRequest(2000, choice), right},
        {"room switch 5/7", BuildRoomSwitch(6, 1), Bytes {6, 1}},
        {"find 101/710", BuildFindUserRequest(1000, 51234, u"abcdefghijklmnopqrst", 33), find},
        {"empty warning", BuildWarning(2000, u""), Bytes {}},
        {"system message to nobody", BuildSystemMessage(false, false, u"up"), Bytes {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.expected) << c.name;

    // The longest input travels as its first 511 characters.
    const std::vector<BYTE> full = BuildWhisperRequest(0, 1000, 2000, std::u16string(512, u'x'));
    // 511 characters and the terminator make 2 * 512 = 1024 text bytes after the 16-byte head.
    ASSERT_EQ(full.size(), 16u + 1024u);
    EXPECT_EQ(full[0] | (full[1] << 8), 1024);
    // Index 510 is the last character kept and index 511 the terminator, so the cut has replaced
    // the 512th character and not merely dropped the end of the record.
    EXPECT_EQ(full[16 + 2 * 510], 'x');
    EXPECT_EQ(full[16 + 2 * 511] | full[17 + 2 * 511], 0);
    // Both tools cut 600 characters to 511 as well: 8 + 1024 bytes for the warning, 4 + 1024 for
    // the system message, whose head is shorter.
    EXPECT_EQ(BuildWarning(2000, std::u16string(600, u'w')).size(), 1032u);
    EXPECT_EQ(BuildSystemMessage(false, true, std::u16string(600, u's')).size(), 1028u);
}

// Follows a full pool through its order of reuse: the partner's own window, then a closed one,
// then a hidden one, and failure when all ten are in use.
TEST(WhisperPool, TenConversationsAtMostClosedAndHiddenOnesReused)
{
    WhisperPool pool;
    for (DWORD partner = 1; partner <= 10; ++partner) {
        auto opened = pool.Open(partner, true, 1000);
        ASSERT_TRUE(opened);
        // Windows are numbered from 0 in the order they are opened, so partner 1 has window 0 and
        // partner 10 window 9.
        EXPECT_EQ(opened->index, partner - 1);
    }
    EXPECT_FALSE(pool.Open(11, true, 1000)) << "an eleventh partner";
    EXPECT_FALSE(pool.Open(12, false, 1000)) << "without create nothing is made";
    EXPECT_EQ(pool.Open(3, false, 1000)->index, 2u) << "the same partner again";

    // Hide and Close take the window's index, not the partner: these are the windows of partners 7
    // and 9.
    pool.Hide(6);
    pool.Close(8);
    auto closedFirst = pool.Open(11, true, 1000);
    ASSERT_TRUE(closedFirst);
    // Window 6 has the lower index, so a plain search from the front for anything not visible
    // would fail here.
    EXPECT_EQ(closedFirst->index, 8u) << "a closed window before a hidden one";
    // A new partner must not find the messages of the one who had the window before.
    EXPECT_TRUE(closedFirst->cleared);
    auto hidden = pool.Open(12, true, 1000);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->index, 6u);
    EXPECT_TRUE(hidden->cleared);

    // Closing does not make the window forget its partner. Partner 1 gets window 0 back with its
    // text, as long as nobody else has taken it in between.
    pool.Close(0);
    auto same = pool.Open(1, true, 1000);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->index, 0u);
    EXPECT_FALSE(same->cleared) << "the old partner keeps the history";
    EXPECT_EQ(pool.Conversations().size(), 10u);
}

// The conversation is chosen by the other person, whichever side wrote: a message from 2000 and
// the player's own one coming back both land in window 0.
TEST(RoomPeople, ReceivedPrivateMessagesGoToTheirConversation)
{
    PeopleRig rig;
    EXPECT_TRUE(rig.Deliver(2, 201, WhisperBytes(2000, 1000, u"hello")));
    // The player is the sender here, so the partner is taken from the target field and the line is
    // marked as the player's own.
    EXPECT_TRUE(rig.Deliver(2, 201, WhisperBytes(1000, 2000, u"back")));
    EXPECT_EQ(rig.people.events,
              (std::vector<std::string> {"show 0 2000 as 1000", "add 0 Abc: hello", "sound", "show 0 2000 as 1000",
                                         "add 0 me: back own", "sound"}));

    // Someone else's message: only an administrator sees it, in a window
    // that answers as the user it was addressed to.
    rig.people.events.clear();
    EXPECT_TRUE(rig.Deliver(2, 201, WhisperBytes(3000, 2000, u"psst")));
    EXPECT_TRUE(rig.people.events.empty());
    // The same message is delivered again, so the right alone makes the difference. It opens
    // window 1, since window 0 belongs to the talk with 2000.
    rig.SetOwnRights(0x200);
    EXPECT_TRUE(rig.Deliver(2, 201, WhisperBytes(3000, 2000, u"psst")));
    EXPECT_EQ(rig.people.events,
              (std::vector<std::string> {"show 1 3000 as 2000", "add 1 xAB: psst relayed", "sound"}));
}

// The result of Deliver separates the two kinds of refusal: true means the message was dealt with,
// even if dropped, and false that the record itself is broken.
TEST(RoomPeople, RefusedOrIgnoredPrivateMessagesChangeNothing)
{
    PeopleRig rig;
    // Relation 2 marks 3000 as unwelcome, which the "unwelcome sender" case needs; the other cases
    // do not use this user.
    rig.session.Users().FindByUserId(3000)->GetRecord()->cbRelation = 2;
    struct Case {
        const char* name;
        Bytes bytes;
        bool handled;
    };
    // A text the room cannot take is what a user wrote: only that message
    // is dropped and the link stays. A message that does not hold its own
    // size is the server's fault.
    Bytes oddLength = WhisperBytes(2000, 1000, u"hi");
    put(oddLength, 0, 5, 2);
    oddLength.resize(21);
    Bytes shortBy = WhisperBytes(2000, 1000, u"hi");
    shortBy.pop_back();
    const std::vector<Case> cases = {
        {"unknown sender", WhisperBytes(4444, 1000, u"x"), true},
        {"unknown target", WhisperBytes(2000, 4444, u"x"), true},
        {"without terminator", WhisperBytes(2000, 1000, u"x", false), true},
        {"no text bytes", WhisperBytes(2000, 1000, u"", false), true},
        {"odd text size", oddLength, true},
        {"control character", WhisperBytes(2000, 1000, u"a\x07"), true},
        {"rich text", WhisperBytes(2000, 1000, u"{\\rtf1 x}"), true},
        {"over-long", WhisperBytes(2000, 1000, std::u16string(600, u'a')), true},
        {"unwelcome sender", WhisperBytes(3000, 1000, u"x"), true},
        {"size disagrees", shortBy, false},
        {"head only", Bytes(15, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.Deliver(2, 201, c.bytes), c.handled) << c.name;
    EXPECT_TRUE(rig.people.events.empty());
    // A dropped message must not open a window either, or unwanted senders could use up the ten
    // conversations.
    EXPECT_TRUE(rig.session.Conversations().Conversations().empty());
}

// Each refusal has its own result, so that the caller can tell an empty text, a missing target and
// a forbidden text apart.
TEST(RoomPeople, SendingAPrivateMessageChecksTargetAndText)
{
    PeopleRig rig;
    using S = RoomSession::WhisperSend;
    EXPECT_EQ(rig.session.SendWhisper(1000, 2000, u"", 0), S::Empty);
    EXPECT_EQ(rig.session.SendWhisper(1000, 4444, u"hi", 0), S::TargetGone);
    EXPECT_EQ(rig.session.SendWhisper(1000, 2000, u"a\tb", 0), S::IllegalText);
    EXPECT_EQ(rig.session.SendWhisper(1000, 2000, u"{\\rtf1}", 0), S::IllegalText);
    // Checked before the good message goes out, as none of the four refusals may have sent
    // anything.
    EXPECT_TRUE(rig.socket.sent.empty());
    EXPECT_EQ(rig.session.SendWhisper(1000, 2000, u"line\r\nbreak", 0x123456), S::Sent);
    auto sent = rig.socket.SentWith(2, 201);
    ASSERT_EQ(sent.size(), 1u);
    Bytes expected = WhisperBytes(1000, 2000, u"line\r\nbreak");
    put(expected, 4, 0x123456, 4);
    EXPECT_EQ(sent[0].data, expected);
}

// Relation 1 is a friend and 2 an unwelcome user. Mode 1 asks for anyone but the unwelcome, 2 for
// friends alone and 3 for nobody; answer 1 accepts and 2 declines.
TEST(RoomPeople, AcceptedInvitationSitsThroughTheSeatingRules)
{
    struct Case {
        const char* name;
        int inviteMode;
        BYTE relation;
        int answer;
        bool asked;
        bool sits;
    };
    const std::vector<Case> cases = {
        {"accepted", 1, 0, 1, true, true},
        {"declined", 1, 0, 2, true, false},
        {"from an unwelcome user", 1, 2, 1, false, false},
        {"all refused", 3, 1, 1, false, false},
        {"friends only, a stranger", 2, 0, 1, false, false},
        {"friends only, a friend", 2, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        PeopleRig rig;
        rig.people.inviteMode = c.inviteMode;
        rig.view.messageAnswer = c.answer;
        rig.session.Users().FindByUserId(3000)->GetRecord()->cbRelation = c.relation;
        Bytes invitation(8, 0);
        // Tables count from 0 in the record and from 1 in the question, so table 4 is shown to the
        // player as 5.
        put(invitation, 0, 4, 2);
        put(invitation, 2, 0xFFFF, 2);  // not read
        put(invitation, 4, 3000, 4);
        EXPECT_TRUE(rig.Deliver(2, 300, invitation)) << c.name;
        const bool asked = rig.view.Saw("box 65 [ xAB ] 邀请你加入第 [ 5 ] 游戏桌进行游戏，是否同意？");
        EXPECT_EQ(asked, c.asked) << c.name;
        auto sits = rig.socket.SentWith(2, 1);
        // Stops the test on a wrong count, which also protects the reads of sits[0] below.
        ASSERT_EQ(sits.size(), c.sits ? 1u : 0u) << c.name;
        if (c.sits) {
            // The highest free chair of table 4 (chair 1 is the inviter's).
            EXPECT_EQ(sits[0].data[0] | (sits[0].data[1] << 8), 4) << c.name;
            // Chairs 0, 2 and 3 are free, and 3 is taken.
            EXPECT_EQ(sits[0].data[2] | (sits[0].data[3] << 8), 3) << c.name;
        }
    }
}

// A record that is not exactly 8 bytes long is refused with false. A well-formed one that cannot
// be followed is handled without a word: no question, no request.
TEST(RoomPeople, InvitationsRefusedOrIgnored)
{
    PeopleRig rig;
    Bytes toPlaying(8, 0);
    put(toPlaying, 0, 4, 2);
    put(toPlaying, 4, 3000, 4);
    EXPECT_FALSE(rig.Deliver(2, 300, Bytes(7, 0))) << "short";
    EXPECT_FALSE(rig.Deliver(2, 300, Bytes(9, 0))) << "long";
    Bytes unknown(8, 0);
    put(unknown, 4, 4444, 4);
    EXPECT_TRUE(rig.Deliver(2, 300, unknown));
    Bytes noTable(8, 0);
    put(noTable, 4, 2000, 4);
    EXPECT_TRUE(rig.Deliver(2, 300, noTable)) << "inviter without a table";
    Bytes pastTables(8, 0);
    put(pastTables, 0, 500, 2);
    put(pastTables, 4, 3000, 4);
    EXPECT_TRUE(rig.Deliver(2, 300, pastTables));
    // The table is set playing just before the last delivery; until then toPlaying would be a
    // normal invitation from 3000's own table.
    rig.session.Tables().SetPlaying(4, true);
    EXPECT_TRUE(rig.Deliver(2, 300, toPlaying)) << "a playing table";
    EXPECT_TRUE(rig.view.events.empty());
    EXPECT_TRUE(rig.socket.sent.empty());
}

TEST(RoomPeople, FullTableAfterAcceptingIsReported)
{
    PeopleRig rig;
    // Together with 3000 on chair 1 this fills the table's four chairs with users 4000, 4002 and
    // 4003.
    for (WORD chair : {0, 2, 3})
        rig.UserComes(4000 + chair, 4, chair, 2, u"sitter");
    // Drops the events of the three arrivals.
    rig.view.events.clear();
    Bytes invitation(8, 0);
    put(invitation, 0, 4, 2);
    put(invitation, 4, 3000, 4);
    EXPECT_TRUE(rig.Deliver(2, 300, invitation));
    EXPECT_TRUE(rig.view.Saw("box 64 此游戏桌已经没有空位置了！"));
    EXPECT_TRUE(rig.socket.SentWith(2, 1).empty());
}

TEST(RoomPeople, InvitationIsSentOnlyFromATableAndNotWhilePlaying)
{
    PeopleRig rig;
    EXPECT_FALSE(rig.session.SendInvitation(2000)) << "the player has no table";
    // Seats the player at table 6, chair 0, with status 2. The status 6 used further down means
    // playing.
    rig.StatusChanges(1000, 6, 0, 2);
    EXPECT_FALSE(rig.session.SendInvitation(4444)) << "unknown user";
    EXPECT_FALSE(rig.session.SendInvitation(1000)) << "the player";
    EXPECT_TRUE(rig.session.SendInvitation(2000));
    auto sent = rig.socket.SentWith(2, 301);
    ASSERT_EQ(sent.size(), 1u);
    // The invitation names the player's own table, 6, and not anything about the invited user, who
    // has no table.
    EXPECT_EQ(sent[0].data, BuildInvitation(6, 2000));
    EXPECT_TRUE(rig.view.Saw("system 成功发送用户邀请命令"));
    rig.StatusChanges(1000, 6, 0, 6);
    EXPECT_FALSE(rig.session.SendInvitation(2000)) << "while playing";
    EXPECT_EQ(rig.socket.SentWith(2, 301).size(), 1u);
}

// Writes a menu as one line for comparison: the command, "g" if greyed, "v" if checked, then a
// space. The expected strings therefore end in a space too.
std::string MenuText(const std::vector<UserMenuItem>& items)
{
    std::string text;
    for (const UserMenuItem& item : items) {
        text += std::to_string(item.command);
        if (item.greyed)
            text += "g";
        if (item.checked)
            text += "v";
        text += " ";
    }
    return text;
}

TEST(UserMenuRules, ItemsFollowTheTargetAndThePlayersMasterRights)
{
    tagUserData seated;
    seated.wTableID = 2;
    seated.cbUserStatus = 2;
    tagUserData standing;
    tagUserData friendly = seated;
    friendly.cbRelation = 1;
    tagUserData playing = seated;
    playing.cbUserStatus = 6;
    tagUserData admin = seated;
    // Holds the kick bit 0x20 and the address bit 0x100 but not the ban bit 0x40, so that the menu
    // has both usable and greyed administrator items.
    admin.dwMasterRight = 0x20 | 0x100 | 0x400;
    tagUserData fullAdmin = seated;
    fullAdmin.dwMasterRight = 0xFFFFFFFF;
    struct Case {
        const char* name;
        tagUserData target;
        tagUserData player;
        UserMenuContext context;
        std::string items;
    };
    // The context gives, in order, whether it is the player's own menu, the room's mode (1 for a
    // queue room) and anti-cheat. Item 1129, the invitation, is left out when the player has no
    // table, the target is playing or the room is a queue room, while 1128 is greyed, not removed,
    // for a target without a table.
    const std::vector<Case> cases = {
        {"another seated user", seated, seated, {}, "1125 1128 1129 1130 1131 1132 "},
        {"a target without a table", standing, seated, {}, "1125 1128g 1129 1130 1131 1132 "},
        {"a player without a table invites nobody", seated, standing, {}, "1125 1128 1130 1131 1132 "},
        {"a playing target", playing, seated, {}, "1125 1128 1130 1131 1132 "},
        {"a friend", friendly, seated, {}, "1125 1128 1129 1130 1131v 1132 "},
        {"a queue room", seated, seated, {false, 1, false}, "1125 1128 1130 1131 1132 "},
        {"anti-cheat", seated, seated, {false, 0, true}, "1125 1128 1129 1130 "},
        {"the player's own menu", seated, seated, {true, 0, false}, "1125 1128 1130 "},
        {"some master rights", seated, admin, {},
         "1125 1128 1129 1130 1131 1132 1178 1177g 1179 1180g 1174 1181 1175 1176g "},
        {"all master rights", seated, fullAdmin, {},
         "1125 1128 1129 1130 1131 1132 1178 1177 1179 1180 1174 1181 1175 1176 "},
        {"an administrator's own menu", seated, admin, {true, 0, false}, "1125 1128 1130 1175 1176g "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuText(UserMenuItems(c.target, c.player, c.context)), c.items) << c.name;
}

// Covers both ways to get a right wrong: all bits but the needed one must fail, and the needed bit
// alone must be enough.
TEST(RoomPeople, AdministratorRequestsNeverLeaveWithoutTheRight)
{
    struct Case {
        WORD command;
        DWORD bit;
        WORD sub;
    };
    const std::vector<Case> cases = {
        {kMenuShowAddress, 0x100, 3},
        {kMenuKick, 0x20, 4},
        {kMenuBan, 0x40, 5},
        {kMenuOnlineQuery, 0x100, 8},
    };
    for (const Case& c : cases) {
        PeopleRig rig;
        const std::string name = std::to_string(c.command);
        // With all other bits set, a check for "some master right" would let the command through;
        // the test for its own bit must stop it.
        rig.SetOwnRights(0xFFFFFFFF & ~c.bit);
        EXPECT_FALSE(rig.session.SendAdminCommand(c.command, 2000)) << name << " without its bit";
        rig.SetOwnRights(c.bit);
        // The online query is not about a user, so it goes out even though 4444 is not in the
        // room. The other three need their target present.
        EXPECT_EQ(rig.session.SendAdminCommand(c.command, 4444), c.command == kMenuOnlineQuery)
            << name << " for a user who left";
        // The query was already sent by the call above; leaving it out here keeps the count at one
        // request per command.
        if (c.command != kMenuOnlineQuery) {
            EXPECT_TRUE(rig.session.SendAdminCommand(c.command, 2000)) << name;
        }
        auto sent = rig.socket.SentWith(5, c.sub);
        ASSERT_EQ(sent.size(), 1u) << name;
        // The query carries the player's own id, 1000, where the others carry the target's.
        EXPECT_EQ(sent[0].data, c.command == kMenuOnlineQuery ? BuildOnlineQuery(1000, 1)
                                                              : BuildManageTargetRequest(2000))
            << name;
        // Counts requests of all kinds, so a refused attempt that went out under another command
        // would be found as well.
        EXPECT_EQ(rig.socket.sent.size(), 1u) << name;
    }

    // The ban is confirmed first; cancelling sends nothing.
    {
        PeopleRig rig;
        rig.SetOwnRights(0x40);
        // Answer 2 declines, as with invitations.
        rig.view.messageAnswer = 2;
        EXPECT_FALSE(rig.session.SendAdminCommand(kMenuBan, 2000));
        EXPECT_TRUE(rig.view.Saw("box 4 确实要冻结 [ Abc ] 的帐号吗？"));
        EXPECT_TRUE(rig.socket.sent.empty());
    }

    // The tools' requests.
    PeopleRig rig;
    UserRightChoice choice;
    choice.noPlay = true;
    EXPECT_FALSE(rig.session.SendWarning(2000, u"stop"));
    EXPECT_FALSE(rig.session.SendSystemMessage(true, true, u"news"));
    EXPECT_FALSE(rig.session.SendUserRight(2000, choice));
    EXPECT_FALSE(rig.session.SendRoomSwitch(1, 0));
    EXPECT_FALSE(rig.session.SendAdminCommand(kMenuCopyName, 2000)) << "not an administrator command";
    EXPECT_TRUE(rig.socket.sent.empty());
    // One bit for each of the four tools tried below. From here on a refusal comes from the
    // arguments and no longer from missing rights.
    rig.SetOwnRights(0x200 | 0x400 | 0x2000 | 0x01);
    EXPECT_FALSE(rig.session.SendWarning(4444, u"stop")) << "target gone";
    EXPECT_FALSE(rig.session.SendWarning(2000, u"")) << "empty";
    EXPECT_FALSE(rig.session.SendRoomSwitch(7, 0)) << "no such switch";
    EXPECT_TRUE(rig.socket.sent.empty());
    EXPECT_TRUE(rig.session.SendWarning(2000, u"stop"));
    EXPECT_TRUE(rig.session.SendSystemMessage(true, true, u"news"));
    EXPECT_TRUE(rig.session.SendUserRight(2000, choice));
    EXPECT_TRUE(rig.session.SendRoomSwitch(6, 1));
    EXPECT_EQ(rig.socket.SentWith(5, 1).at(0).data, BuildWarning(2000, u"stop"));
    EXPECT_EQ(rig.socket.SentWith(5, 2).at(0).data, BuildSystemMessage(true, true, u"news"));
    EXPECT_EQ(rig.socket.SentWith(5, 6).at(0).data, BuildUserRightRequest(2000, choice));
    // The record is just two bytes, the switch and its new state.
    EXPECT_EQ(rig.socket.SentWith(5, 7).at(0).data, (Bytes {6, 1}));
}

// The search ignores case and matches part of a name; a number can match as well. Users found by
// name come before one found by number.
TEST(RoomPeople, FindSearchesTheRoomFirstAndAsksTheServerOnlyWithoutHits)
{
    PeopleRig rig;
    // Has both letters but not side by side, so it must not be found for "ab".
    rig.UserComes(5000, 0xFFFF, 0xFFFF, 1, u"a-b");
    auto names = [](const std::vector<IUserItem*>& users) {
        std::vector<DWORD> ids;
        for (IUserItem* user : users)
            ids.push_back(user->GetUserId());
        return ids;
    };
    EXPECT_EQ(names(rig.session.FindUsers(u"ab", 0)), (std::vector<DWORD> {2000, 3000}));
    // "xab" finds 3000 by name and 52000 finds 2000 by number, which is why the order is the
    // reverse of the search above.
    EXPECT_EQ(names(rig.session.FindUsers(u"xab", 52000)), (std::vector<DWORD> {3000, 2000}));
    EXPECT_EQ(names(rig.session.FindUsers(u"abc", 52000)), (std::vector<DWORD> {2000})) << "listed once";
    EXPECT_TRUE(rig.session.FindUsers(u"", 0).empty());
    // Hits, and an empty search, must not trouble the server.
    EXPECT_TRUE(rig.socket.sent.empty());

    EXPECT_TRUE(rig.session.FindUsers(u"nobody-by-this-long-name", 777).empty());
    auto sent = rig.socket.SentWith(101, 710);
    ASSERT_EQ(sent.size(), 1u);
    // The name is cut to its first 15 characters, as in the builder's own test.
    EXPECT_EQ(sent[0].data, BuildFindUserRequest(1000, 777, u"nobody-by-this-", 1));
}

}  // namespace
