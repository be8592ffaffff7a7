// CExpression: the emoticon picker, a small pop-up grid of the emoticon
// pictures (one strip of 24-pixel cells). A click on an emoticon posts
// WM_USER+100 with its index to the owner and hides the picker; losing the
// focus hides it too. Each emoticon has a short text ("/微笑") that the
// chat input takes.
#pragma once

#include "CPngImage.h"
#include "CString.h"
#include "CWnd.h"
#include "WinTypes.h"

constexpr UINT WM_EXPRESSION_CHOSEN = 0x0400 + 100;  // WM_USER+100, wParam the index

struct tagExpressionItem {
    int index;
    const char16_t* text;
};

class CExpression final : public CWnd {
public:
    static constexpr int kCell = 28;
    static constexpr int kColumns = 10;

    // The item of an index, null outside the set.
    static const tagExpressionItem* GetExpressItem(int index);
    static int GetItemCount();

    // Makes the hidden pop-up once, owned by `owner`, with the strip from
    // that path; its size is fixed.
    BOOL CreateExpression(CWnd* owner, const CString& stripPath);
    CSize GetFixedSize() const;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnKillFocus(CWnd* newWindow) override;

private:
    int indexAt(CPoint point) const;

    CWnd* m_owner = nullptr;
    CPngImage m_strip;
    int m_hot = -1;
};
