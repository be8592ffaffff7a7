// Items of a list or combo box that the parent measures (WM_MEASUREITEM)
// and draws (WM_DRAWITEM). The Qt view keeps doing the scrolling, selection
// and the drop-down; a delegate asks the parent for each item's height and
// has it paint each item on a device context the size of the item, which is
// then put where the view shows the item.
#pragma once

#include <QStyledItemDelegate>

#include "ControlCore.h"

class OwnerDrawnItems : public QStyledItemDelegate {
public:
    // `variable`: every item is measured on its own (..._OWNERDRAWVARIABLE);
    // otherwise one measure gives the height of all.
    OwnerDrawnItems(ControlCore& core, UINT controlType, bool variable, int dataRole, QObject* parent);

    // Asks the parent for the height of item `itemId` carrying `data`.
    int Measure(int itemId, ULONG_PTR data) const;
    // Has the parent draw an item at `rect` of the painter's device. The
    // rectangle it is given is `rect` too.
    void Draw(QPainter* painter, const QRect& rect, int itemId, ULONG_PTR data, UINT state, UINT action) const;

    // The height every item has when they are not measured one by one.
    int FixedHeight() const;
    void SetFixedHeight(int height) { m_fixedHeight = height; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ControlCore& m_core;
    UINT m_type;
    bool m_variable;
    int m_dataRole;
    mutable int m_fixedHeight = -1;
};

// The ODS_ state of an item as a Qt view shows it.
UINT OwnerDrawStateOf(const QStyleOptionViewItem& option);
