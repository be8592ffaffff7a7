// CKindSetDlg: the sound settings of the small-nine and car-emblem clients.
// It is the shared CGameSetDlg with the game-sound box's caption read from
// the game's own text section, and that box and the close button drawn on
// a white ground with a transparent text background.
#pragma once

#include "GameSetDlg.h"

class CKindSetDlg : public CGameSetDlg {
public:
    CKindSetDlg(CWnd* parent, const WCHAR* skinKey, int kindId, UINT gameSoundBoxId);
    ~CKindSetDlg() override;

    BOOL OnInitDialog() override;

protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind) override;

private:
    int m_kindId;
    UINT m_gameSoundBoxId;
    // One brush for every control it colours, made once.
    CBrush m_whiteBrush;
};
