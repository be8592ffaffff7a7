// CSkinEdit: an edit in the skin's look: the skin's edit text and background
// colours, which it answers itself whatever its parent answers, and a
// one-pixel frame in the skin's edit frame colour.
//
// What the programs call: binding to a template edit (password and
// digits-only edits too), LimitText and the rest of CEdit.
#pragma once

#include "CEdit.h"

class CSkinEdit : public CEdit {
protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ApplyFrame();
};
