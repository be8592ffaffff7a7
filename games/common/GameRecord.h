// CGameRecord: the history of past games, a skinned dialog on template 177
// with a nine-column list. The bull-hand view keeps one hidden.
#pragma once

#include "CSkinDialogEx.h"
#include "CSkinListCtrl.h"

class CGameRecord : public CSkinDialogEx {
public:
    explicit CGameRecord(CWnd* parent = nullptr);
    ~CGameRecord() override;

    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override {}
    void OnCancel() override {}

    CSkinListCtrl m_RecordList;

protected:
    void OnSize(UINT type, int width, int height) override;
};
