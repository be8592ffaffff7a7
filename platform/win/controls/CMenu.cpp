/*
 * Menus live here as plain records in a table keyed by handle, and become Qt menus only while one
 * is shown. The free functions look a handle up and edit its record, refusing handles the table
 * does not hold; the CMenu methods forward to them and tie a handle to its object. To show a menu,
 * TrackPopupMenu notes the owner window, Build turns the records into a QMenu tree, and the picked
 * command is written to a local that is then returned or sent as WM_COMMAND. Owner-drawn items are
 * measured during Build and drawn on paint through that noted owner, so it must be set first.
 */
#include "CMenu.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidgetAction>

#include "CDC.h"
#include "GdiObjects.h"
#include "ResourceFile.h"
#include "SystemColours.h"
#include "WindowLayer.h"
#include "WindowState.h"
#include "WindowWidget.h"

namespace {

// The flags decide how the rest is read: `text` is filled for plain items only, `data` for
// owner-drawn ones only.
struct MenuItem {
    UINT flags = 0;
    UINT_PTR id = 0;      // the command id; the sub-menu's handle with MF_POPUP
    std::u16string text;
    ULONG_PTR data = 0;   // an owner-drawn item's data word
};

struct MenuRecord {
    std::vector<MenuItem> items;
};

// A record pointer taken from this table stays good while other menus come and go, but not past
// the destruction of its own menu.
std::unordered_map<HMENU, std::unique_ptr<MenuRecord>>& Menus()
{
    static std::unordered_map<HMENU, std::unique_ptr<MenuRecord>> menus;
    return menus;
}

// Null for a handle never issued or already destroyed; the functions below use this as their test
// of a handle.
MenuRecord* RecordOf(HMENU menu)
{
    auto found = Menus().find(menu);
    return found == Menus().end() ? nullptr : found->second.get();
}

// The width of a check mark (15 at 96 dots per inch) less one.
constexpr int kCheckMarkRoom = 14;

// The CMenu objects that hold a handle, so that owner-drawn items reach
// their menu's MeasureItem and DrawItem.
std::unordered_map<HMENU, CMenu*>& MenuObjects()
{
    static std::unordered_map<HMENU, CMenu*> objects;
    return objects;
}

// The owner of the menu TrackPopupMenu shows; null when none is open.
HWND& TrackingOwner()
{
    static HWND owner = nullptr;
    return owner;
}

// A menu without an object is measured and drawn as CMenu's defaults do.
void MeasureMenuItem(HMENU menu, MEASUREITEMSTRUCT& measure)
{
    // A temporary CMenu serves as well as a real one, because the defaults send to TrackingOwner
    // and never look at the object's own handle.
    if (CMenu* object = CMenu::FromHandlePermanent(menu))
        object->MeasureItem(&measure);
    else
        CMenu().MeasureItem(&measure);
}

void DrawMenuItem(HMENU menu, DRAWITEMSTRUCT& draw)
{
    if (CMenu* object = CMenu::FromHandlePermanent(menu))
        object->DrawItem(&draw);
    else
        CMenu().DrawItem(&draw);
}

// Empty unless a test sets it through SetChooser; once set, TrackPopupMenu lets it pick instead of
// waiting for the user.
std::function<int(HMENU)>& Chooser()
{
    static std::function<int(HMENU)> chooser;
    return chooser;
}

// The item an MF_BYCOMMAND / MF_BYPOSITION reference names; by command the
// sub-menus are searched too.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags)
{
    MenuRecord* record = RecordOf(menu);
    if (!record)
        return nullptr;
    // Positions count separators and sub-menus too. The pointer returned leads into the item
    // vector, so it must not be kept across an insertion or deletion.
    if (flags & MF_BYPOSITION)
        return item < record->items.size() ? &record->items[item] : nullptr;
    // Depth first, the first match wins. Separators are passed over because their id is 0, and a
    // sub-menu's id is never compared because it is a handle: the first handle, 0x5000, would
    // otherwise match command 20480.
    for (MenuItem& entry : record->items) {
        if (entry.flags & MF_POPUP) {
            if (MenuItem* inner = FindItem(reinterpret_cast<HMENU>(entry.id), item, flags))
                return inner;
        } else if (!(entry.flags & MF_SEPARATOR) && entry.id == item) {
            return &entry;
        }
    }
    return nullptr;
}

// An owner-drawn item: its size and its pixels come from its menu's
// MeasureItem and DrawItem (by default the owner window's WM_MEASUREITEM and
// WM_DRAWITEM). A separator is never selected; a sub-menu's item opens the
// sub-menu under the pointer.
class OwnerDrawnMenuItem : public QWidget {
public:
    // Measuring happens here, while Build runs, so the size is fixed before the menu is laid out.
    // The height starts at the font's height plus 4, which stands if nobody answers. A reported
    // width of 100 gives 114, one of 0 gives 14, and one of 5000 is cut to 2000.
    OwnerDrawnMenuItem(HMENU menu, const MenuItem& item, QAction* action, QMenu* root)
        : m_menu(menu), m_item(item), m_action(action), m_root(root)
    {
        setMouseTracking(true);
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_MENU;
        measure.itemID = ItemId();
        measure.itemHeight = UINT(fontMetrics().height() + 4);
        measure.itemData = item.data;
        MeasureMenuItem(menu, measure);
        // Like the platform, the menu gives an owner-drawn item the room of
        // a check mark beyond the width it was told.
        m_size = QSize(std::clamp(int(measure.itemWidth) + kCheckMarkRoom, 1, 2000), std::clamp(int(measure.itemHeight), 1, 500));
    }

    // Hint and minimum are the same, so the menu's layout has no reason to go below the measured
    // size.
    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return m_size; }

protected:
    // The state is worked out afresh on each paint from the Qt action and the menu's active
    // action, so nothing has to be kept in step with them.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        UINT state = 0;
        bool separator = m_item.flags & MF_SEPARATOR;
        auto* menu = qobject_cast<QMenu*>(parentWidget());
        if (!separator && menu && menu->activeAction() == m_action)
            state |= ODS_SELECTED;
        if (m_action->isChecked())
            state |= ODS_CHECKED;
        if (!separator && !m_action->isEnabled())
            state |= ODS_GRAYED | ODS_DISABLED;
        Draw(painter, state);
    }

    // Disabled items and separators swallow the click and leave the menu open. For a command, the
    // trigger comes before the close, so that the choice is stored by the time the menu's exec
    // returns.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !m_action->isEnabled() || (m_item.flags & MF_SEPARATOR))
            return;
        if (m_item.flags & MF_POPUP) {
            OpenSubMenu();
            return;
        }
        m_action->trigger();
        if (m_root)
            m_root->close();
    }

    // Entering a separator leaves the active item as it was, yet still closes any sub-menu open
    // beside it, since the loop spares only this item's own.
    void enterEvent(QEnterEvent*) override
    {
        if (auto* menu = qobject_cast<QMenu*>(parentWidget())) {
            if (!(m_item.flags & MF_SEPARATOR))
                menu->setActiveAction(m_action);
            // Only the sub-menu of the item under the pointer stays open.
            for (QAction* other : menu->actions()) {
                if (auto* sub = other->menu(); sub && other != m_action)
                    sub->hide();
            }
            menu->update();
        }
        if (m_item.flags & MF_POPUP)
            OpenSubMenu();
        update();
    }

    void leaveEvent(QEvent*) override { update(); }

private:
    // A sub-menu's item carries the sub-menu's handle as its id.
    UINT ItemId() const { return (m_item.flags & MF_SEPARATOR) ? 0 : UINT(m_item.id); }

    // Both entering and clicking lead here, so an already visible sub-menu is left alone. It opens
    // with its corner at the item's top right.
    void OpenSubMenu()
    {
        QMenu* sub = m_action->menu();
        if (sub && m_action->isEnabled() && !sub->isVisible())
            sub->popup(mapToGlobal(QPoint(width(), 0)));
    }

    // The owner draws through a device context, not a QPainter, so the item is drawn into a bitmap
    // of its own size first and then copied to the widget. The bitmap starts filled with the menu
    // colour, so parts the owner leaves out look like plain menu. If no bitmap can be made,
    // nothing is painted.
    void Draw(QPainter& painter, UINT state)
    {
        CDC dc;
        CBitmap bitmap;
        if (!dc.CreateCompatibleDC(nullptr) || !bitmap.CreateCompatibleBitmap(&dc, width(), height()))
            return;
        CBitmap* oldBitmap = dc.SelectObject(&bitmap);
        RECT whole{0, 0, width(), height()};
        dc.FillSolidRect(&whole, GetSysColor(COLOR_MENU));
        dc.SetTextColor(GetSysColor(COLOR_MENUTEXT));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = ItemId();
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        // The menu's handle stands where a control's window would.
        draw.hwndItem = reinterpret_cast<HWND>(m_menu);
        draw.hDC = dc.m_hDC;
        draw.rcItem = whole;
        draw.itemData = m_item.data;
        DrawMenuItem(m_menu, draw);
        // The bitmap must leave the context here: it is declared after `dc` and so destroyed
        // before it, and would otherwise be deleted while still selected.
        dc.SelectObject(oldBitmap);
        if (std::shared_ptr<QImage> pixels = BitmapPixels(static_cast<HBITMAP>(bitmap.m_hObject)))
            painter.drawImage(0, 0, *pixels);
    }

    HMENU m_menu;
    // A copy, so that the owner may change the record while the menu is open without leaving this
    // widget a dangling reference.
    MenuItem m_item;
    // The action owns this widget as its default widget and so outlives it.
    QAction* m_action;
    // Guarded, because handlers run by the trigger could bring the root menu down before it is
    // closed.
    QPointer<QMenu> m_root;
    QSize m_size;
};

// Fills a Qt menu from a menu record; the choice lands in `chosen`.
void Build(QMenu& qtMenu, HMENU menu, QMenu* root, UINT_PTR* chosen)
{
    // An unknown handle leaves the Qt menu empty. Each level gets the same `root` and `chosen`, so
    // a pick at any depth lands in one place and can close the whole tree.
    MenuRecord* record = RecordOf(menu);
    if (!record)
        return;
    // Each item adds exactly one action, separators included, so action n belongs to record item
    // n. ChooseIn relies on that when it uses one position for both lists.
    for (const MenuItem& item : record->items) {
        bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        // Owner-drawn separators and sub-menus are caught before the plain branches, which would
        // let Qt draw them. They are not connected to `chosen`, as neither is a command.
        if ((item.flags & MF_OWNERDRAW) && (item.flags & (MF_SEPARATOR | MF_POPUP))) {
            auto* widgetAction = new QWidgetAction(&qtMenu);
            widgetAction->setEnabled(enabled && !(item.flags & MF_SEPARATOR));
            if (item.flags & MF_POPUP) {
                auto* sub = new QMenu(&qtMenu);
                Build(*sub, reinterpret_cast<HMENU>(item.id), root, chosen);
                widgetAction->setMenu(sub);
            }
            widgetAction->setDefaultWidget(new OwnerDrawnMenuItem(menu, item, widgetAction, root));
            qtMenu.addAction(widgetAction);
            continue;
        }
        if (item.flags & MF_SEPARATOR) {
            qtMenu.addSeparator();
            continue;
        }
        if (item.flags & MF_POPUP) {
            QMenu* sub = qtMenu.addMenu(QString::fromStdU16String(item.text));
            sub->setEnabled(enabled);
            Build(*sub, reinterpret_cast<HMENU>(item.id), root, chosen);
            continue;
        }
        QAction* action = nullptr;
        if (item.flags & MF_OWNERDRAW) {
            auto* widgetAction = new QWidgetAction(&qtMenu);
            action = widgetAction;
            widgetAction->setCheckable(true);
            widgetAction->setChecked(item.flags & MF_CHECKED);
            widgetAction->setEnabled(enabled);
            widgetAction->setDefaultWidget(new OwnerDrawnMenuItem(menu, item, widgetAction, root));
            qtMenu.addAction(widgetAction);
        } else {
            action = qtMenu.addAction(QString::fromStdU16String(item.text));
            // Triggering a checkable action flips only Qt's own mark, which goes with the Qt menu;
            // the record's mark stays as it was until a call such as CheckMenuItem changes it.
            action->setCheckable(item.flags & MF_CHECKED);
            action->setChecked(item.flags & MF_CHECKED);
            action->setEnabled(enabled);
        }
        UINT_PTR id = item.id;
        // The id is captured by value because `item` refers into the record, which may change
        // while the menu is open. `chosen` must outlive the Qt menu's event loop.
        QObject::connect(action, &QAction::triggered, &qtMenu, [chosen, id] { *chosen = id; });
    }
}

// Lets the test chooser act on an open menu: draws it, then picks.
void ChooseIn(QMenu& qtMenu, HMENU menu, QMenu& root)
{
    // Grabbing renders the menu off screen, so that owner-drawn items have really been painted
    // before the choice is made.
    qtMenu.grab();
    int position = Chooser() ? Chooser()(menu) : -1;
    QList<QAction*> actions = qtMenu.actions();
    // Looked up after the chooser has run, since the callback may have changed or destroyed the
    // menu. The position is then checked against both lists, and -1 simply dismisses the menu.
    MenuRecord* record = RecordOf(menu);
    if (!record || position < 0 || position >= actions.size() || size_t(position) >= record->items.size()) {
        root.close();
        return;
    }
    QAction* action = actions[position];
    const MenuItem& item = record->items[size_t(position)];
    if (!action->isEnabled() || (item.flags & MF_SEPARATOR)) {
        root.close();
        return;
    }
    if (item.flags & MF_POPUP) {
        QMenu* sub = action->menu();
        if (!sub) {
            root.close();
            return;
        }
        // The chooser is asked again for the sub-menu: answers of 2 and then 0 pick the first item
        // of the sub-menu at position 2.
        sub->popup(qtMenu.mapToGlobal(qtMenu.actionGeometry(action).topRight()));
        ChooseIn(*sub, reinterpret_cast<HMENU>(item.id), root);
        return;
    }
    // The user's pointer would rest on the item before the click.
    qtMenu.setActiveAction(action);
    qtMenu.grab();
    action->trigger();
    root.close();
}

// The Qt screen point of a point of the layer's screen, as seen from `owner`.
QPoint QtScreenPoint(HWND owner, QPoint screen)
{
    // The layer's coordinates are turned into window-relative ones, then into Qt's. With the
    // top-level window at (100, 50), the point (130, 80) becomes (30, 30) inside it. Without a
    // widget the point is passed on unchanged.
    WindowState* top = WindowLayer::StateOf(WindowLayer::TopLevelOf(owner));
    if (!top || !top->widget)
        return screen;
    return top->widget->mapToGlobal(screen - top->rect.topLeft());
}

void DestroyRecord(HMENU menu)
{
    auto found = Menus().find(menu);
    if (found == Menus().end())
        return;
    // The record leaves the table before its sub-menus are visited: the recursion erases entries
    // too, and a handle met a second time is then simply not found.
    std::unique_ptr<MenuRecord> record = std::move(found->second);
    Menus().erase(found);
    for (const MenuItem& item : record->items) {
        if (item.flags & MF_POPUP)
            DestroyRecord(reinterpret_cast<HMENU>(item.id));
    }
}

}

namespace {

// The item as AppendMenu would keep it; false when it names no menu or
// itself as its sub-menu.
bool MakeItem(HMENU menu, UINT flags, UINT_PTR item, LPCTSTR text, MenuItem& entry)
{
    // Checked before `entry` is touched. A sub-menu accepted here belongs to the menu from then
    // on, as DestroyRecord takes it down with its parent.
    if ((flags & MF_POPUP) && (!RecordOf(reinterpret_cast<HMENU>(item)) || reinterpret_cast<HMENU>(item) == menu))
        return false;
    // MF_BYPOSITION says how the caller names a place and is no property of the item, so it is not
    // stored.
    entry.flags = flags & ~MF_BYPOSITION;
    entry.id = (flags & MF_SEPARATOR) && !(flags & MF_POPUP) ? 0 : item;
    // For an owner-drawn item the pointer is a data word and must not be read as text: a data
    // value of 7 arrives as pointer 7 and is stored as 7. Real text is copied, so the caller's
    // buffer need not last.
    if (flags & MF_OWNERDRAW)
        entry.data = reinterpret_cast<ULONG_PTR>(text);
    else if (text && !(flags & MF_SEPARATOR))
        entry.text = text;
    return true;
}

// The place of an item named by position or by command in this menu (not
// its sub-menus); the end when there is none.
std::vector<MenuItem>::iterator PlaceOf(MenuRecord& record, UINT item, UINT flags)
{
    auto& items = record.items;
    if (flags & MF_BYPOSITION)
        return item < items.size() ? items.begin() + item : items.end();
    return std::find_if(items.begin(), items.end(), [&](const MenuItem& entry) {
        return !(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item;
    });
}

}

HMENU CreatePopupMenu()
{
    // Handles count up from 0x5000 and are not handed out again, so an old handle fails the lookup
    // instead of reaching a newer menu.
    static ULONG_PTR next = 0x5000;
    auto handle = reinterpret_cast<HMENU>(next++);
    Menus().emplace(handle, std::make_unique<MenuRecord>());
    return handle;
}

// Menu bars and pop-up menus share one kind of record.
HMENU CreateMenu()
{
    return CreatePopupMenu();
}

namespace {

bool AppendEntries(HMENU menu, const std::vector<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        UINT state = (entry.grayed ? MF_GRAYED : 0) | (entry.checked ? MF_CHECKED : 0);
        const char16_t* text = entry.text.c_str();
        switch (entry.kind) {
        case MenuEntryKind::Separator:
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
            break;
        case MenuEntryKind::Command:
            AppendMenu(menu, MF_STRING | state, entry.id, text);
            break;
        case MenuEntryKind::Popup: {
            HMENU sub = CreatePopupMenu();
            // The sub-menu is hung on its parent before it is filled, so destroying the top menu
            // frees it at whatever stage the filling is.
            AppendMenu(menu, MF_POPUP | state, UINT_PTR(sub), text);
            if (!AppendEntries(sub, entry.entries))
                return false;
            break;
        }
        }
    }
    return true;
}

}

// An empty list gives a valid menu without items, not null. The caller owns the result.
HMENU LoadMenuFromEntries(const std::vector<MenuEntry>& entries)
{
    HMENU menu = CreateMenu();
    if (!AppendEntries(menu, entries)) {
        DestroyMenu(menu);
        return nullptr;
    }
    return menu;
}

// Null when the resource data cannot be parsed.
HMENU LoadMenuIndirect(const BYTE* data, size_t size)
{
    std::optional<std::vector<MenuEntry>> entries = ParseMenuResource(data, size);
    return entries ? LoadMenuFromEntries(*entries) : nullptr;
}

// Sub-menus go with it, so their handles are no longer valid either.
BOOL DestroyMenu(HMENU menu)
{
    if (!RecordOf(menu))
        return FALSE;
    DestroyRecord(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return RecordOf(menu) != nullptr;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR item, LPCTSTR text)
{
    MenuRecord* record = RecordOf(menu);
    MenuItem entry;
    if (!record || !MakeItem(menu, flags, item, text, entry))
        return FALSE;
    record->items.push_back(std::move(entry));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCTSTR text)
{
    MenuRecord* record = RecordOf(menu);
    MenuItem entry;
    if (!record || !MakeItem(menu, flags, item, text, entry))
        return FALSE;
    // The new item goes before the one named. A position past the end appends, so position 10 in a
    // menu of three makes a fourth item, while an unknown command is refused.
    auto place = PlaceOf(*record, position, flags);
    if (place == record->items.end() && !(flags & MF_BYPOSITION))
        return FALSE;
    record->items.insert(place, std::move(entry));
    return TRUE;
}

// The item is replaced whole: check mark, greying and text all come from the new arguments, and
// nothing is carried over from the old item.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR item, LPCTSTR text)
{
    MenuRecord* record = RecordOf(menu);
    MenuItem entry;
    if (!record || !MakeItem(menu, flags, item, text, entry))
        return FALSE;
    auto place = PlaceOf(*record, position, flags);
    if (place == record->items.end())
        return FALSE;
    // Passing the same sub-menu handle again, to rename its item for instance, must not destroy
    // that sub-menu. In any other case the old one has lost its only link to this item and is
    // destroyed.
    bool keepsSubMenu = (place->flags & MF_POPUP) && (entry.flags & MF_POPUP) && place->id == entry.id;
    if ((place->flags & MF_POPUP) && !keepsSubMenu)
        DestroyRecord(reinterpret_cast<HMENU>(place->id));
    *place = std::move(entry);
    return TRUE;
}

int GetMenuString(HMENU menu, UINT item, CString& text, UINT flags)
{
    // Cleared first, so a failed call leaves no old text behind. A return of 0 can also mean an
    // item whose text is empty.
    text = CString();
    // By command the sub-menus are searched too; by position only this menu.
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry || (entry->flags & (MF_OWNERDRAW | MF_SEPARATOR)))
        return 0;
    text = CString(entry->text);
    return text.GetLength();
}

// Unlike FindItem, a command is looked for in this menu only. An item with a sub-menu can be
// deleted by position alone, and its sub-menu is destroyed with it.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags)
{
    MenuRecord* record = RecordOf(menu);
    if (!record)
        return FALSE;
    auto& items = record->items;
    auto found = items.end();
    if (flags & MF_BYPOSITION) {
        if (item < items.size())
            found = items.begin() + item;
    } else {
        found = std::find_if(items.begin(), items.end(), [&](const MenuItem& entry) {
            return !(entry.flags & (MF_POPUP | MF_SEPARATOR)) && entry.id == item;
        });
    }
    if (found == items.end())
        return FALSE;
    if (found->flags & MF_POPUP)
        DestroyRecord(reinterpret_cast<HMENU>(found->id));
    items.erase(found);
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    MenuRecord* record = RecordOf(menu);
    return record ? int(record->items.size()) : -1;
}

// A bad position and an item with a sub-menu both give UINT(-1); a separator gives 0.
UINT GetMenuItemID(HMENU menu, int position)
{
    MenuRecord* record = RecordOf(menu);
    if (!record || position < 0 || size_t(position) >= record->items.size())
        return UINT(-1);
    const MenuItem& item = record->items[size_t(position)];
    if (item.flags & MF_POPUP)
        return UINT(-1);
    return (item.flags & MF_SEPARATOR) ? 0 : UINT(item.id);
}

// The sub-menu still belongs to its parent and goes when the parent is destroyed.
HMENU GetSubMenu(HMENU menu, int position)
{
    MenuRecord* record = RecordOf(menu);
    if (!record || position < 0 || size_t(position) >= record->items.size())
        return nullptr;
    const MenuItem& item = record->items[size_t(position)];
    return (item.flags & MF_POPUP) ? reinterpret_cast<HMENU>(item.id) : nullptr;
}

// `flags` carries both the way the item is named and its new mark; the other bits of the item
// stay. A Qt menu already on screen is not updated, as Build has copied the state.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return DWORD(-1);
    DWORD previous = entry->flags & MF_CHECKED;
    entry->flags = (entry->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

// Both greying bits are replaced together, so flags with neither of them enable the item. The
// result holds the old bits, or UINT(-1) when there is no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return UINT(-1);
    UINT previous = entry->flags & (MF_GRAYED | MF_DISABLED);
    entry->flags = (entry->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = FindItem(menu, item, flags);
    if (!entry)
        return UINT(-1);
    return entry->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!RecordOf(menu) || !WindowLayer::Find(owner))
        return FALSE;
    // The owner may still change the items before they show.
    WindowLayer::Send(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    // The owner's handler may have destroyed the menu, so the handle is looked up again.
    if (!RecordOf(menu))
        return FALSE;
    // Menus opened from inside a menu's handlers nest; each knows its owner.
    HWND outerOwner = std::exchange(TrackingOwner(), owner);
    // Restores the outer menu's owner on leaving. Being declared before `root`, it is destroyed
    // after it, so the owner stays set while the Qt menu is torn down.
    struct RestoreOwner {
        HWND owner;
        ~RestoreOwner() { TrackingOwner() = owner; }
    } restore{outerOwner};
    QMenu root;
    UINT_PTR chosen = 0;
    Build(root, menu, &root, &chosen);
    // The size is needed to turn the anchor into a top-left corner: with x at 500 and a width of
    // 120, right alignment gives 380 and centring gives 440.
    QSize size = root.sizeHint();
    QPoint at(x, y);
    if (flags & TPM_RIGHTALIGN)
        at.rx() -= size.width();
    else if (flags & TPM_CENTERALIGN)
        at.rx() -= size.width() / 2;
    if (flags & TPM_BOTTOMALIGN)
        at.ry() -= size.height();
    else if (flags & TPM_VCENTERALIGN)
        at.ry() -= size.height() / 2;
    // The exec below blocks, so the chooser is queued to run inside its event loop. With `root` as
    // context, the call is dropped if the menu is gone.
    if (Chooser())
        QTimer::singleShot(0, &root, [&root, menu] { ChooseIn(root, menu, root); });
    root.exec(QtScreenPoint(owner, at));
    // 0 when the menu was dismissed; no WM_COMMAND is sent in this mode.
    if (flags & TPM_RETURNCMD)
        return BOOL(chosen);
    // The owner may have been destroyed while the menu was open, so it is looked up again. Only
    // the low 16 bits of the id go out, with a high word of 0.
    if (chosen && !(flags & TPM_NONOTIFY) && WindowLayer::Find(owner))
        WindowLayer::Send(owner, WM_COMMAND, WPARAM(WORD(chosen)), 0);
    return TRUE;
}

namespace MenuTesting {

// The callback gets the handle of each menu opened and returns a position in it, or -1 to dismiss.
// An empty function gives the choice back to the user.
void SetChooser(std::function<int(HMENU menu)> chooser)
{
    Chooser() = std::move(chooser);
}

}

// The object owns its menu; call Detach first if the menu is to outlive it.
CMenu::~CMenu()
{
    DestroyMenu();
    SetHandle(nullptr);
}

// Keeps the handle and the object table in step, so the handle should change only through here.
// The old entry is erased only if it still names this object, as a later one may have taken the
// same handle over. The old menu itself is not destroyed.
void CMenu::SetHandle(HMENU menu)
{
    auto found = MenuObjects().find(m_hMenu);
    if (found != MenuObjects().end() && found->second == this)
        MenuObjects().erase(found);
    m_hMenu = menu;
    if (menu)
        MenuObjects()[menu] = this;
}

CMenu* CMenu::FromHandlePermanent(HMENU menu)
{
    auto found = MenuObjects().find(menu);
    return found == MenuObjects().end() ? nullptr : found->second;
}

BOOL CMenu::CreatePopupMenu()
{
    // Refused while a menu is held, since replacing the handle would leave the old menu without an
    // owner.
    if (m_hMenu)
        return FALSE;
    SetHandle(::CreatePopupMenu());
    return m_hMenu != nullptr;
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    SetHandle(::CreateMenu());
    return m_hMenu != nullptr;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // A menu id is a 16-bit number other than 0.
    if (m_hMenu || id == 0 || id > 0xFFFF)
        return FALSE;
    const ResourceEntry* entry = ResourceFile::Self().Find(ResourceType::Menu, WORD(id));
    if (!entry)
        return FALSE;
    SetHandle(::LoadMenuIndirect(entry->data.data(), entry->data.size()));
    return m_hMenu != nullptr;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Fails if the menu has already gone, for example with its parent, but the handle is dropped
    // all the same.
    BOOL done = ::DestroyMenu(m_hMenu);
    SetHandle(nullptr);
    return done;
}

// Takes ownership: the destructor will destroy the attached menu.
BOOL CMenu::Attach(HMENU menu)
{
    if (m_hMenu || !IsMenu(menu))
        return FALSE;
    SetHandle(menu);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    SetHandle(nullptr);
    return menu;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR item, LPCTSTR text)
{
    return ::InsertMenu(m_hMenu, position, flags, item, text);
}

// Meant for owner-drawn items. Without MF_OWNERDRAW the number would be read as a pointer to text.
BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR item, ULONG_PTR data)
{
    return ::InsertMenu(m_hMenu, position, flags, item, reinterpret_cast<LPCTSTR>(data));
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR item, LPCTSTR text)
{
    return ::ModifyMenu(m_hMenu, position, flags, item, text);
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR item, ULONG_PTR data)
{
    return ::ModifyMenu(m_hMenu, position, flags, item, reinterpret_cast<LPCTSTR>(data));
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    return ::GetMenuString(m_hMenu, item, text, flags);
}

// Runs only with a live owner noted by TrackPopupMenu; otherwise the structure keeps the values it
// came with.
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    if (item && WindowLayer::Find(TrackingOwner()))
        WindowLayer::Send(TrackingOwner(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(item));
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (item && WindowLayer::Find(TrackingOwner()))
        WindowLayer::Send(TrackingOwner(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(item));
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR item, LPCTSTR text)
{
    return ::AppendMenu(m_hMenu, flags, item, text);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR item, ULONG_PTR data)
{
    return ::AppendMenu(m_hMenu, flags, item, reinterpret_cast<LPCTSTR>(data));
}

BOOL CMenu::DeleteMenu(UINT item, UINT flags)
{
    return ::DeleteMenu(m_hMenu, item, flags);
}

// Without a valid menu the -1 comes out as the largest UINT, so compare before using it as a loop
// bound.
UINT CMenu::GetMenuItemCount() const
{
    return UINT(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int position) const
{
    return ::GetMenuItemID(m_hMenu, position);
}

HMENU CMenu::GetSubMenu(int position) const
{
    return ::GetSubMenu(m_hMenu, position);
}

UINT CMenu::CheckMenuItem(UINT item, UINT flags)
{
    return UINT(::CheckMenuItem(m_hMenu, item, flags));
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags)
{
    return ::EnableMenuItem(m_hMenu, item, flags);
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const
{
    return ::GetMenuState(m_hMenu, item, flags);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect)
{
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
