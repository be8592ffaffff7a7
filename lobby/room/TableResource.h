// CTableResource: how the tables of one room look. The pictures of the
// game's own folder (Images/<key>/Table.png, TablePlaying.png, Locker.bmp,
// UserReady.bmp), or the lobby's (the VIP tables of a two-chair room when
// the lobby's TableConfig.ini says so, then the skin's Room/table<n>.PNG and
// Room/table4.PNG), with the lobby's own lock and ready pictures where the
// game has none; the layout of the game's TableConfig.ini; and the level,
// medal and photo pictures that players are drawn with, read from the
// program folder on first use and kept.
#pragma once

#include <map>
#include <memory>

#include "CPngImage.h"
#include "CSkinImage.h"
#include "CString.h"
#include "WinTypes.h"

#include "TableLayout.h"

struct TableResourcePaths {
    // The program folder and the skin folder, each ending with "/".
    CString programFolder;
    CString skinFolder;
    // The game's resource key (TableResourceKey of its client program).
    CString key;
    WORD chairCount = 0;
    // Whether the client program is there: without it only the layout is
    // read and the cells show texts and frames.
    bool clientPresent = true;
};

class CTableResource {
public:
    // Reads the layout and, with the client present, the pictures. False
    // when the layout fails (its version is not 1); missing pictures only
    // leave their slots empty.
    bool Load(const TableResourcePaths& paths);
    void Clear();

    const TableLayout& Layout() const { return m_layout; }
    WORD TableFace() const { return m_layout.tableFace; }
    bool IsVip() const { return m_vip; }
    // The cell: the normal table picture's size, or the lobby's drawn table
    // when there is no picture.
    int CellWidth() const;
    int CellHeight() const;
    COLORREF Background() const { return m_background; }

    CPngImage& TableImage() { return m_table; }
    CPngImage& PlayingImage() { return m_playing; }
    CSkinImage& LockImage() { return m_lock; }
    CSkinImage& ReadyImage() { return m_ready; }
    bool HasTablePicture() const { return !m_table.IsNull(); }

    // A picture of the program folder by its relative path, kept once it
    // has loaded; null when it does not load (looked for again next time).
    CSkinImage* ProgramPicture(const CString& relativePath);
    const CString& ProgramFolder() const { return m_programFolder; }

    // The built-in cell of the lobby's own drawn tables.
    static constexpr int kDrawnCellWidth = 184;
    static constexpr int kDrawnCellHeight = 150;

private:
    TableLayout m_layout;
    bool m_vip = false;
    COLORREF m_background = 0x3B2A1A;
    CPngImage m_table;
    CPngImage m_playing;
    CSkinImage m_lock;
    CSkinImage m_ready;
    CString m_programFolder;
    std::map<std::u16string, std::unique_ptr<CSkinImage>> m_pictures;
};
