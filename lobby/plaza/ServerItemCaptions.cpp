/*
 * Builds the captions of a server tree and answers small layout questions about its rows. Kinds
 * and processes share GameCaption, while servers take the direct path of AppendServerCaption; both
 * cut the result to kServerTreeCaptionLimit. BadgeOfCaption works backwards from a finished
 * caption, so it depends on GameCaption putting the bracket straight after the name.
 */
#include "ServerItemCaptions.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr WORD kWebGameType = 7;
constexpr WORD kFlashGameType = 8;

// The decimal digits of a signed 32-bit value, as "%ld" writes it.
void AppendDecimal(std::u16string& text, LONG value)
{
    // The longest value, "-2147483648", takes 11 characters. Digits are filled in from the end,
    // lowest first.
    char16_t digits[12];
    char16_t* end = digits + std::size(digits);
    char16_t* first = end;
    // Negating in unsigned arithmetic keeps the lowest LONG valid, whose positive value does not
    // fit a LONG.
    unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--first = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = u'-';
    text.append(first, end);
}

// Cuts from the end, so a long caption loses its install hint or count before its name.
CString Limited(CString caption)
{
    return caption.GetLength() > kServerTreeCaptionLimit ? caption.Left(kServerTreeCaptionLimit) : caption;
}

// The four forms shared by kinds and process entries.
CString GameCaption(const WCHAR* name, DWORD onlineCount, bool withCount, bool installed, const CString& installHint)
{
    CString caption;
    if (withCount && installed)
        caption.Format(u"%s[ %ld ]", name, LONG(onlineCount));
    else if (withCount)
        caption.Format(u"%s[ %ld ] （%s）", name, LONG(onlineCount), installHint.GetString());
    else if (installed)
        caption.Format(u"%s", name);
    else
        caption.Format(u"%s （%s）", name, installHint.GetString());
    return Limited(caption);
}

}

CString KindCaptionOf(const tagListKindRecord& kind, bool installed, bool showOnlineCount, const CString& installHint)
{
    // Types 7 and 8 show no count, even when counts are switched on.
    bool countedType = kind.typeId != kWebGameType && kind.typeId != kFlashGameType;
    return GameCaption(kind.kindName, kind.onlineCount, countedType && showOnlineCount, installed, installHint);
}

CString ProcessCaptionOf(const tagListProcessRecord& entry, bool installed, bool showOnlineCount,
                         const CString& installHint)
{
    return GameCaption(entry.entryName, entry.onlineCount, showOnlineCount, installed, installHint);
}

// The limits belong to the busier word: 49 is the first word, 50 to 99 the second, 100 and above
// the third.
const WCHAR* ServerLoadWord(DWORD onlineCount)
{
    if (onlineCount < 50)
        return u"空闲";
    if (onlineCount < 100)
        return u"忙碌";
    return u"火爆";
}

void AppendServerCaption(std::u16string& text, const tagListServerRecord& server, bool showOnlineCount)
{
    // Every server of a list goes through here, so the caption is put
    // together directly rather than through the formatter; the result is
    // that of "%s [ %ld ]" and "%s【%s】".
    const WCHAR* name = server.serverName;
    // The search stops at the array's end, so a name that fills the whole field without a
    // terminator is still read within bounds.
    std::u16string_view nameText(name, std::find(name, name + std::size(server.serverName), u'\0') - name);
    size_t start = text.size();
    text.append(nameText);
    if (showOnlineCount) {
        text.append(u" [ ");
        AppendDecimal(text, LONG(server.onlineCount));
        text.append(u" ]");
    } else {
        text.append(u"【");
        text.append(ServerLoadWord(server.onlineCount));
        text.append(u"】");
    }
    // Only the part added here is limited; text already in the string before the call is kept
    // whole.
    if (text.size() - start > size_t(kServerTreeCaptionLimit))
        text.resize(start + size_t(kServerTreeCaptionLimit));
}

CString ServerCaptionOf(const tagListServerRecord& server, bool showOnlineCount)
{
    std::u16string caption;
    // 16 covers the longest suffix: 3 for " [ ", 11 for the number and 2 for " ]".
    caption.reserve(std::size(server.serverName) + 16);
    AppendServerCaption(caption, server, showOnlineCount);
    return CString(std::move(caption));
}

CaptionBadge BadgeOfCaption(const CString& caption, const std::array<CString, 10>& hotNames,
                            const std::array<CString, 10>& newNames)
{
    // A caption without a bracket gives an empty name, which matches nothing because empty list
    // entries are skipped.
    int bracket = caption.Find(u'[');
    CString name = bracket < 0 ? CString() : caption.Left(bracket);
    // The lists are walked side by side, so the lower index wins: a name at newNames[2] and
    // hotNames[5] is New. Hot wins only at an equal index.
    for (size_t i = 0; i < hotNames.size(); ++i) {
        if (!hotNames[i].IsEmpty() && hotNames[i] == name)
            return CaptionBadge::Hot;
        if (!newNames[i].IsEmpty() && newNames[i] == name)
            return CaptionBadge::New;
    }
    return CaptionBadge::None;
}

// A second-level row counts as outer only while it has children; a childless one does not.
bool IsOuterRow(bool topLevel, bool parentIsTopLevel, bool hasChildren)
{
    return topLevel || (parentIsTopLevel && hasChildren);
}

// The button lies left of the text, centred vertically, with 5 pixels of slack on every side. For
// text from x 60 and y 20 to 36, margin 4 and a 9 x 9 button, it spans x 47 to 56 from y 23, and
// hits count for x 42 to 61 and y 18 to 37.
bool IsOnExpandButton(POINT point, const RECT& textRect, int margin, int buttonWidth, int buttonHeight)
{
    int right = textRect.left - margin;
    int left = right - buttonWidth;
    int top = textRect.top + (textRect.bottom - textRect.top - buttonHeight) / 2;
    return point.x >= left - 5 && point.x <= right + 5 && point.y >= top - 5 && point.y <= top + buttonHeight + 5;
}

RowSpan RowSpanOf(bool hasHorizontalRange, int position, int rangeMaximum, int clientLeft, int clientWidth)
{
    if (!hasHorizontalRange)
        return RowSpan{clientLeft, clientWidth};
    // The scrolled row starts left of the client area and is never narrower than it. Position 30,
    // maximum 399 and client width 200 give a start of -30 and a width of 400; the 1 is added
    // because the range maximum is inclusive.
    return RowSpan{-position, std::max(rangeMaximum + 1, clientWidth)};
}
