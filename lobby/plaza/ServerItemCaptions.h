// The server tree's rules that need no window: the captions of kinds,
// process entries and servers, the hot and new badges named in the lobby's
// INI file, which rows are drawn as outer rows, where a row's expand button
// answers clicks, and the span the rows are painted over.
#pragma once

#include <array>
#include <string>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"

#include "ServerListRecords.h"

// The longest caption the tree shows, in characters.
constexpr int kServerTreeCaptionLimit = 127;

// A kind's caption. With the count (the switch on, and a type other than 7
// and 8): "name[ count ]"; without: "name". A kind that is not installed
// gets " （hint）" behind either form.
CString KindCaptionOf(const tagListKindRecord& kind, bool installed, bool showOnlineCount, const CString& installHint);
// A process entry's caption: the same forms, chosen by the switch alone.
CString ProcessCaptionOf(const tagListProcessRecord& entry, bool installed, bool showOnlineCount,
                         const CString& installHint);
// A server's caption: "name [ count ]" with the switch on, else the name
// with the load word in 【】.
CString ServerCaptionOf(const tagListServerRecord& server, bool showOnlineCount);
// The same caption put at the end of `text`, which may hold the captions of
// other servers before it.
void AppendServerCaption(std::u16string& text, const tagListServerRecord& server, bool showOnlineCount);
// 空闲 below 50 players, 忙碌 below 100, otherwise 火爆.
const WCHAR* ServerLoadWord(DWORD onlineCount);

enum class CaptionBadge { None, Hot, New };

// The badge of a caption: its part before the first "[" (empty without one)
// against hot name i and then new name i, for i from 0 to 9; the first
// non-empty name that equals it decides.
CaptionBadge BadgeOfCaption(const CString& caption, const std::array<CString, 10>& hotNames,
                            const std::array<CString, 10>& newNames);

// Outer rows (top-level rows, and their children that have children) show
// only their button; all others are inner rows with a background.
bool IsOuterRow(bool topLevel, bool parentIsTopLevel, bool hasChildren);

// Whether a client point lies on the expand button of the row whose caption
// rectangle (as the control reports it) is `textRect`: x from the text left
// − margin − button width − 5 to the text left − margin + 5, y from 5 above
// to 5 below the button, which is centred in the row.
bool IsOnExpandButton(POINT point, const RECT& textRect, int margin, int buttonWidth, int buttonHeight);

// The horizontal span the rows are painted over: with a horizontal scroll
// range it starts at − position and is as wide as the range or the client,
// whichever is wider; without one it is the client.
struct RowSpan {
    int origin = 0;
    int width = 0;
};
RowSpan RowSpanOf(bool hasHorizontalRange, int position, int rangeMaximum, int clientLeft, int clientWidth);
