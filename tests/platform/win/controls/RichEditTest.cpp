/*
 * Exercises a rich edit control through its own calls and through injected typing, reading the
 * results back as text, character looks, line numbers and one painted pixel. The fixture only
 * holds the control, so each test creates it with Make before anything else. Append and LookOf
 * both work through the selection and leave it moved, so a test that cares where the caret is sets
 * it again. The picture test also reaches the Qt document behind the control, to insert an image
 * there.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "CRichEditCtrl.h"
#include "ControlTestSupport.h"
#include "VirtualKeys.h"
#include "WindowApi.h"

namespace {

// The mask decides which of the other fields count, so a colour or height passed without its CFM_
// bit has no effect. The face name must leave room for a terminator in szFaceName: the copy checks
// no length, and the ending zero comes from the cleared struct.
CHARFORMAT2 Look(DWORD mask, DWORD effects, COLORREF colour = 0, LONG height = 0, const char16_t* face = u"")
{
    CHARFORMAT2 format{};
    format.cbSize = sizeof(format);
    format.dwMask = mask;
    format.dwEffects = effects;
    format.crTextColor = colour;
    format.yHeight = height;
    std::u16string name(face);
    std::copy(name.begin(), name.end(), format.szFaceName);
    return format;
}

class RichEditTest : public ControlTest {
protected:
    void Make(DWORD style = ES_MULTILINE | WS_VSCROLL)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 310, 110}, &parent, 800));
    }
    // Appends a run as a chat view does: caret to the end, look, text.
    void Append(const char16_t* text, const CHARFORMAT2& look)
    {
        edit.SetSel(-1, -1);
        // With nothing selected, the look applies to the text inserted next, so this has to stand
        // between moving the caret and ReplaceSel.
        edit.SetSelectionCharFormat(look);
        edit.ReplaceSel(text);
    }
    // Selects the range and asks for the selection's look. The mask handed back through the
    // pointer tells which fields hold for the whole range.
    CHARFORMAT2 LookOf(long start, long end, DWORD* mask = nullptr)
    {
        edit.SetSel(start, end);
        CHARFORMAT2 format{};
        format.cbSize = sizeof(format);
        DWORD got = edit.GetSelectionCharFormat(format);
        if (mask)
            *mask = got;
        return format;
    }
    CString Text()
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }

    CRichEditCtrl edit;
};

TEST_F(RichEditTest, AppendedRunsKeepTheirColourBoldnessSizeAndFace)
{
    Make();
    Append(u"Server: ", Look(CFM_COLOR | CFM_BOLD, CFE_BOLD, RGB(255, 0, 0)));
    Append(u"hello\r\n", Look(CFM_COLOR | CFM_BOLD | CFM_SIZE | CFM_FACE, 0, RGB(0, 0, 255), 240, u"Serif"));
    Append(u"plain", Look(CFM_COLOR | CFM_BOLD, CFE_AUTOCOLOR));
    EXPECT_EQ(Text(), CString(u"Server: hello\r\nplain"));

    // Positions count the line break as one, although Text() gives it as two characters: "Server:
    // " takes 0 to 7, "hello" 8 to 12, the break 13 and "plain" 14 to 18.
    CHARFORMAT2 first = LookOf(0, 7);
    EXPECT_EQ(first.crTextColor, RGB(255, 0, 0));
    EXPECT_TRUE(first.dwEffects & CFE_BOLD);
    CHARFORMAT2 second = LookOf(8, 13);
    EXPECT_EQ(second.crTextColor, RGB(0, 0, 255));
    EXPECT_FALSE(second.dwEffects & CFE_BOLD);
    EXPECT_EQ(second.yHeight, 240);
    EXPECT_EQ(std::u16string(second.szFaceName), u"Serif");
    // After the line break (one position) the automatic colour is back.
    CHARFORMAT2 third = LookOf(14, 19);
    EXPECT_TRUE(third.dwEffects & CFE_AUTOCOLOR);

    // Over runs that differ, the mask keeps only what they share.
    DWORD mask = 0;
    // This range spans the red bold run and the blue one that is not bold, so neither field is
    // shared. The range 8 to 10 below lies inside "hello" alone and keeps its fields.
    LookOf(0, 13, &mask);
    EXPECT_FALSE(mask & CFM_COLOR);
    EXPECT_FALSE(mask & CFM_BOLD);
    LookOf(8, 10, &mask);
    EXPECT_TRUE(mask & CFM_COLOR);
    EXPECT_TRUE(mask & CFM_SIZE);
}

// Text appended right after a picture is text in its own look, not a second
// picture.
TEST_F(RichEditTest, TextAfterAPictureIsTextInItsOwnLook)
{
    Make();
    CHARFORMAT2 red {};
    red.cbSize = sizeof(red);
    red.dwMask = CFM_COLOR;
    red.crTextColor = RGB(255, 0, 0);
    Append(u"a", red);
    auto* view = qobject_cast<QTextEdit*>(edit.Widget());
    ASSERT_NE(view, nullptr);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    // The image goes in through Qt's own cursor, behind the control's back. It takes one position,
    // read back as U+FFFC, so "bc" lies at 2 to 4.
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    end.insertImage(picture);
    Append(u"bc", red);
    EXPECT_EQ(Text(), CString(u"a\uFFFCbc"));
    int pictures = 0;
    // Walks the stretches of like format in each block and counts those whose format is an
    // image's.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            pictures += fragment.fragment().charFormat().isImageFormat() ? 1 : 0;
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(LookOf(2, 4).crTextColor, RGB(255, 0, 0));
}

TEST_F(RichEditTest, ColouringASelectionChangesOnlyThoseCharacters)
{
    Make();
    edit.SetWindowText(u"abcdef");
    edit.SetSel(2, 4);
    edit.SetSelectionCharFormat(Look(CFM_COLOR, 0, RGB(0, 128, 0)));
    EXPECT_EQ(LookOf(2, 4).crTextColor, RGB(0, 128, 0));
    // Characters that were never coloured report the automatic colour, not a fixed black.
    EXPECT_TRUE(LookOf(0, 2).dwEffects & CFE_AUTOCOLOR);
    EXPECT_TRUE(LookOf(4, 6).dwEffects & CFE_AUTOCOLOR);
    long start = 0, end = 0;
    // An end of -1 selects to the end of the text, and GetSel then gives the real end, 6, not the
    // -1.
    edit.SetSel(0, -1);
    edit.GetSel(start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0L, 6L));
}

TEST_F(RichEditTest, TheLimitHoldsForTypingAndForReplaceSel)
{
    Make();
    edit.LimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5);
    edit.ReplaceSel(u"abc");
    // Three of the five places are taken, so only "de" of "defg" fits: the text is cut, not
    // refused whole.
    edit.ReplaceSel(u"defg");
    EXPECT_EQ(Text(), CString(u"abcde"));
    edit.SetFocus();
    WindowTesting::InjectText(u"x");
    EXPECT_EQ(Text(), CString(u"abcde"));
    // The text is full, but typing over a selected character frees its place first, so the length
    // stays at 5.
    edit.SetSel(0, 1);
    WindowTesting::InjectText(u"x");
    EXPECT_EQ(Text(), CString(u"xbcde"));
}

TEST_F(RichEditTest, ReadOnlyRefusesTypingButNotCode)
{
    Make(ES_MULTILINE | ES_READONLY);
    edit.SetFocus();
    WindowTesting::InjectText(u"typed");
    EXPECT_EQ(Text(), CString());
    edit.ReplaceSel(u"from code");
    EXPECT_EQ(Text(), CString(u"from code"));
    edit.SetReadOnly(FALSE);
    edit.SetSel(-1, -1);
    WindowTesting::InjectText(u"!");
    EXPECT_EQ(Text(), CString(u"from code!"));
}

TEST_F(RichEditTest, ChangesNotifyOnlyWithTheEventMask)
{
    Make();
    // Counts the change notices that the parent got from the control with id 800, the one Make
    // gives it.
    auto changes = [&] {
        std::vector<UINT> codes = parent.CodesFrom(800);
        return std::count(codes.begin(), codes.end(), EN_CHANGE);
    };
    edit.ReplaceSel(u"a");
    EXPECT_EQ(changes(), 0);
    // The call returns the mask it replaces, which shows that a new control starts with no events
    // asked for.
    EXPECT_EQ(edit.SetEventMask(ENM_CHANGE), ENM_NONE);
    edit.ReplaceSel(u"b");
    EXPECT_EQ(changes(), 1);
}

TEST_F(RichEditTest, LinesCountAndScrollOneAtATime)
{
    Make();
    EXPECT_EQ(edit.GetLineCount(), 1);
    std::u16string text;
    // Thirty lines are more than the 100 pixel high control shows at once, which leaves room to
    // scroll by 5.
    for (int i = 0; i < 30; ++i)
        text += u"line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\r\n";
    edit.SetWindowText(text.c_str());
    EXPECT_EQ(edit.GetLineCount(), 31);   // the empty line after the last break counts
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.LineScroll(5);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 5);
    edit.LineScroll(-2);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 3);
    edit.LineScroll(-10);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
}

TEST_F(RichEditTest, BackgroundColourShowsAndTheOldOneIsReturned)
{
    Make();
    // Sets a known colour first, so that the next call has a definite old one to return.
    edit.SetBackgroundColor(FALSE, RGB(255, 255, 255));
    EXPECT_EQ(edit.SetBackgroundColor(FALSE, RGB(20, 40, 60)), RGB(255, 255, 255));
    // The pixel is read from what was painted, so the pending repaint has to run first. The
    // control is empty, so no text can cover the point.
    WindowTesting::ProcessPendingMessages();
    EXPECT_EQ(WindowTesting::PixelAt(edit, POINT{250, 90}), RGB(20, 40, 60));
}

}
