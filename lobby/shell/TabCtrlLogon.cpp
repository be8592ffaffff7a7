#include "TabCtrlLogon.h"

#include <algorithm>

#include "CDC.h"
#include "CSkinAttribute.h"
#include "DrawingConstants.h"
#include "GdiObjects.h"
#include "IniFile.h"

namespace {

constexpr COLORREF kDefaultBackground = 0xFFEACF;
constexpr COLORREF kPageColour = 0xFFF0F0;
constexpr COLORREF kSelectedTextColour = 0xFF1616;
// The page and its frame start this far below the control's top.
constexpr int kPageTop = 18;
// Tabs are drawn this much shorter than their rectangles.
constexpr int kTabBottomRaise = 4;
// The cut of a tab's top corners.
constexpr int kCorner = 2;
// A tab's text is read up to this many characters.
constexpr int kMaxTabText = 200;

}

CTabCtrlLogon::CTabCtrlLogon()
{
    CINIFile skin(CINIFile::GetAppPath() + u"Images\\skin.ini");
    m_background = COLORREF(skin.GetKeyVal(u"HALL", u"LOGON_BKCOLOR", int(kDefaultBackground)));
}

BOOL CTabCtrlLogon::OnEraseBkgnd(CDC*)
{
    // The painting covers everything.
    return TRUE;
}

void CTabCtrlLogon::OnPaint()
{
    CPaintDC dc(this);
    CRect clip;
    dc.GetClipBox(&clip);
    dc.FillSolidRect(&clip, m_background);
    // The page starts below the band of the control, not of the part being
    // painted, so that a partial repaint keeps the band.
    CRect page = clip;
    page.top = std::max<LONG>(clip.top, kPageTop);
    if (page.top < page.bottom)
        dc.FillSolidRect(&page, kPageColour);

    dc.SetBkMode(TRANSPARENT);
    CFont* oldFont = nullptr;
    if (CFont* font = CSkinAttribute::GetDefaultFont())
        oldFont = dc.SelectObject(font);

    const SkinLook& look = CSkinAttribute::Look();
    CRect client;
    GetClientRect(&client);
    client.top += kPageTop;
    dc.Draw3dRect(&client, look.frame, look.frame);

    CPen pen(PS_SOLID, 1, look.frame);
    CPen* oldPen = dc.SelectObject(&pen);
    for (int index = 0; index < GetItemCount(); ++index)
        PaintTab(dc, index);
    dc.SelectObject(oldPen);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CTabCtrlLogon::PaintTab(CDC& dc, int index)
{
    WCHAR buffer[kMaxTabText + 1] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = kMaxTabText + 1;
    GetItem(index, &item);
    const CString text(buffer);
    CRect rect;
    GetItemRect(index, &rect);
    rect.bottom -= kTabBottomRaise;
    dc.FillSolidRect(&rect, kPageColour);

    // The outline: up the left side, the cut corner, along the top, the
    // other cut corner and down the right side.
    dc.MoveTo(rect.left, rect.bottom);
    dc.LineTo(rect.left, rect.top + kCorner);
    dc.LineTo(rect.left + kCorner, rect.top);
    dc.LineTo(rect.right - kCorner, rect.top);
    dc.LineTo(rect.right, rect.top + kCorner);
    dc.LineTo(rect.right, rect.bottom);

    CRect textRect = rect;
    if (index == GetCurSel()) {
        textRect.top += 3;
        dc.SetTextColor(kSelectedTextColour);
    } else {
        textRect.top += 2;
        dc.MoveTo(rect.left, rect.bottom);
        dc.LineTo(rect.right, rect.bottom);
        dc.SetTextColor(CSkinAttribute::Look().text);
    }
    dc.DrawText(text, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
