// CRichEditCtrl: a text view and editor with runs of coloured, bold or
// sized text, on a real Qt rich-text editor. Programs write it by placing
// the caret (SetSel), choosing the look of what comes next
// (SetSelectionCharFormat) and inserting (ReplaceSel); they read the look
// back with GetSelectionCharFormat. Character positions count each line
// break as one character. LimitText caps the text (32767 characters until
// set), for the user and for ReplaceSel alike; ES_READONLY or SetReadOnly
// refuse the user's edits. EN_CHANGE reaches the parent only once the
// program asked for it with SetEventMask(ENM_CHANGE).
#pragma once

#include "CControlWnd.h"
#include "GdiObjects.h"

constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;

constexpr DWORD ENM_NONE = 0x00000000;
constexpr DWORD ENM_CHANGE = 0x00000001;

// EM_SETCHARFORMAT's targets.
constexpr UINT SCF_DEFAULT = 0x0000;
constexpr UINT SCF_SELECTION = 0x0001;
constexpr UINT SCF_ALL = 0x0004;

constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_BACKCOLOR = 0x04000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;

constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr DWORD CFE_AUTOBACKCOLOR = CFM_BACKCOLOR;
constexpr DWORD CFE_AUTOCOLOR = CFM_COLOR;


// The look of a run of characters. dwMask says which fields count; on
// reading, it holds the fields that are the same over the whole selection.
// yHeight is in twentieths of a point.
struct CHARFORMAT2 {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    WCHAR szFaceName[LF_FACESIZE];
    WORD wWeight;
    short sSpacing;
    COLORREF crBackColor;
    DWORD lcid;
    DWORD dwReserved;
    short sStyle;
    WORD wKerning;
    BYTE bUnderlineType;
    BYTE bAnimation;
    BYTE bRevAuthor;
    BYTE bReserved1;
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

class CRichEditCtrl : public CControlWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // cpMin -1 drops the selection; cpMax -1 (or past the end) is the end,
    // so (0, -1) selects everything and (-1, -1) puts the caret at the end.
    void SetSel(long start, long end);
    void SetSel(const CHARRANGE& range);
    void GetSel(long& start, long& end) const;
    void GetSel(CHARRANGE& range) const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    BOOL SetSelectionCharFormat(const CHARFORMAT2& format);
    DWORD GetSelectionCharFormat(CHARFORMAT2& format) const;
    BOOL SetDefaultCharFormat(const CHARFORMAT2& format);
    DWORD GetDefaultCharFormat(CHARFORMAT2& format) const;
    void LimitText(long maximum = 0);
    long GetLimitText() const;
    // The length of the window text (line breaks as "\r\n").
    long GetTextLength() const;
    int GetLineCount() const;
    BOOL LineScroll(int lines, int characters = 0);
    int GetFirstVisibleLine() const;
    // The previous background colour.
    COLORREF SetBackgroundColor(BOOL systemColour, COLORREF colour);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    DWORD SetEventMask(DWORD mask);
    DWORD GetEventMask() const;

protected:
    ControlCore* MakeCore() override;
};
