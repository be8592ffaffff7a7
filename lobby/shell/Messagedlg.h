// CMessagedlg: the lobby's skinned modal message box. One text on the skin's
// picture with an OK button, a cancel button and a small close button; it
// counts down from 8, one step a second, and closes itself as cancelled on
// the tick after 0 when nobody answers. DoModal gives 1 for OK or the close
// button and 2 for cancel (Escape included) or the count-down running out,
// so callers read 1 as yes and anything else as no.
//
// ShowMessageBox is the one-call form most of the lobby uses; the room keeps
// an instance of its own and runs it again for each notice.
#pragma once

#include "CDialog.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CString.h"
#include "Geometry.h"

// The box's dialog template and its controls.
constexpr UINT kMessageBoxTemplate = 8106;
constexpr UINT kMessageBoxOkId = IDOK;
constexpr UINT kMessageBoxCancelId = IDCANCEL;
constexpr UINT kMessageBoxCloseId = 1099;
// The one-second count-down timer.
constexpr UINT_PTR kMessageBoxTimerId = 1;
constexpr UINT kMessageBoxTimerPeriod = 1000;
constexpr int kMessageBoxCountDownStart = 8;
// The box's size, and the longest part of the message that is drawn.
constexpr int kMessageBoxWidth = 420;
constexpr int kMessageBoxHeight = 130;
constexpr int kMessageBoxTextLimit = 511;

// Adds template 8106 (and the standard controls it is made of) to the
// program's templates; called by the constructor,
// harmless when it is there already.
void RegisterMessageBoxTemplate();

class CMessagedlg : public CDialog {
public:
    // Binds template 8106 to `parent` (none for a box of its own) and loads
    // the background picture; the window is made by DoModal.
    explicit CMessagedlg(CWnd* parent = nullptr);
    ~CMessagedlg() override;

    // Stores the title and the message; a shown box takes the new title at once.
    void SetMessageText(LPCTSTR caption, LPCTSTR text);

    const CString& GetCaption() const { return m_caption; }
    const CString& GetText() const { return m_text; }
    // The seconds the count-down shows now.
    int GetSecondsLeft() const { return m_secondsLeft; }
    // The count-down line as painted: the client text STR180 with the seconds
    // left, or the built-in "剩余 %d 秒" when the stored text does not take
    // exactly one number.
    CString GetCountDownText() const;
    // Where the count-down line is painted, in client coordinates.
    CRect GetCountDownRect() const;
    // Where the message is painted, in client coordinates.
    CRect GetTextRect() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    const MessageMap* GetMessageMap() const override;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    void OnCloseButton();
    // Stops the count-down and ends the modal run with `result`.
    void Finish(int result);

    CString m_caption;
    CString m_text;
    CSkinButton m_ok;
    CSkinButton m_cancel;
    CSkinButton m_close;
    CSkinImage m_background;
    int m_secondsLeft = kMessageBoxCountDownStart;
    UINT_PTR m_timerId = 0;
};

// Shows `text` under `caption` in a box of its own and returns how it was
// answered (1 OK, 2 not); the box is gone when this returns.
int ShowMessageBox(LPCTSTR text, LPCTSTR caption);
