// CGameBankDlg: the in-game bank. A modeless dialog (template 216) that the
// game dialog creates hidden and owns. The player picks deposit or
// withdraw, types an amount (and, to withdraw, the bank password); the
// dialog checks it against the balances it shows and hands it to its
// parent as WM_GAME_BANK_ORDER with a tagBankInput, then waits for the
// result (or 8 seconds) before it takes another request. The message
// carries the order's address, which the parent hands back to TakeOrder
// rather than read through: any program of the session can post that
// message with a number of its choosing.
#pragma once

#include <cstdint>
#include <optional>

#include "BankRecords.h"
#include "CDialog.h"
#include "CEdit.h"
#include "CSkinImage.h"
#include "DialogButtons.h"

// The amount edit. While the player types in it, it is the layer's real
// text field with the digits as typed; without the keyboard it shows its
// amount as money text (grouped by four digits) on white, drawn by the
// edit itself, so the player reads the amount the way the balances read.
class CBankCEdit : public CEdit {
public:
    // How the money text is drawn: Arial of `fontHeight`, `textColour`, on
    // a transparent background unless `opaqueBackground` is given.
    struct Look {
        int fontHeight = 14;
        COLORREF textColour = RGB(0, 0, 0);
        std::optional<COLORREF> opaqueBackground;
    };
    Look m_look;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSetFocus(CWnd* oldWindow) override;
    void OnKillFocus(CWnd* newWindow) override;

private:
    // The money text of the edit's first line.
    CString AmountText() const;
    // The white ground and the money text, over the client area of
    // `width` x `height`.
    void DrawAmount(CDC& dc, int width, int height) const;
    // The text field shows only while the edit has the keyboard.
    void ShowTextField(bool show);
};

class CGameBankDlg : public CDialog {
public:
    // The texts come from the game texts of `kindId`, the pictures from the
    // skin folder of `skinKey`.
    explicit CGameBankDlg(CWnd* parent = nullptr, int kindId = 20025, const WCHAR* skinKey = u"torvane10");
    ~CGameBankDlg() override;

    // Creates the hidden modeless window.
    BOOL Create(CWnd* parent);

    void ShowBank(CWnd* owner, bool show);
    void SetAmounts(std::int64_t bank, std::int64_t cash, bool setBank);
    void OnBankResult(const BankReply& reply);
    void OnConfirm();
    // The order that the WM_GAME_BANK_ORDER being handled carries: its
    // address names an order only while this dialog sends it, and only
    // once. Any other value (a number posted from elsewhere, 0, the same
    // address again) gives null; the value is compared, never read through.
    const tagBankInput* TakeOrder(WPARAM address);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

    BYTE m_withdraw = 1;
    BYTE m_allowRequest = 1;
    std::int64_t m_bankAmount = 0;
    std::int64_t m_cashAmount = 0;
    // The message the request goes to the parent with.
    UINT m_orderMessage = 0x0400 + 206;
    // Set before Create by the clients whose radios empty the amount
    // instead of filling in a balance, and whose dialog has no close button.
    bool m_radioEmptiesAmount = false;
    bool m_withoutCloseButton = false;
    // The last text shown in a message box, for tests.
    CString m_lastNotice;

    CSkinImage m_ImageBack;
    DialogButtons m_buttons;
    CBankCEdit m_amountEdit;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;
    LRESULT OnNcHitTest(CPoint screenPoint) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;

private:
    void OnDepositRadio();
    void OnWithdrawRadio();
    // A plain box with an OK button; without a caption the platform's
    // error caption is shown.
    void Notify(const CString& text, LPCTSTR caption = nullptr);
    void SetAmountText(std::int64_t amount);

    int m_kindId;
    CString m_skinFolder;
    // The order while the parent handles it.
    tagBankInput m_order{};
    bool m_orderPending = false;
    COLORREF m_groundColour = RGB(255, 255, 255);
    CBrush m_groundBrush;
};
