/*
 * Writes coloured lines into a rich edit, with emoticon codes turned into pictures. The Show
 * methods split a line into pieces of one colour and pass them to append, which cuts each piece at
 * its codes and gives the plain runs to appendText. Until an edit is attached, nothing is written.
 */
#include "MessageProxy.h"

#include <QImage>
#include <QString>

#include "CRichEditCtrl.h"
#include "CSkinRichEdit.h"
#include "ExpressionCodes.h"
#include "Global.h"

namespace {

// The emoticon set's pictures, one 24-pixel cell each, read from the hall's
// skin once.
constexpr int kExpressionCell = 24;

const QImage& ExpressionStrip()
{
    // Read on first use and kept; if loading fails the strip has no width, and codes stay as text.
    static const QImage strip(
        QString::fromStdU16String((CGlobal::instance().GetGameSkinPath(u"Hall") + u"Expression.png").str()));
    return strip;
}

QImage ExpressionPicture(int cell)
{
    const QImage& strip = ExpressionStrip();
    // A cell must lie wholly inside the strip: cell 20 needs a width of 21 * 24 = 504.
    if ((cell + 1) * kExpressionCell > strip.width() || strip.height() < kExpressionCell)
        return QImage();
    return strip.copy(cell * kExpressionCell, 0, kExpressionCell, kExpressionCell);
}

} // namespace

bool CMessageProxy::AttachRichEdit(CRichEditCtrl* richEdit)
{
    m_richEdit = richEdit;
    return richEdit != nullptr;
}

void CMessageProxy::append(const std::u16string& text, COLORREF colour, bool bold)
{
    if (m_richEdit == nullptr || text.empty())
        return;
    // Each emoticon code of the text shows as its picture; a code whose
    // picture is missing stays as it was written.
    size_t written = 0;
    // Text before `written` is already in the edit. In "a/:3b" the code is found at 1 with length
    // 3, so "a" and the picture go out, `written` becomes 4, and "b" follows after the loop.
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const int cell = ExpressionCodeAt(text, at, length);
        const QImage picture = cell >= 0 ? ExpressionPicture(cell) : QImage();
        if (picture.isNull()) {
            ++at;
            continue;
        }
        appendText(text.substr(written, at - written), colour, bold);
        if (!CSkinRichEdit::AppendPicture(*m_richEdit, picture))
            appendText(text.substr(at, length), colour, bold);
        at += length;
        written = at;
    }
    appendText(text.substr(written), colour, bold);
    // Scrolling by the full line count reaches the end from any position.
    m_richEdit->LineScroll(m_richEdit->GetLineCount());
}

void CMessageProxy::appendText(const std::u16string& text, COLORREF colour, bool bold)
{
    if (text.empty())
        return;
    // The format and the text both apply to the selection, so it is moved to the end first.
    m_richEdit->SetSel(-1, -1);
    CHARFORMAT2 format {};
    format.cbSize = sizeof(format);
    // Bold is in the mask even when it is off, or text after a bold name could stay bold.
    format.dwMask = CFM_COLOR | CFM_BOLD;
    format.crTextColor = colour;
    format.dwEffects = bold ? CFE_BOLD : 0;
    m_richEdit->SetSelectionCharFormat(format);
    m_richEdit->ReplaceSel(text.c_str());
}

void CMessageProxy::ShowSystemLine(const std::u16string& text)
{
    append(u"[系统消息] ", m_colours.crSystemHead, true);
    append(text + u"\r\n", m_colours.crSystemText);
}

void CMessageProxy::ShowChatLine(const std::u16string& sender, const std::u16string& text, COLORREF colour)
{
    append(sender, m_colours.crName, true);
    // The line break belongs to the last piece, so the name and text share a line.
    append(u"：" + text + u"\r\n", colour);
}

void CMessageProxy::ShowWhisperLine(const std::u16string& sender, const std::u16string& target,
                                    const std::u16string& text, COLORREF colour)
{
    append(sender, m_colours.crName, true);
    append(u" 对 ", colour);
    append(target, m_colours.crName, true);
    append(u" 说：" + text + u"\r\n", colour);
}

void CMessageProxy::ShowColouredText(const std::u16string& text, COLORREF colour)
{
    append(text, colour);
}

void CMessageProxy::ShowMessageText(const std::u16string& text, COLORREF colour)
{
    append(text + u"\r\n", colour, true);
}

void CMessageProxy::Clear()
{
    if (m_richEdit)
        m_richEdit->SetWindowText(u"");
}
