/*
 * Puts a window around CardControlLogic: mouse and timer messages go into the logic, and its
 * results come back as timer changes, mouse capture, a message to the parent and a new window
 * region. UpdateRegion shapes the window from the card rectangles and invalidates it, after which
 * OnPaint draws the parts that show. The pictures and the cell size sit in one static record
 * filled by the first control constructed, so the skin key of a later control has no effect.
 */
#include "CardControl.h"

#include <memory>

#include "CSkinImage.h"
#include "GameCommonTemplates.h"
#include "Global.h"
#include "GdiObjects.h"
#include "QtRegion.h"
#include "RegionHandles.h"
#include "WindowApi.h"

namespace {

constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kSheetColumns = 13;
constexpr int kSheetRows = 5;
constexpr int kBackColumn = 2;
constexpr int kBackRow = 4;

// The pictures and the cell size, shared by the controls of the program and
// loaded with the first one.
struct SharedCards {
    CSkinImage sheet;
    CSkinImage hand;
    int cellWidth = 0;
    int cellHeight = 0;
    CRgn handRegion;
    bool loaded = false;
};

SharedCards& Shared()
{
    static SharedCards shared;
    return shared;
}

void LoadShared(const WCHAR* skinKey)
{
    SharedCards& shared = Shared();
    if (shared.loaded)
        return;
    // Set before the loading, so a failed load is not tried again; without a sheet the cell size
    // stays 0.
    shared.loaded = true;
    const CString folder = CGlobal::instance().GetGameSkinPath(skinKey);
    shared.sheet.SetLoadInfo((folder + u"GAME_CARD.png").GetString(), true);
    shared.hand.SetLoadInfo((folder + u"Hand.PNG").GetString(), true);
    if (!shared.sheet.IsNull()) {
        shared.cellWidth = shared.sheet.GetWidth() / kSheetColumns;
        shared.cellHeight = shared.sheet.GetHeight() / kSheetRows;
    }
}

// Every pixel of the hand picture that is not magenta, scanned over all
// columns but the last and all rows but the last, a row's runs at a time.
void RebuildHandRegion(CWnd* window)
{
    // Runs for each control that is created, though the region is shared. The old region is
    // deleted first so that the object is free to take a new one.
    SharedCards& shared = Shared();
    shared.handRegion.DeleteObject();
    if (shared.hand.IsNull()) {
        // An empty region instead of none keeps the handle valid, and combining it into a window's
        // shape adds nothing.
        shared.handRegion.CreateRectRgn(0, 0, 0, 0);
        return;
    }
    const int width = shared.hand.GetWidth();
    const int height = shared.hand.GetHeight();
    CClientDC screen(window);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&screen, width, height);
    CBitmap* old = memory.SelectObject(&picture);
    // Pixels that the picture's copy leaves untouched stay magenta and so fall outside the region.
    memory.FillSolidRect(0, 0, width, height, kTransparent);
    shared.hand.BitBlt(&memory, 0, 0);
    memory.SelectObject(old);
    const std::shared_ptr<QImage> pixels = BitmapPixels(static_cast<HBITMAP>(picture.GetSafeHandle()));
    const Region shape = pixels ? PictureRegion(*pixels, kTransparent, width - 1, height - 1) : Region();
    // From here handRegion owns the handle, and the DeleteObject of the next rebuild frees it.
    // Unreadable pixels give an empty shape.
    shared.handRegion.Attach(reinterpret_cast<HGDIOBJ>(CreateRegionHandle(shape)));
}

}

CCardControl::CCardControl(const WCHAR* skinKey)
{
    LoadShared(skinKey);
}

CCardControl::~CCardControl()
{
    // The window goes while this class's overrides still exist; once the base destructor runs,
    // virtual calls no longer reach them.
    if (m_hWnd)
        DestroyWindow();
}

int CCardControl::CardCellWidth()
{
    return Shared().cellWidth;
}

int CCardControl::CardCellHeight()
{
    return Shared().cellHeight;
}

CSize CCardControl::ControlSize() const
{
    // At the default card space of 19, a second card at full spread ends at 30 + 19 + 25 = 74 plus
    // its width, inside the 119 plus width given here. At full drop it ends at 10 + 50 = 60 plus
    // its height, inside 100 plus height.
    return CSize(m_cardSpace + CardCellWidth() + 100, CardCellHeight() + 100);
}

BOOL CCardControl::Create(CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), parent, id);
}

int CCardControl::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    MoveWindow(0, 0, 0, 0, FALSE);
    RebuildHandRegion(this);
    return 0;
}

void CCardControl::PlaceAt(CPoint point, bool reversed)
{
    // Stored even before the window exists, while position and size need the window.
    m_reverseOrder = reversed ? 1 : 0;
    if (!m_hWnd)
        return;
    const CSize size = ControlSize();
    SetWindowPos(static_cast<const CWnd*>(nullptr), point.x, point.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateRegion();
}

int CCardControl::SetCards(const BYTE* cards, int count)
{
    // Refused cards leave the old hand and shape in place. An accepted empty hand also returns 0.
    if (!CardControlLogic::SetCards(cards, count))
        return 0;
    if (m_hWnd)
        UpdateRegion();
    return count;
}

void CCardControl::SetCovered(bool covered)
{
    CardControlLogic::SetCovered(covered);
    // The logic has just cleared the drag, so the later button-up finds nothing to release and
    // would leave the mouse captured. The capture therefore ends here.
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_hWnd)
        UpdateRegion();
}

void CCardControl::SetAutoReveal(bool on)
{
    ApplyTimers(CardControlLogic::SetAutoReveal(on));
    // Switching on needs no new shape here, because the first timer step rebuilds it.
    if (!on && m_hWnd)
        UpdateRegion();
}

void CCardControl::ApplyTimers(const Timers& timers)
{
    if (!m_hWnd)
        return;
    if (timers.stopClose)
        KillTimer(kCloseTimer);
    if (timers.stopOpen)
        KillTimer(kOpenTimer);
    if (timers.startClose)
        SetTimer(kCloseTimer, kSwingMilliseconds);
    if (timers.startOpen)
        SetTimer(kOpenTimer, kSwingMilliseconds);
}

void CCardControl::OnTimer(UINT_PTR id)
{
    if (id == kCloseTimer || id == kOpenTimer) {
        const SwingResult step = SwingStep(UINT(id));
        ApplyTimers(step.timers);
        // Each step moves the spread by one pixel, so the shape must follow on each tick.
        UpdateRegion();
    }
    CWnd::OnTimer(id);
}

bool CCardControl::InSecondCard(CPoint point) const
{
    if (Count() < 2)
        return false;
    const CRect card = CardRect(1, CardCellWidth(), CardCellHeight());
    CRgn shape;
    // The same outline that UpdateRegion gives the card, so the hit test and the window's shape
    // agree at the rounded corners.
    shape.CreateRoundRectRgn(card.left, card.top, card.right + 1, card.bottom + 1, 2, 2);
    return shape.PtInRegion(point) != FALSE;
}

void CCardControl::OnLButtonDown(UINT flags, CPoint point)
{
    // Press comes last because it starts the drag and must run only for a point inside the card.
    // The capture keeps moves and the button-up coming when the pointer leaves the shaped window.
    if (!m_dragLocked && InSecondCard(point) && Press(point))
        SetCapture();
    CWnd::OnLButtonDown(flags, point);
}

void CCardControl::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragLocked && m_dragging)
        DragCover(point.x, point.y);
    CWnd::OnMouseMove(flags, point);
}

void CCardControl::DragCover(int x, int y)
{
    const DragResult step = Drag(POINT{x, y});
    if (step.revealed) {
        // Posted, not sent, so the parent acts after this mouse move is done. The logic reports
        // the reveal on each move made at a limit, so one rub can post several messages.
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_CARD_REVEALED, reinterpret_cast<WPARAM>(this), 0);
    }
    if (step.changed)
        UpdateRegion();
}

void CCardControl::OnLButtonUp(UINT flags, CPoint point)
{
    if (Release()) {
        if (GetCapture() == this)
            ReleaseCapture();
        UpdateRegion();
    }
    CWnd::OnLButtonUp(flags, point);
}

void CCardControl::UpdateRegion()
{
    if (!m_hWnd)
        return;
    auto shape = std::make_unique<CRgn>();
    // CombineRgn needs an existing region as its target, so the shape starts empty and grows by
    // the hand and each card.
    shape->CreateRectRgn(0, 0, 0, 0);
    if (m_handVisible && Shared().handRegion.GetSafeHandle())
        shape->CombineRgn(shape.get(), &Shared().handRegion, RGN_OR);
    for (int i = 0; i < Count(); ++i) {
        const CRect card = CardRect(i, CardCellWidth(), CardCellHeight());
        CRgn cell;
        cell.CreateRoundRectRgn(card.left, card.top, card.right + 1, card.bottom + 1, 2, 2);
        shape->CombineRgn(shape.get(), &cell, RGN_OR);
    }
    // The window owns the region from here on.
    SetWindowRgn(reinterpret_cast<HRGN>(shape->Detach()), TRUE);
    Invalidate(FALSE);
}

BOOL CCardControl::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased without painting it; the window's region already limits it
    // to the cards and the hand.
    return TRUE;
}

void CCardControl::OnPaint()
{
    CPaintDC dc(this);
    SharedCards& shared = Shared();
    const int width = shared.cellWidth;
    const int height = shared.cellHeight;
    for (int i = 0; i < Count() && !shared.sheet.IsNull(); ++i) {
        const CRect card = CardRect(i, width, height);
        const BYTE value = ShownCard(i);
        int column = kBackColumn;
        int row = kBackRow;
        if (!ShowsBack(i)) {
            // The low four bits give the column counted from 1, the high four the row: 0x2B is
            // column 10 of row 2.
            column = (value & 0x0F) - 1;
            row = (value >> 4) & 0x0F;
        }
        // Only what no later card covers: a covered stack shows a sliver of
        // each card, and copying each whole would copy the stack many times.
        for (const CRect& part : UncoveredParts(i, width, height))
            shared.sheet.BitBlt(&dc, part.left, part.top, part.Width(), part.Height(),
                                column * width + part.left - card.left, row * height + part.top - card.top);
    }
    // Drawn last so that the hand lies over the cards, at the same (0, 0) its region uses.
    if (m_handVisible && !shared.hand.IsNull())
        shared.hand.AlphaDrawImage(&dc, 0, 0, kTransparent);
}
