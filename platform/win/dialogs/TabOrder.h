// The order Tab takes the focus in, shared by the dialog manager and by a
// window without one that moves the focus among its controls itself (the
// lobby's frame): the controls in creation order, the step from one tab
// stop to the next, and the focus given as Tab gives it.
#pragma once

#include <vector>

class CWnd;

// The visible, enabled tab stops among the window's children and, inside
// every visible, enabled child, among theirs, in creation order.
std::vector<CWnd*> TabStopsWithin(const CWnd& window);

// The next tab stop after `from` in `inOrder` (the previous one with
// `previous`), going round; controls that are no tab stop now are passed
// over. With `from` not in the list, the first (last) stop. None when the
// list holds no tab stop.
CWnd* NextTabStop(const std::vector<CWnd*>& inOrder, const CWnd* from, bool previous);

// The focus given to a control as Tab gives it: an edit has its whole text
// selected.
void FocusAsTabDoes(CWnd& control);
