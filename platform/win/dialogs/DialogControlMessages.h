// The messages between a dialog and its controls that the dialog manager
// sends or answers (a control's dialog code, the default button, check
// state, default-button look, edit selection), under names of the dialog
// library's own so that they never meet the controls library's definitions.
#pragma once

#include "WinTypes.h"

namespace DialogControlMessages {

constexpr UINT kGetDialogCode = 0x0087;      // WM_GETDLGCODE
constexpr UINT kWantArrows = 0x0001;         // DLGC_WANTARROWS
constexpr UINT kWantTab = 0x0002;            // DLGC_WANTTAB
constexpr UINT kWantAllKeys = 0x0004;        // DLGC_WANTALLKEYS (also DLGC_WANTMESSAGE)
constexpr UINT kHasSetSelection = 0x0008;    // DLGC_HASSETSEL
constexpr UINT kDefaultPushCode = 0x0010;    // DLGC_DEFPUSHBUTTON
constexpr UINT kOtherPushCode = 0x0020;      // DLGC_UNDEFPUSHBUTTON
constexpr UINT kRadioCode = 0x0040;          // DLGC_RADIOBUTTON
constexpr UINT kWantChars = 0x0080;          // DLGC_WANTCHARS
constexpr UINT kButtonCode = 0x2000;         // DLGC_BUTTON
constexpr UINT kGetDefaultId = 0x0400;       // DM_GETDEFID (WM_USER + 0)
constexpr UINT kSetDefaultId = 0x0401;       // DM_SETDEFID
constexpr WORD kHasDefaultId = 0x534B;       // DC_HASDEFID

constexpr UINT kEditSetSelection = 0x00B1;   // EM_SETSEL
constexpr UINT kButtonGetCheck = 0x00F0;     // BM_GETCHECK
constexpr UINT kButtonSetCheck = 0x00F1;     // BM_SETCHECK
constexpr UINT kButtonSetStyle = 0x00F4;     // BM_SETSTYLE
constexpr DWORD kButtonTypeMask = 0x000F;
constexpr DWORD kPushButton = 0x0000;        // BS_PUSHBUTTON
constexpr DWORD kDefaultPushButton = 0x0001; // BS_DEFPUSHBUTTON
constexpr DWORD kOwnerDrawButton = 0x000B;   // BS_OWNERDRAW

}
