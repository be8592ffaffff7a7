/*
 * Checks an edit control from both ends: input is injected as a user would type, paste or click,
 * and the outcome is read back through CEdit and through the codes the parent recorded. The
 * fixture's Make creates the edit with the style under test and focuses it, so it must run before
 * any injected key. Some tests reach through to the Qt widget, a QLineEdit for single-line edits
 * and a QPlainTextEdit for multi-line ones, to use paths such as pasting and input-method text
 * that the injected keys don't cover.
 */
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "CEdit.h"
#include "ControlTestSupport.h"
#include "VirtualKeys.h"

namespace {

class EditTest : public ControlTest {
protected:
    // Taking the focus here sends injected keys to this edit and makes EN_SETFOCUS the first code
    // it reports. The check is EXPECT_TRUE because ASSERT_TRUE can't be used in a function that
    // returns a value.
    CEdit& Make(DWORD style, UINT id = 300)
    {
        EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 210, 34}, &parent, id));
        edit.SetFocus();
        return edit;
    }
    CString Text() const
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }

    CEdit edit;
};

TEST_F(EditTest, TypedCharactersReachTheTextAndEachChangeIsReported)
{
    Make(0);
    WindowTesting::InjectText(u"ab");
    EXPECT_EQ(Text(), CString(u"ab"));
    WindowTesting::InjectKey(VK_BACK, u"\b");
    EXPECT_EQ(Text(), CString(u"a"));
    // One EN_SETFOCUS from Make, then one EN_CHANGE each for "a", "b" and the backspace.
    EXPECT_EQ(parent.CodesFrom(300), (std::vector<UINT>{EN_SETFOCUS, EN_CHANGE, EN_CHANGE, EN_CHANGE}));

    // Text set by code is reported too, as the platform does.
    edit.SetWindowText(u"new");
    EXPECT_EQ(Text(), CString(u"new"));
    EXPECT_EQ(parent.CodesFrom(300).back(), EN_CHANGE);
}

TEST_F(EditTest, DigitsOnlyEditRefusesOtherCharactersFromTypingAndPasting)
{
    Make(ES_NUMBER);
    WindowTesting::InjectText(u"1a2-3");
    // Typed characters are judged one at a time, so the digits around a refused one still get in.
    EXPECT_EQ(Text(), CString(u"123"));
    // Pasting goes through the same rule.
    auto* line = qobject_cast<QLineEdit*>(edit.Widget());
    ASSERT_NE(line, nullptr);
    // Inserted text is judged as a whole: "4x" is refused entirely, and its 4 is not kept.
    line->insert(QStringLiteral("4x"));
    EXPECT_EQ(Text(), CString(u"123"));
}

TEST_F(EditTest, PasswordEditHidesTheTextButGivesItToTheProgram)
{
    Make(ES_PASSWORD);
    WindowTesting::InjectText(u"s3cret");
    auto* line = qobject_cast<QLineEdit*>(edit.Widget());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Text(), CString(u"s3cret"));
    EXPECT_NE(edit.GetPasswordChar(), 0);
}

TEST_F(EditTest, LimitCapsTypingButNotTextSetByCode)
{
    Make(0);
    edit.LimitText(3);
    WindowTesting::InjectText(u"abcdef");
    EXPECT_EQ(Text(), CString(u"abc"));
    edit.SetWindowText(u"longer text");
    EXPECT_EQ(Text(), CString(u"longer text"));
    // The limit is still 3 although the text set by code is 11 characters long.
    EXPECT_EQ(edit.GetLimitText(), 3u);
}

TEST_F(EditTest, SelectionIsSetReadAndReplaced)
{
    Make(0);
    edit.SetWindowText(u"hello world");
    // An end of -1 means the end of the text, so the selection reads back as 6 to 11 and covers
    // "world".
    edit.SetSel(6, -1);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    edit.ReplaceSel(u"there");
    EXPECT_EQ(Text(), CString(u"hello there"));
    // Typing replaces a selection.
    edit.SetSel(0, 5);
    WindowTesting::InjectText(u"J");
    EXPECT_EQ(Text(), CString(u"J there"));
}

TEST_F(EditTest, ReadOnlyEditKeepsItsText)
{
    Make(ES_READONLY);
    edit.SetWindowText(u"fixed");
    WindowTesting::InjectText(u"x");
    WindowTesting::InjectKey(VK_BACK, u"\b");
    EXPECT_EQ(Text(), CString(u"fixed"));
    edit.SetReadOnly(FALSE);
    // "fixed" has five characters, so this puts the caret behind the last one.
    edit.SetSel(5, 5);
    WindowTesting::InjectText(u"!");
    EXPECT_EQ(Text(), CString(u"fixed!"));
}

TEST_F(EditTest, MultiLineEditTakesReturnWhenAskedAndCountsLines)
{
    Make(ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL);
    WindowTesting::InjectText(u"one\rtwo");
    EXPECT_EQ(edit.GetLineCount(), 2);
    CString text = Text();
    // Return is typed as \r but reads back as a single \n, not as a \r\n pair.
    EXPECT_EQ(text, CString(u"one\ntwo"));
}

TEST_F(EditTest, MultiLineLimitCutsPastesAndInputMethodText)
{
    Make(ES_MULTILINE | ES_WANTRETURN);
    edit.LimitText(6);
    WindowTesting::InjectText(u"ab");
    auto* editor = qobject_cast<QPlainTextEdit*>(edit.Widget());
    ASSERT_NE(editor, nullptr);

    QApplication::clipboard()->setText(QStringLiteral("cdefgh"));
    // Two of the six places are taken, so only "cdef" of the eight-character result's tail fits.
    editor->paste();
    EXPECT_EQ(Text(), CString(u"abcdef"));
    WindowTesting::InjectText(u"x");
    EXPECT_EQ(Text(), CString(u"abcdef"));

    // Replacing a selection frees its room.
    edit.SetSel(0, 2);
    // Replacing "ab" leaves four characters and room for two, so the paste is cut to "cd" in front
    // of the old "cdef".
    editor->paste();
    EXPECT_EQ(Text(), CString(u"cdcdef"));

    edit.SetSel(4, 6);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\u4e2d\u6587\u5b57"));
    // The selected "ef" gives way to the commit string, of which two of the three characters fit.
    QApplication::sendEvent(editor, &composed);
    EXPECT_EQ(Text(), CString(u"cdcd\u4e2d\u6587"));
}

TEST_F(EditTest, ClickGivesTheEditTheFocus)
{
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, RECT{10, 50, 210, 74}, &parent, 301));
    Make(0);
    // Make ran after `other` was created, so the focus is on edit 300 and the click has to move
    // it, which yields both codes.
    WindowTesting::Click(other, POINT{5, 5});
    EXPECT_EQ(CWnd::GetFocus(), &other);
    EXPECT_EQ(parent.CodesFrom(300).back(), EN_KILLFOCUS);
    EXPECT_EQ(parent.CodesFrom(301).front(), EN_SETFOCUS);
}

}
