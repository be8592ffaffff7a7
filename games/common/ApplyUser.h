// CApplyUser: the banker applicant list. A hidden child dialog (template
// 177) of the table view whose rows the game dialog keeps current; the view
// draws five rows of it at a time into its own picture (DrawList) and pages
// with ScrollUp and ScrollDown.
#pragma once

#include "ApplicantList.h"
#include "CDC.h"
#include "CDialog.h"
#include "CListCtrl.h"

class CApplyUser : public CDialog {
public:
    // `visibleRows` is how many rows the view shows at a time (the paging
    // limit of ScrollDown).
    explicit CApplyUser(CWnd* parent = nullptr, int kindId = 20025, int visibleRows = 5);
    ~CApplyUser() override;

    // Creates the hidden child window.
    BOOL Create(CWnd* parent);

    void AddApplicant(const tagApplicantRow& row);
    void RemoveApplicant(const CString& name);
    void UpdateApplicant(const tagApplicantRow& row);
    void ClearApplicants();
    int GetApplicantCount() const { return m_rows.Count(); }
    bool ScrollUp() { return m_rows.ScrollUp(); }
    bool ScrollDown() { return m_rows.ScrollDown(); }
    int GetFirstRow() const { return m_rows.FirstRow(); }
    const ApplicantList& Rows() const { return m_rows; }
    // Draws the visible rows at (x, y), 19 pixels apart, in the caller's
    // font and background mode; a marked row in red.
    void DrawList(CDC* dc, int x, int y) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    // Enter and Escape never close it.
    void OnOK() override {}
    void OnCancel() override {}

    CListCtrl m_ApplyList;
    CString m_moneyTitle = u"余额";

protected:
    void OnSize(UINT type, int width, int height) override;

private:
    void MirrorRows();

    ApplicantList m_rows;
    int m_kindId;
};
