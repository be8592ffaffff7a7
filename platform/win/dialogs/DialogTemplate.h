// Dialog templates: a dialog's layout written in code. A template gives the
// dialog's size in dialog units, its font, styles and caption, and its
// controls, each with its class name, id, text, styles and rectangle in
// dialog units. A program registers its templates by id at start; the ids
// are the program's own, so two programs may use the same id for different
// layouts.
//
//   RegisterDialogTemplate(8106, DialogTemplate{
//       .style = WS_POPUP | DS_SETFONT, .width = 280, .height = 87,
//       .faceName = u"宋体", .pointSize = 9,
//       .items = {
//           {u"Button", IDOK, u"确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | 1, 0, {60, 60, 110, 74}},
//           {u"Button", IDCANCEL, u"取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, {170, 60, 220, 74}},
//       }});
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Geometry.h"
#include "WinTypes.h"

struct DialogItemTemplate {
    std::u16string className;   // "Button", "Edit", "Static", "ComboBox", ...
    UINT id = 0;
    std::u16string text;
    DWORD style = 0;            // WS_CHILD is implied
    DWORD exStyle = 0;
    RECT rect{};                // dialog units, in the dialog's client area
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    // Position and size in dialog units: a child dialog's position is in
    // its parent's client area, a pop-up's relative to its owner's client
    // area (or the screen without owner).
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::u16string caption;
    std::u16string faceName = u"MS Shell Dlg";
    int pointSize = 8;
    std::vector<DialogItemTemplate> items;
};

// Adds a template to the program's table. False, leaving the table as it
// was, when the id is already taken: one id names one layout.
bool RegisterDialogTemplate(UINT id, DialogTemplate layout);
// The template registered under `id`, or null.
std::shared_ptr<const DialogTemplate> FindDialogTemplate(UINT id);
