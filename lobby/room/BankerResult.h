// CBankerResult: the transfer receipt, a pop-up the room fills and shows
// after a transfer went through: the service number, the two users, the
// amount, the server's note and its transfer number. OK hides it.
#pragma once

#include "CDialog.h"
#include "CSkinButton.h"
#include "CSkinImage.h"

constexpr UINT kBankReceiptTemplate = 336;
constexpr UINT IDC_RECEIPT_NUMBER = 2059;
constexpr UINT IDC_RECEIPT_SENDER = 2060;
constexpr UINT IDC_RECEIPT_RECEIVER = 2061;
constexpr UINT IDC_RECEIPT_AMOUNT = 2062;
constexpr UINT IDC_RECEIPT_NOTE = 2063;
constexpr UINT IDC_RECEIPT_TRANSFER_NUMBER = 2064;

class CBankerResult final : public CDialog {
public:
    CBankerResult();
    ~CBankerResult() override;

    // Makes the hidden window under `parent`.
    BOOL CreateReceipt(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override { ShowWindow(SW_HIDE); }
    void OnCancel() override { ShowWindow(SW_HIDE); }
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    CPngButton m_ok;
    CSkinImage m_background;
};
