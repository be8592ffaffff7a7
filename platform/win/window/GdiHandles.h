// The drawing handles: a device context and the drawing objects selected
// into it. Each is a distinct pointer type; the objects behind them are the
// layer's own (GdiObjects.h, DeviceContext.h).
#pragma once

#include <cstdint>

#include "WinTypes.h"

using ULONG_PTR = std::uintptr_t;

struct HDC__;
using HDC = HDC__*;

struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
struct HPEN__;
using HPEN = HPEN__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HFONT__;
using HFONT = HFONT__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HICON__;
using HICON = HICON__*;
