// Skinned scroll bars: a window given a bar bitmap with SkinSB_Init shows
// its own scroll bars drawn from that bitmap (16 x 16 cells; the columns are
// the button states normal, hot, pressed and disabled; the rows are the up,
// down, left and right arrows, the vertical and horizontal thumbs, the
// vertical and horizontal tracks and the size box). The eight SkinSB_* calls
// take the arguments and give the results of the layer's eight scroll-bar
// calls (ScrollFunctions.h) and act on the skinned bars of such a window;
// the lobby routes the layer's calls here for windows where SkinSB_IsValid
// holds. They never go back through the routed calls, so the routing cannot
// loop. A window without a skinned bar is left to the standard calls.
// User-interface thread only.
#pragma once

#include "GdiHandles.h"
#include "ScrollFunctions.h"

// Gives the window skinned scroll bars drawn from `bitmap` (the caller keeps
// the bitmap; its pixels are copied, magenta becoming transparent). The
// window is a control that scrolls (a tree, a list, a rich edit): FALSE,
// changing nothing, for any other window or a bitmap too small to hold the
// 4 x 9 cells. A second call changes the picture.
BOOL SkinSB_Init(HWND window, HBITMAP bitmap);
BOOL SkinSB_IsValid(HWND window);

int SkinSB_SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
BOOL SkinSB_GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
int SkinSB_SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int SkinSB_GetScrollPos(HWND window, int bar);
BOOL SkinSB_SetScrollRange(HWND window, int bar, int least, int greatest, BOOL redraw);
BOOL SkinSB_GetScrollRange(HWND window, int bar, int* least, int* greatest);
BOOL SkinSB_ShowScrollBar(HWND window, int bar, BOOL show);
BOOL SkinSB_EnableScrollBar(HWND window, UINT bar, UINT arrows);
