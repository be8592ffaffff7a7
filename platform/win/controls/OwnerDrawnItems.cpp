/*
 * Lets the parent window measure and paint the items of a Qt view. sizeHint gets heights through
 * Measure, either per item or once for all through the cached FixedHeight, and paint passes each
 * item to Draw. Draw has the parent paint into a temporary bitmap and then copies the pixels to
 * the view's painter. Both requests are sent synchronously with a pointer to a local structure, so
 * the parent must not keep that pointer.
 */
#include "OwnerDrawnItems.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "CDC.h"
#include "ControlMessages.h"
#include "DeviceContext.h"
#include "GdiObjects.h"
#include "SystemColours.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// The height of an item before the parent says otherwise: the line height
// of the control's font.
int DefaultItemHeight(const QWidget* widget)
{
    return widget ? QFontMetrics(widget->font()).height() + 2 : 16;
}

}

OwnerDrawnItems::OwnerDrawnItems(ControlCore& core, UINT controlType, bool variable, int dataRole, QObject* parent)
    : QStyledItemDelegate(parent), m_core(core), m_type(controlType), m_variable(variable), m_dataRole(dataRole)
{
}

int OwnerDrawnItems::Measure(int itemId, ULONG_PTR data) const
{
    // The structure is filled with a usable default height first, so a parent that leaves it
    // alone, or no parent at all, still gives a sensible result.
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = m_type;
    measure.CtlID = m_core.Id();
    measure.itemID = UINT(itemId);
    WindowState* state = m_core.State();
    measure.itemWidth = state ? UINT(std::max(0, state->rect.width())) : 0;
    measure.itemHeight = UINT(DefaultItemHeight(m_core.Inner()));
    measure.itemData = data;
    if (HWND parent = m_core.Parent())
        WindowLayer::Send(parent, WM_MEASUREITEM, WPARAM(m_core.Id()), reinterpret_cast<LPARAM>(&measure));
    // Keeps a row visible and bounded: an answer of 0 becomes 1 and 300 becomes 255.
    return std::clamp(int(measure.itemHeight), 1, 255);
}

int OwnerDrawnItems::FixedHeight() const
{
    // A negative value means not measured yet. A height given through SetFixedHeight before the
    // first use therefore spares the parent the question.
    if (m_fixedHeight < 0)
        m_fixedHeight = Measure(0, 0);
    return m_fixedHeight;
}

void OwnerDrawnItems::Draw(QPainter* painter, const QRect& rect, int itemId, ULONG_PTR data, UINT state,
                           UINT action) const
{
    HWND parent = m_core.Parent();
    if (!parent || rect.isEmpty())
        return;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, rect.width(), rect.height()))
        return;
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    // The parent draws in the view's coordinates, as it would on the control.
    dc.SetViewportOrg(-rect.left(), -rect.top());
    // QRect's right and bottom are the last pixels inside, RECT's lie one past them: left 10 and
    // width 50 give right() 59 and a RECT right of 60.
    RECT item{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
    dc.FillSolidRect(&item, GetSysColor(COLOR_WINDOW));
    if (WindowState* window = m_core.State(); window && window->font)
        dc.SelectObject(reinterpret_cast<HGDIOBJ>(window->font));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));

    DRAWITEMSTRUCT draw{};
    draw.CtlType = m_type;
    draw.CtlID = m_core.Id();
    draw.itemID = UINT(itemId);
    draw.itemAction = action;
    draw.itemState = state;
    draw.hwndItem = m_core.Window();
    draw.hDC = dc.m_hDC;
    draw.rcItem = item;
    draw.itemData = data;
    WindowLayer::Send(parent, WM_DRAWITEM, WPARAM(m_core.Id()), reinterpret_cast<LPARAM>(&draw));

    // The bitmap is declared after the device context and so destroyed before it; it must not
    // still be selected there when that happens.
    dc.SelectObject(oldBitmap);
    if (std::shared_ptr<QImage> pixels = BitmapPixels(static_cast<HBITMAP>(bitmap.m_hObject)))
        painter->drawImage(rect.topLeft(), *pixels);
}

void OwnerDrawnItems::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ULONG_PTR data = ULONG_PTR(index.data(m_dataRole).toULongLong());
    Draw(painter, option.rect, index.row(), data, OwnerDrawStateOf(option), ODA_DRAWENTIRE);
}

QSize OwnerDrawnItems::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    int height = m_variable ? Measure(index.row(), ULONG_PTR(index.data(m_dataRole).toULongLong())) : FixedHeight();
    return QSize(option.rect.width(), height);
}

UINT OwnerDrawStateOf(const QStyleOptionViewItem& option)
{
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    // ODS_DISABLED is the one bit set from the absence of a Qt state.
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    return state;
}
