// Pictures, icons and cursors from program resources and picture files.
// Resources come from the ".jvres" section of a module's file
// (ResourceFile.h): the program's own file for a null instance or the
// program's instance handle, for a library loaded with LoadLibrary the
// library's file, and for a file opened with LoadLibraryEx as a data file
// (DynamicLibrary.h) that file. While AfxSetResourceHandle names such a
// module, the class library's resource calls (CBitmap::LoadBitmap...) read
// from it. Bitmaps keep the picture's pixels as loaded, key colours
// included, as 32-bit pixels. Icons and cursors loaded from resources are
// shared: they live as long as the program, and DestroyIcon and
// DestroyCursor leave them alone.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "Cursors.h"
#include "GdiObjects.h"
#include "ResourceContainer.h"

struct HICON__ {
    QIcon icon;
    // The icon's first picture, as drawn and as a window icon.
    QPixmap pixmap;
};

// A resource named by a number: the number in the low 16 bits of the
// name pointer.
inline LPCTSTR MAKEINTRESOURCE(WORD id)
{
    return reinterpret_cast<LPCTSTR>(std::uintptr_t(id));
}
inline bool IS_INTRESOURCE(LPCTSTR name)
{
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

// The program's own module, and the module the class library loads its
// resources from (the program's until another is set).
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);

// The bytes of a resource of a module, or nothing when the module or the
// resource is not there.
std::optional<std::vector<BYTE>> ResourceBytes(HINSTANCE instance, ResourceType type, LPCTSTR name);
// A bitmap resource as a picture (BMP, PNG or JPG bytes); null when missing
// or not a picture.
QImage LoadResourcePicture(HINSTANCE instance, LPCTSTR name);

// IMAGE_BITMAP from a resource of `instance`, or with LR_LOADFROMFILE from
// the picture file `name` (instance ignored). IMAGE_ICON and IMAGE_CURSOR
// from resources give the shared icon or cursor (a file is refused). The
// size arguments take no part: pictures load at their own size.
HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int width, int height, UINT flags);
HBITMAP LoadBitmap(HINSTANCE instance, LPCTSTR name);
HICON LoadIcon(HINSTANCE instance, LPCTSTR name);
// A cursor resource of `instance` (LoadCursor with a null instance gives
// the standard cursors, Cursors.h).
HCURSOR LoadResourceCursor(HINSTANCE instance, LPCTSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
