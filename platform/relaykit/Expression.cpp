/*
 * Shows the emoticons as a grid in a pop-up and reports the one clicked. Sizing, painting and hit
 * testing rest on the same cell arithmetic, so they must change together. The mouse handlers turn
 * a point into an index through indexAt, and a chosen index goes to the owner as a posted message.
 */
#include "Expression.h"

#include <vector>

#include "ExpressionCodes.h"

#include "CDC.h"
#include "GdiObjects.h"
#include "WindowStyles.h"

namespace {

constexpr int kPicture = 24;

constexpr COLORREF kBack = 0xFFFBF5;
constexpr COLORREF kGridLine = 0xE8D8C8;
constexpr COLORREF kHot = 0x3CB8F0;

} // namespace

const tagExpressionItem* CExpression::GetExpressItem(int index)
{
    // Built on the first call and constant afterwards, so the pointers handed out stay valid.
    static const std::vector<tagExpressionItem> items = [] {
        std::vector<tagExpressionItem> all;
        for (int at = 0; at < PickerExpressionCount(); ++at)
            all.push_back({at, PickerExpression(at)->text});
        return all;
    }();
    return index >= 0 && index < int(items.size()) ? &items[size_t(index)] : nullptr;
}

int CExpression::GetItemCount()
{
    return PickerExpressionCount();
}

CSize CExpression::GetFixedSize() const
{
    // Rounds up to whole rows: 20 items in 10 columns give (20 + 9) / 10 = 2 rows, so 281 by 57
    // pixels with the closing grid lines.
    const int rows = (GetItemCount() + kColumns - 1) / kColumns;
    return CSize(kColumns * kCell + 1, rows * kCell + 1);
}

BOOL CExpression::CreateExpression(CWnd* owner, const CString& stripPath)
{
    // A later call changes neither the owner nor the strip.
    if (m_hWnd)
        return TRUE;
    m_owner = owner;
    m_strip.LoadImage(stripPath);
    const CSize size = GetFixedSize();
    return CreateEx(0, u"JvExpression", u"表情", WS_POPUP | WS_BORDER, CRect(0, 0, size.cx, size.cy), owner, 0);
}

int CExpression::indexAt(CPoint point) const
{
    if (point.x < 0 || point.y < 0)
        return -1;
    const int index = (point.y / kCell) * kColumns + point.x / kCell;
    // The column needs its own check: x = 280, on the closing grid line, would otherwise count as
    // the first item of the next row.
    return point.x / kCell < kColumns && index < GetItemCount() ? index : -1;
}

void CExpression::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // OnEraseBkgnd leaves the background alone, so it is filled here.
    dc.FillSolidRect(&client, kBack);
    for (int index = 0; index < GetItemCount(); ++index) {
        const int x = (index % kColumns) * kCell;
        const int y = (index / kColumns) * kCell;
        dc.Draw3dRect(x, y, kCell + 1, kCell + 1, kGridLine, kGridLine);
        if (index == m_hot)
            dc.Draw3dRect(x + 1, y + 1, kCell - 1, kCell - 1, kHot, kHot);
        if (!m_strip.IsNull())
            m_strip.DrawImage(&dc, x + (kCell - kPicture) / 2, y + (kCell - kPicture) / 2, kPicture, kPicture,
                              index * kPicture, 0);
    }
}

void CExpression::OnMouseMove(UINT, CPoint point)
{
    const int hot = indexAt(point);
    if (hot != m_hot) {
        m_hot = hot;
        InvalidateRect(nullptr, FALSE);
    }
}

void CExpression::OnLButtonUp(UINT, CPoint point)
{
    const int index = indexAt(point);
    if (index < 0)
        return;
    ShowWindow(SW_HIDE);
    if (m_owner)
        m_owner->PostMessage(WM_EXPRESSION_CHOSEN, WPARAM(index), 0);
}

void CExpression::OnKillFocus(CWnd*)
{
    ShowWindow(SW_HIDE);
}
