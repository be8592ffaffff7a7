// Gives the dialog templates the standard controls: each class name a
// template may use ("Button", "Edit", "SysTreeView32", ...) is made as the
// matching control of this library, so a dialog's items behave as the
// real controls they name.
#pragma once

// Registers every standard control class with the dialogs' control
// registry. Calling it again changes nothing.
void RegisterStandardControls();
