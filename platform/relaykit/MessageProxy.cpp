#include "MessageProxy.h"

#include "CRichEditCtrl.h"

bool CMessageProxy::AttachRichEdit(CRichEditCtrl* richEdit)
{
    m_richEdit = richEdit;
    return richEdit != nullptr;
}

void CMessageProxy::append(const std::u16string& text, COLORREF colour, bool bold)
{
    if (m_richEdit == nullptr || text.empty())
        return;
    m_richEdit->SetSel(-1, -1);
    CHARFORMAT2 format {};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR | CFM_BOLD;
    format.crTextColor = colour;
    format.dwEffects = bold ? CFE_BOLD : 0;
    m_richEdit->SetSelectionCharFormat(format);
    m_richEdit->ReplaceSel(text.c_str());
    m_richEdit->LineScroll(m_richEdit->GetLineCount());
}

void CMessageProxy::ShowSystemLine(const std::u16string& text)
{
    append(u"[系统消息] ", m_colours.crSystemHead, true);
    append(text + u"\r\n", m_colours.crSystemText);
}

void CMessageProxy::ShowChatLine(const std::u16string& sender, const std::u16string& text, COLORREF colour)
{
    append(sender, m_colours.crName, true);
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
