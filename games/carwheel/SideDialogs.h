// The car-emblem client's own forms of the shared side dialogs: its
// templates for the bank and sound settings dialogs, the bank dialog with
// the skin's colours, and the banker applicant list (two columns, exact
// nickname matches, three rows drawn on the table).
#pragma once

#include <cstdint>

#include "ApplicantQueue.h"
#include "GdiObjects.h"
#include "CDialog.h"
#include "CListCtrl.h"
#include "GameBankDlg.h"
#include "TableLayout.h"

namespace carwheel {

constexpr UINT IDD_CARWHEEL_APPLICANTS = 177;
constexpr UINT IDC_CARWHEEL_APPLICANT_LIST = 1001;

// Registers this client's layouts of the bank (216), settings (217) and
// applicant list (177) dialogs; called before any of them is made, so the
// shared dialogs find these instead of their own.
void RegisterCarwheelTemplates();

// Reads a key of the skin's "GameSet.ini" section "GameSet"; nothing when
// the key is missing or not a number.
SettingLookup SkinSettings();

class CCarwheelBankDlg : public CGameBankDlg {
public:
    explicit CCarwheelBankDlg(CWnd* parent);

    BOOL OnInitDialog() override;

    const BankColours& Colours() const { return m_colours; }

protected:
    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    BankColours m_colours{};
    // The control colour is the background picture's pixel (100, 100)
    // unless the skin names one; it is read when the picture is first drawn.
    bool m_controlFromPicture = false;
    CBrush m_controlBrush;
};

class CApplicantListDlg : public CDialog {
public:
    CApplicantListDlg();
    ~CApplicantListDlg() override;

    BOOL Create(CWnd* parent);

    void AddApplicant(const std::u16string& nickname, std::int64_t amount);
    void RemoveApplicant(const std::u16string& nickname);
    void UpdateApplicant(const std::u16string& nickname, std::int64_t amount);
    void ClearApplicants();
    bool ScrollUp() { return m_queue.ScrollUp(); }
    bool ScrollDown() { return m_queue.ScrollDown(); }
    const ApplicantQueue& Queue() const { return m_queue; }

    // The visible rows at (x, y), 13 pixels high: the nickname centred in
    // the first 95 pixels, the amount in the next 95.
    void DrawList(CDC* dc, int x, int y) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override {}
    void OnCancel() override {}

    CListCtrl m_list;

protected:
    void OnSize(UINT type, int width, int height) override;

private:
    void MirrorRows();

    ApplicantQueue m_queue;
};

} // namespace carwheel
