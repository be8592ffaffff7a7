#include "ServerItemCaptions.h"

#include <algorithm>

namespace {

constexpr WORD kWebGameType = 7;
constexpr WORD kFlashGameType = 8;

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
    bool countedType = kind.typeId != kWebGameType && kind.typeId != kFlashGameType;
    return GameCaption(kind.kindName, kind.onlineCount, countedType && showOnlineCount, installed, installHint);
}

CString ProcessCaptionOf(const tagListProcessRecord& entry, bool installed, bool showOnlineCount,
                         const CString& installHint)
{
    return GameCaption(entry.entryName, entry.onlineCount, showOnlineCount, installed, installHint);
}

const WCHAR* ServerLoadWord(DWORD onlineCount)
{
    if (onlineCount < 50)
        return u"空闲";
    if (onlineCount < 100)
        return u"忙碌";
    return u"火爆";
}

CString ServerCaptionOf(const tagListServerRecord& server, bool showOnlineCount)
{
    CString caption;
    if (showOnlineCount)
        caption.Format(u"%s [ %ld ]", server.serverName, LONG(server.onlineCount));
    else
        caption.Format(u"%s【%s】", server.serverName, ServerLoadWord(server.onlineCount));
    return Limited(caption);
}

CaptionBadge BadgeOfCaption(const CString& caption, const std::array<CString, 10>& hotNames,
                            const std::array<CString, 10>& newNames)
{
    int bracket = caption.Find(u'[');
    CString name = bracket < 0 ? CString() : caption.Left(bracket);
    for (size_t i = 0; i < hotNames.size(); ++i) {
        if (!hotNames[i].IsEmpty() && hotNames[i] == name)
            return CaptionBadge::Hot;
        if (!newNames[i].IsEmpty() && newNames[i] == name)
            return CaptionBadge::New;
    }
    return CaptionBadge::None;
}

bool IsOuterRow(bool topLevel, bool parentIsTopLevel, bool hasChildren)
{
    return topLevel || (parentIsTopLevel && hasChildren);
}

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
    return RowSpan{-position, std::max(rangeMaximum + 1, clientWidth)};
}
