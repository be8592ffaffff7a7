/*
 * Dresses a rich edit in the skin's font and, when it is created here, the skin's colours. Create
 * and WindowProc both lead to ApplyFont, which remembers the window it served. AppendPicture works
 * directly on the Qt document beneath the edit.
 */
#include "CSkinRichEdit.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "CSkinAttribute.h"

BOOL CSkinRichEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CRichEditCtrl::Create(style, rect, parent, id))
        return FALSE;
    ApplyFont();
    const SkinLook& look = CSkinAttribute::Look();
    SetBackgroundColor(FALSE, look.editBackground);
    CHARFORMAT2 format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = look.editText;
    SetDefaultCharFormat(format);
    return TRUE;
}

LRESULT CSkinRichEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    ApplyFont();
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}

void CSkinRichEdit::ApplyFont()
{
    // Once per window: the font message itself comes through here.
    if (!m_hWnd || m_fontGivenTo == m_hWnd)
        return;
    // Recorded before SetFont: otherwise the nested call would still see the old handle and set
    // the font again without end.
    m_fontGivenTo = m_hWnd;
    if (CFont* font = CSkinAttribute::GetDefaultFont())
        SetFont(font, TRUE);
}

bool CSkinRichEdit::AppendPicture(CRichEditCtrl& edit, const QImage& picture)
{
    QWidget* widget = edit.Widget();
    auto* text = qobject_cast<QTextEdit*>(widget);
    if (text == nullptr && widget != nullptr)
        text = widget->findChild<QTextEdit*>();
    if (text == nullptr || picture.isNull())
        return false;
    // A cursor separate from the edit's own is used, so the user's selection is not replaced.
    QTextCursor end(text->document());
    end.movePosition(QTextCursor::End);
    end.insertImage(picture);
    return true;
}
