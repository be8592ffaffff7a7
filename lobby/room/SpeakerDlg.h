// CSpeaker: the loudspeaker dialog. The player writes a line and spends
// loudspeaker items on it: the small loudspeaker (sent as kind 104) shows
// it in the room and at its tables, one item for each started 30
// characters; the big one (123) in every room, one item a line. With
// "自动" checked the dialog stays open and sends the same line again every
// three minutes. Emoticons come from the lobby's picker.
#pragma once

#include "CDialog.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "Expression.h"

#include "ItemRecords.h"

class IGamePropertyData;
class RoomSession;

constexpr UINT kSpeakerTemplate = 312;
constexpr UINT IDC_SPEAKER_TEXT = 1102;
constexpr UINT IDC_SPEAKER_TITLE = 8067;
constexpr UINT IDC_SPEAKER_OWNED = 2035;
constexpr UINT IDC_SPEAKER_NEEDED = 2036;
constexpr UINT IDC_SPEAKER_PRICE = 8068;
constexpr UINT IDC_SPEAKER_AUTO = 2040;
constexpr UINT IDC_SPEAKER_CLOSE = 1105;
constexpr UINT IDC_SPEAKER_EMOTICONS = 1053;
constexpr UINT_PTR kSpeakerRepeatTimer = 1;
constexpr UINT kSpeakerRepeatPeriod = 180000;
constexpr int kSpeakerTextLimit = 90;

class CSpeaker final : public CDialog {
public:
    CSpeaker();
    ~CSpeaker() override;

    BOOL CreateSpeaker(CWnd* parent);
    void SetSendSink(IGamePropertyData* sink) { m_pSendSink = sink; }
    // Prepares the dialog for one loudspeaker kind; the player's entry of
    // it is read from the room's bag when the line is sent, so that the
    // count is the one the server gave last. The text is emptied.
    void InitItem(const RoomSession& room, const ItemKind& kind);

    int ItemCount() const { return m_nItemCount; }
    WORD KindId() const { return m_wKindID; }
    CExpression& Expressions() { return m_Expression; }

    // The send button's work, also the timer's while "自动" is checked.
    void OnBnClickedSend();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    void countItems();
    // The player's bag entry of the loudspeaker sent, or null.
    const BagEntry* parcelEntry() const;
    void showEmoticons();
    void takeEmoticon(int index);
    void hide() { ShowWindow(SW_HIDE); }

    CSkinButton m_send;
    CSkinButton m_close;
    CSkinButton m_cancel;
    CSkinButton m_emoticons;
    CSkinImage m_ImageBack;
    int m_nItemCount = 0;
    IGamePropertyData* m_pSendSink = nullptr;
    DWORD m_dwUserID = 0;
    DWORD m_dwTargetUserID = 0;
    WORD m_wKindID = 0;
    const RoomSession* m_room = nullptr;
    ItemKind m_kindInfo;
    CExpression m_Expression;
    HBRUSH m_blue = nullptr;
    HBRUSH m_title = nullptr;
};
