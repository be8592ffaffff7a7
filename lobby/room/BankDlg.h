// CBankDlg: the lobby bank, a shaped pop-up of five pages (transfer,
// password change, deposit, withdraw, transfer records) chosen by a column
// of tab buttons. It never talks to a server: OK checks the current page's
// input (BankInputCheck), leaves the checked values in its public fields
// and sends WM_BANK_REQUEST to its owner, the main frame, which has the
// open room read them and send the request. The room made it and gives it
// the balances and the record rows.
//
// CPageDlg: one page, a child dialog of its own template. Its OK, cancel
// and whole-amount commands are the bank dialog's.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "CDialog.h"
#include "CListCtrl.h"
#include "CSkinButton.h"
#include "CSkinImage.h"
#include "CString.h"
#include "EditBoxFrame.h"
#include "Geometry.h"
#include "WindowMessages.h"

#include "BankInputCheck.h"

constexpr UINT WM_BANK_REQUEST = WM_USER + 2101;
constexpr UINT kBankDialogTemplate = 323;
constexpr UINT kBankFirstTabId = 3048;
constexpr UINT_PTR kBankRefreshTimer = 1;
constexpr UINT kBankRefreshPeriod = 200;
// The page templates by page number.
constexpr UINT kBankPageTemplates[kBankPageCount] = {332, 335, 333, 334, 337};

class CBankDlg;

class CPageDlg final : public CDialog {
public:
    CPageDlg(UINT templateId, CBankDlg& bank);

    virtual BOOL CreatePage(CWnd* parent);
    CListCtrl& RecordList() { return m_records; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    UINT m_templateId;
    CBankDlg& m_bank;
    CSkinImage m_background;
    CPngButton m_ok;
    CPngButton m_cancel;
    CListCtrl m_records;
    std::vector<std::unique_ptr<EditBoxFrame>> m_editFrames;
};

class CBankDlg final : public CDialog {
public:
    CBankDlg();
    ~CBankDlg() override;

    // Makes the hidden window (template 323) under `parent`; its owner, who
    // gets WM_BANK_REQUEST, is the parent's top-level window.
    BOOL CreateBank(CWnd* parent);

    // The amount in hand and in the bank, shown on the current page.
    void SetBankInfo(LONGLONG inHand, LONGLONG inBank);
    // The transfer page's receiver and amount as they were before its
    // check emptied them: a transfer the player did not confirm is still
    // there to send or to change.
    void RestoreTransfer(DWORD receiverId, LONGLONG amount);
    // One row of the records page, in column order.
    void InsertRecordItem(LPCTSTR giver, LPCTSTR receiver, LPCTSTR amount, LPCTSTR time);
    // The text of a page's control without its "," signs, read as a signed
    // 64-bit number.
    LONGLONG GetDlgItemInt64(BankPage page, UINT controlId) const;

    BankPage CurrentPage() const { return static_cast<BankPage>(m_nCurrentPage); }
    CPageDlg& Page(BankPage page) { return *m_pPages[size_t(page)]; }
    // The tab buttons' work: shows a page (the records page asks for them).
    void SelectPage(BankPage page);

    // What the room reads while it handles WM_BANK_REQUEST.
    LONGLONG m_lAmount = 0;
    DWORD m_dwReceiverID = 0;
    CString m_strBankPassword;
    CString m_strNewPassword;
    int m_nOperation = 0;

    // Commands of the pages.
    void OnPageOk();
    void OnPageCancel();
    void OnWholeAmount();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override { OnPageOk(); }
    void OnCancel() override { OnPageCancel(); }
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    void showBalances(CPageDlg& page);
    void sendRequest();
    CString pageText(BankPage page, UINT controlId) const;

    std::array<CSkinButton, kBankPageCount> m_tabs;
    CPngButton m_close;
    std::array<std::unique_ptr<CPageDlg>, kBankPageCount> m_pPages;
    CRect m_rcPage;
    int m_nCurrentPage = int(BankPage::Withdraw);
    CSkinImage m_background;
    LONGLONG m_lInHand = 0;
    LONGLONG m_lBank = 0;
    CWnd* m_owner = nullptr;
};
