// Drawing objects: pens, brushes, fonts and bitmaps, behind the handle types
// of GdiHandles.h, and the class library's wrappers CGdiObject, CPen,
// CBrush, CFont and CBitmap. A bitmap keeps its pixels in a shared image, so
// a device context that has it selected keeps drawing into valid memory
// even when the bitmap object is deleted first; every handle passed in is
// checked against the live objects, so a stale handle is refused instead of
// being used. An object deleted while selected is deselected from every
// context that holds it (the context keeps drawing with its copy of it), so
// no context hands back the handle of a deleted object.
#pragma once

#include <memory>
#include <mutex>

#include <QFont>
#include <QImage>

#include "Geometry.h"
#include "GdiHandles.h"

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr UINT BS_HATCHED = 2;
constexpr UINT BS_PATTERN = 3;

constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Font weights and the values of LOGFONT the code passes.
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FF_DONTCARE = 0;
constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTW = LOGFONT;

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

enum class GdiKind { Pen, Brush, Font, Bitmap };

struct HGDIOBJ__ {
    explicit HGDIOBJ__(GdiKind objectKind) : kind(objectKind) {}
    virtual ~HGDIOBJ__() = default;
    GdiKind kind;
    bool stock = false;
    // Set when the object is first selected into a device context: only
    // such an object, when deleted, is looked for among the contexts, to
    // be deselected from each that still holds it.
    bool everSelected = false;
};

struct HPEN__ : HGDIOBJ__ {
    HPEN__() : HGDIOBJ__(GdiKind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct HBRUSH__ : HGDIOBJ__ {
    HBRUSH__() : HGDIOBJ__(GdiKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int hatch = 0;
    std::shared_ptr<const QImage> pattern;
};

struct HFONT__ : HGDIOBJ__ {
    explicit HFONT__(const LOGFONT& asked) : HGDIOBJ__(GdiKind::Font), logFont(asked) {}
    const LOGFONT logFont;
    // The Qt font drawn for logFont. It is matched on first use, not at
    // creation: matching a cell height or a width measures the installed
    // fonts, and windows make fonts long before (or without ever) drawing
    // text with them.
    const QFont& QtFont() const;

private:
    mutable std::once_flag m_matched;
    mutable QFont m_font;
};

struct HBITMAP__ : HGDIOBJ__ {
    HBITMAP__() : HGDIOBJ__(GdiKind::Bitmap) {}
    std::shared_ptr<QImage> pixels;
    WORD bitsPerPixel = 32;
};

// The object behind a handle when it is a live drawing object, else null.
HGDIOBJ__* LiveGdiObject(HGDIOBJ handle);
template <class Object>
Object* LiveGdiObjectAs(HGDIOBJ handle, GdiKind kind)
{
    HGDIOBJ__* object = LiveGdiObject(handle);
    return object && object->kind == kind ? static_cast<Object*>(object) : nullptr;
}

HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HFONT CreateFontIndirect(const LOGFONT* logFont);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, LPCTSTR faceName);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap of the given size; 32-bit bits are BGRA rows, top row first
// (negative height in the platform's terms), as the code writes them.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap holding a copy of an image (pictures loaded by the layer).
HBITMAP CreateBitmapFromImage(const QImage& image);
// A bitmap holding a loaded picture's pixels exactly as loaded, key colours
// and alpha bytes included: an opaque picture as 32-bit RGB, one with alpha
// byte for byte as the 32-bit pixels the code reads (not premultiplied).
HBITMAP CreateBitmapFromPicture(const QImage& picture);
// The pixels of a bitmap, shared; null for a handle that is not a bitmap.
std::shared_ptr<QImage> BitmapPixels(HBITMAP bitmap);
// Also releases a region handle (RegionHandles.h) passed as a drawing object.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);
// Fills a BITMAP, LOGFONT, LOGPEN or LOGBRUSH; the number of bytes written.
int GetObject(HGDIOBJ object, int size, LPVOID buffer);

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }
    BOOL CreateStockObject(int which);

protected:
    // A wrapper made by FromHandle does not own its handle.
    bool m_owns = true;
    friend CGdiObject* WrapperOf(HGDIOBJ handle, GdiKind kind);
};

// The lasting non-owning wrapper of a live handle of that kind, or null.
CGdiObject* WrapperOf(HGDIOBJ handle, GdiKind kind);

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
    BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN pen);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
    BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
    BOOL CreateHatchBrush(int hatch, COLORREF colour) { return Attach(::CreateHatchBrush(hatch, colour)); }
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH brush);
};

class CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont) { return Attach(::CreateFontIndirect(logFont)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCTSTR faceName)
    {
        return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                   charSet, outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
    }
    // A font of pointSize tenths of a point at 96 dots per inch.
    BOOL CreatePointFont(int pointSize, LPCTSTR faceName, class CDC* dc = nullptr);
    int GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT font);
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    // A bitmap resource of the class library's resource module
    // (ProgramResources.h), by number or by name ("GAME_LOGO").
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCTSTR name);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP bitmap);
};
