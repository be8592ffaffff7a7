// The base of the control classes (CButton, CEdit, ...): a CWnd whose
// default processing is the control's own window procedure (ControlCore).
// The wrappers keep no state of their own; what a control holds lives in its
// core, so any wrapper of the right class may take the window over.
#pragma once

#include <memory>

#include "CWnd.h"
#include "ControlCore.h"
#include "ControlMessages.h"

class CControlWnd : public CWnd {
public:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    ControlCore* Core() const { return ControlCore::Of(m_hWnd); }
    // The Qt widget filling the control, where it has one.
    QWidget* Widget() const;

protected:
    // Makes the core of this control class for the window being created.
    virtual ControlCore* MakeCore() = 0;
    // Creates a child control window of `className` with this class's core.
    BOOL CreateControl(LPCTSTR className, LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    template <class Core>
    Core* CoreAs() const { return ControlCore::As<Core>(m_hWnd); }
};

// A control made by a factory for a dialog: it belongs to its window and
// goes when the window goes.
template <class Control>
class OwnedByWindow : public Control {
protected:
    void PostNcDestroy() override { delete this; }
};
