// CShortMessage: one private conversation of the room, a skinned dialog
// (template 104) with the exchanged messages above (1014, written through
// its own message proxy), the input below (1017, multi-line, at most 512
// characters), and the send (1009), emoticon (1053) and close (1034)
// buttons. Send, Ctrl+Enter and the dialog's OK send the input through the
// room's session as the window's reply-as id; what the session refuses is
// reported in the window as a system line. Closing destroys only the
// window: the object stays in the room's pool and keeps its history until
// its partner changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CSkinButton.h"
#include "CSkinDialogEx.h"
#include "CEdit.h"
#include "CRichEditCtrl.h"
#include "Expression.h"
#include "MessageProxy.h"
#include "WinTypes.h"

class RoomSession;

constexpr UINT IDD_SHORT_MESSAGE = 104;
constexpr UINT IDC_WHISPER_VIEW = 1014;
constexpr UINT IDC_WHISPER_INPUT = 1017;
constexpr UINT IDC_WHISPER_SEND = 1009;
constexpr UINT IDC_WHISPER_EXPRESSION = 1053;
constexpr UINT IDC_WHISPER_CLOSE = 1034;
constexpr int kWhisperInputLimit = 512;

class CShortMessage final : public CSkinDialogEx {
public:
    // `closed` is told when the player closes the window.
    CShortMessage(CWnd* room, RoomSession& session, std::u16string serverName, std::function<void()> closed);
    ~CShortMessage() override;

    // Sets the partner and the id written as the sender; a new partner
    // empties the view and the input.
    void SetTargetUser(DWORD partnerId, const std::u16string& nickname, DWORD replyAsId, bool cleared);
    // Makes the window when it has none, and shows it.
    bool ShowConversation();
    void AddMessage(const std::u16string& sender, const std::u16string& text, COLORREF colour, bool own,
                    bool relayed);
    void SendWhisper();

    DWORD PartnerId() const { return m_partnerId; }
    DWORD ReplyAsId() const { return m_replyAsId; }
    // The view's text, for whoever reads the conversation back.
    CString ViewText() const;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void updateTitle();
    void showSystemLine(const std::u16string& text);
    void showExpressions();
    void takeExpression(int index);
    void closeConversation();

    CWnd* m_room;
    RoomSession& m_session;
    std::u16string m_serverName;
    std::function<void()> m_closed;
    DWORD m_partnerId = 0;
    DWORD m_replyAsId = 0;
    std::u16string m_nickname;
    CRichEditCtrl m_view;
    CEdit m_input;
    CMessageProxy m_proxy;
    bool m_hasProxy = false;
    CExpression m_expression;
    CSkinButton m_expressionButton;
    // Everything written into the view, so that a window made again for the
    // same partner shows the history.
    struct Written {
        enum Kind { Coloured, Message, System } kind;
        std::u16string text;
        COLORREF colour;
    };
    void write(Written::Kind kind, const std::u16string& text, COLORREF colour);
    std::vector<Written> m_history;
};
