// CTableFrame: the grid of the room's tables, a child window of the room
// (id 100). It draws every table of the room's TableStates into equal cells
// from the room's table resource (the game's table pictures, or the lobby's,
// with its players on their chairs: level pictures, photos or faces as the
// table face asks, medals, names and ready marks, the lock and the table
// number) and turns the mouse into the room's notices: a left or right
// click on a chair (a click that starts on one chair and ends on another
// notifies nothing; one on a table outside its chairs gives kNoChair)
// and a double click on a table. The wheel, Space, Page Up and Down, Home,
// End and the arrow keys scroll it.
#pragma once

#include <functional>

#include "CScrollBar.h"
#include "CWnd.h"
#include "WinTypes.h"

#include "TableResource.h"
#include "UserData.h"

class IUserItem;
class TableStates;
struct tagTableState;
struct tagUserData;

class CTableFrame final : public CWnd {
public:
    explicit CTableFrame(TableStates& tables) : m_tables(tables) {}

    // Makes the window, once.
    BOOL CreateGrid(CWnd* parent, UINT id);
    // The look of the room's tables; false when the layout fails.
    // `startOnRequest`: the start button is shown at the player's chair.
    bool InitResource(const TableResourcePaths& paths, bool startOnRequest);
    CTableResource& Resource() { return m_resource; }

    void SetShowUsers(bool show);
    void RedrawTable(WORD table);
    bool ScrollToTable(WORD table);
    // The outline that closes in on a chair or a table to show it to the
    // player; it takes about a third of a second.
    bool BlinkChair(WORD table, WORD chair);
    bool BlinkTable(WORD table);

    // The start button at a chair (its mark kept in the table's state), or
    // with no button off the grid; the button is shown while its table is
    // the pending one and the mark is the pending chair.
    void SetStartButton(CWnd* button, WORD table, WORD chair);
    // The seat the room asked for.
    void SetPendingSeat(WORD table, WORD chair);

    // The table and chair under a client point; kNoTable and kNoChair where
    // there is none.
    void HitTest(CPoint point, WORD& table, WORD& chair) const;
    // The centre of a chair's place (where the table's picture has it, even
    // in a room whose chairs a click does not find), and a point of a
    // table's felt beside its chairs, in client coordinates.
    CPoint ChairCentre(WORD table, WORD chair) const;
    CPoint TableCentre(WORD table) const;
    // The chair's place within its cell, at a table of `chairCount` chairs.
    CRect ChairRect(WORD chair, WORD chairCount) const;
    int ScrollPosition() const { return m_scroll; }
    int MaxScroll() const;
    WORD HotChair() const { return m_hotChair; }

    // The room's notices (its table-frame sink).
    std::function<void(WORD table, WORD chair)> onLeftClick;
    std::function<void(WORD table, WORD chair)> onRightClick;
    std::function<void(WORD table)> onDoubleClick;
    // Draws a user's built-in face (the support library's large faces).
    std::function<void(CDC* dc, int x, int y, WORD face)> paintLargeFace;

    // The scroll bar's width at the grid's right edge.
    static constexpr int kScrollBarWidth = 16;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override { return TRUE; }
    void OnSize(UINT type, int width, int height) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCaptureChanged(CWnd* newCapture) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void drawTable(CDC& dc, WORD table, const CRect& cell);
    void drawDrawnTable(CDC& dc, const tagTableState& state, const CRect& cell);
    void drawUser(CDC& dc, const tagTableState& state, WORD chair, const tagUserData& user, const CRect& cell);
    void placeStartButton(WORD table, const CRect& cell);
    CRect cellRect(WORD table) const;
    // The chairs a click can find at any table: the room's chair count, at
    // most 8, also in a room of a single table (whose table has one chair of
    // its own); none in a room of 100 chairs or more.
    WORD clickableChairs() const;
    // A chair's click area within its cell; empty for a chair a click
    // cannot find.
    CRect chairArea(WORD chair) const;
    int cellWidth() const { return m_resource.CellWidth(); }
    int cellHeight() const { return m_resource.CellHeight(); }
    int viewWidth() const;
    int columns() const;
    int visibleRows() const;
    int totalHeight() const;
    int originX() const;
    void scrollTo(int position);
    void updateScrollBar();
    void setHot(WORD table, WORD chair);
    // A press of either button (`down` its flag): the seat under the point
    // becomes the hot one; false while a button is already down.
    bool pressButton(bool& down, CPoint point);
    // Its release: true when it is let go on the seat it was pressed on,
    // which `table` and `chair` then hold.
    bool releaseButton(bool& down, bool otherDown, CPoint point, WORD& table, WORD& chair);
    bool blink(CRect area);

    TableStates& m_tables;
    mutable CTableResource m_resource;
    CScrollBar m_scrollBar;
    CWnd* m_startButton = nullptr;
    bool m_startOnRequest = false;
    bool m_showUsers = false;
    int m_width = 0;
    int m_height = 0;
    int m_scroll = 0;
    WORD m_hotTable = kNoTable;
    WORD m_hotChair = kNoChair;
    bool m_leftDown = false;
    bool m_rightDown = false;
    WORD m_pendingTable = kNoTable;
    WORD m_pendingChair = kNoChair;
    // The outline of a blink in progress, in client coordinates.
    CRect m_blink;
    bool m_blinking = false;
};
