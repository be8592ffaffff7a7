/*
 * Gives a list control the skin's colours: rows through the list's own colour calls when it is
 * created, heading and selection through the Qt view behind it. ApplyLook runs ahead of every
 * window message, so a list not made through Create gets its heading too, and a newly loaded skin
 * reaches it at the next message.
 */
#include "CSkinListCtrl.h"

#include <QHeaderView>
#include <QPalette>
#include <QTreeView>

#include "CSkinAttribute.h"

namespace {

QColor QtColour(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QString SheetColour(COLORREF colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(GetRValue(colour)).arg(GetGValue(colour)).arg(GetBValue(colour));
}

}

BOOL CSkinListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CListCtrl::Create(style, rect, parent, id))
        return FALSE;
    const SkinLook& look = CSkinAttribute::Look();
    // Row and text backgrounds get the same colour, so no blocks show behind the text.
    SetBkColor(look.editBackground);
    SetTextBkColor(look.editBackground);
    SetTextColor(look.editText);
    ApplyLook();
    return TRUE;
}

int CSkinListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem)
{
    // Runs first so that the new column's heading is added to a header already styled.
    ApplyLook();
    return CListCtrl::InsertColumn(column, heading, format, width, subItem);
}

LRESULT CSkinListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ApplyLook();
    return CListCtrl::WindowProc(message, wParam, lParam);
}

void CSkinListCtrl::ApplyLook()
{
    auto* view = qobject_cast<QTreeView*>(Widget());
    if (!view)
        return;
    const SkinLook& look = CSkinAttribute::Look();
    const QString sheet = QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none;"
                                         " border-right: 1px solid %3; border-bottom: 1px solid %3;"
                                         " padding: 0px 3px; }")
                              .arg(SheetColour(look.titleBackground), SheetColour(look.titleText),
                                   SheetColour(look.frame));
    // Applied once: an unchanged sheet set again would restyle the heading.
    if (view->header()->styleSheet() == sheet)
        return;
    // The sheet is set before the palette, so a nested ApplyLook call already finds it in place
    // and returns.
    view->header()->setStyleSheet(sheet);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Highlight, QtColour(look.titleBackground));
    palette.setColor(QPalette::HighlightedText, QtColour(look.titleText));
    view->setPalette(palette);
}
