// IMessageProxy and CMessageProxy: write the room's chat pane. Each line is
// appended at the end of the rich edit in its own colours: a chat line as
// "name：text", a whisper as "name 对 target 说：text", a system line behind
// the system head "[系统消息]". Every emoticon code in what is written
// ("/微笑", "/:3", the loudspeaker's "/:64") shows as the emoticon set's
// picture from the hall skin's "Expression.png". The colours of names and system texts come
// from the options (SetMessageColours).
#pragma once

#include <string>

#include "GameBase.h"
#include "WinTypes.h"

class CRichEditCtrl;

// The 76-byte colour record of the options; the proxy reads its first three
// values: names, the system head, system texts.
struct tagMessageColours {
    COLORREF crName = 0xC80000;
    COLORREF crSystemHead = 0x0000C8;
    COLORREF crSystemText = 0xC80000;
};

// {E8BD2387-9C2A-4346-B32C-17B7B3519A2F}
inline constexpr GUID IID_IMessageProxy = {0xE8BD2387, 0x9C2A, 0x4346, {0xB3, 0x2C, 0x17, 0xB7, 0xB3, 0x51, 0x9A, 0x2F}};
constexpr BYTE VER_IMessageProxy_Main = 1;

class IMessageProxy : public IGameBase {
public:
    virtual bool AttachRichEdit(CRichEditCtrl* richEdit) = 0;
    virtual void SetMessageColours(const tagMessageColours& colours) = 0;
    virtual void ShowSystemLine(const std::u16string& text) = 0;
    virtual void ShowChatLine(const std::u16string& sender, const std::u16string& text, COLORREF colour) = 0;
    virtual void ShowWhisperLine(const std::u16string& sender, const std::u16string& target, const std::u16string& text,
                                 COLORREF colour) = 0;
    // The text as it is, in one colour, with no line break added.
    virtual void ShowColouredText(const std::u16string& text, COLORREF colour) = 0;
    // A notice line in one colour.
    virtual void ShowMessageText(const std::u16string& text, COLORREF colour) = 0;
    virtual void Clear() = 0;

protected:
    ~IMessageProxy() = default;
};

class CMessageProxy final : public IMessageProxy {
public:
    bool IsValid() override { return true; }
    bool Release() override { return true; }
    void* QueryInterface(REFGUID iid, DWORD version) override
    {
        return QueryOwnInterface<IMessageProxy>(this, IID_IMessageProxy, VER_IMessageProxy_Main, iid, version);
    }

    bool AttachRichEdit(CRichEditCtrl* richEdit) override;
    void SetMessageColours(const tagMessageColours& colours) override { m_colours = colours; }
    void ShowSystemLine(const std::u16string& text) override;
    void ShowChatLine(const std::u16string& sender, const std::u16string& text, COLORREF colour) override;
    void ShowWhisperLine(const std::u16string& sender, const std::u16string& target, const std::u16string& text,
                         COLORREF colour) override;
    void ShowColouredText(const std::u16string& text, COLORREF colour) override;
    void ShowMessageText(const std::u16string& text, COLORREF colour) override;
    void Clear() override;

private:
    void append(const std::u16string& text, COLORREF colour, bool bold = false);
    void appendText(const std::u16string& text, COLORREF colour, bool bold);

    CRichEditCtrl* m_richEdit = nullptr;
    tagMessageColours m_colours;
};
