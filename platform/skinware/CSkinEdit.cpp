/*
 * Answers the parent's reflected colour request with the skin's edit colours and brush, and uses
 * the same moment to put the frame on the Qt widget. Since the look is read at each request, a
 * skin loaded later shows at the next one.
 */
#include "CSkinEdit.h"

#include <QWidget>

#include "CDC.h"
#include "CSkinAttribute.h"

// COLORREF keeps red in its low byte while the sheet wants red first: 0x00C08040 becomes rgb(64,
// 128, 192). Without a widget nothing is done, and the next colour request tries again.
void CSkinEdit::ApplyFrame()
{
    QWidget* inner = Widget();
    if (!inner)
        return;
    COLORREF frame = CSkinAttribute::Look().editFrame;
    QString sheet = QStringLiteral("border: 1px solid rgb(%1, %2, %3);")
                        .arg(GetRValue(frame))
                        .arg(GetGValue(frame))
                        .arg(GetBValue(frame));
    // Setting an unchanged sheet would repaint the edit and ask again.
    if (inner->styleSheet() != sheet)
        inner->setStyleSheet(sheet);
}

BOOL CSkinEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A read-only or disabled edit asks with WM_CTLCOLORSTATIC.
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC)
        return CEdit::OnChildNotify(message, wParam, lParam, result);
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    const SkinLook& look = CSkinAttribute::Look();
    if (dc) {
        dc->SetTextColor(look.editText);
        dc->SetBkColor(look.editBackground);
        dc->SetBkMode(OPAQUE);
    }
    ApplyFrame();
    if (result)
        *result = reinterpret_cast<LRESULT>(CSkinAttribute::EditBrush());
    return TRUE;
}
