// CTableFrame: the grid of the room's tables, a child window of the room
// (id 100). It draws every table of the room's TableStates into equal cells
// (the felt, the chairs with their players' names and ready marks, the lock
// and the playing mark, the table number) and turns a click on a chair into
// the room's left-click notice. A click that starts on one chair and ends
// on another notifies nothing; a click on a table outside its chairs
// notifies the table with chair 0xFFFF.
#pragma once

#include <functional>

#include "CPngImage.h"
#include "CWnd.h"
#include "WinTypes.h"

#include "TableLayout.h"

class TableStates;

class CTableFrame final : public CWnd {
public:
    static constexpr int kCellWidth = 184;
    static constexpr int kCellHeight = 150;

    explicit CTableFrame(TableStates& tables) : m_tables(tables) {}

    // Makes the window and loads the table pictures from the skin folder
    // ("Room/table4.PNG", "Room/playing.PNG") and the players' pictures
    // from the program folder ("Images/Room/Logo/boy2.png", "girl2.png");
    // without them the grid draws its tables and players itself.
    BOOL CreateGrid(CWnd* parent, UINT id, const CString& skinFolder, const CString& programFolder);
    // The game's layout: where the lock goes and, where the file gives
    // them, the chairs' rectangles.
    void SetLayout(const TableLayout& layout) { m_layout = layout; }
    void SetShowUsers(bool show);
    void RedrawTable(WORD table);
    void ScrollToTable(WORD table);
    // The chair at which the start mark is shown, 0xFFFF none.
    void SetMarkedSeat(WORD table, WORD chair);

    // The table and chair under a client point; 0xFFFF where there is none.
    void HitTest(CPoint point, WORD& table, WORD& chair) const;
    // The centre of a chair in client coordinates.
    CPoint ChairCentre(WORD table, WORD chair) const;
    // The chair's rectangle within its cell.
    CRect ChairRect(WORD chair, WORD chairCount) const;

    std::function<void(WORD table, WORD chair)> onLeftClick;
    // A right click on a chair, with the cursor's screen point.
    std::function<void(WORD table, WORD chair, CPoint screen)> onRightClick;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override { return TRUE; }
    void OnSize(UINT type, int width, int height) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;

private:
    void drawTable(CDC& dc, WORD table, const CRect& cell);
    CRect cellRect(WORD table) const;
    int columns() const;
    int totalHeight() const;
    void clampScroll();

    TableStates& m_tables;
    TableLayout m_layout;
    CPngImage m_tableImage;
    CPngImage m_playingImage;
    CPngImage m_boyImage;
    CPngImage m_girlImage;
    bool m_showUsers = false;
    int m_width = 0;
    int m_height = 0;
    int m_scroll = 0;
    WORD m_pressedTable = 0xFFFF;
    WORD m_pressedChair = 0xFFFF;
    WORD m_markedTable = 0xFFFF;
    WORD m_markedChair = 0xFFFF;
};
