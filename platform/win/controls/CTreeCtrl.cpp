/*
 * Runs a Windows-style tree control on top of a Qt tree widget. CTreeCtrl's calls fetch the
 * TreeViewCore behind the window, turn the caller's HTREEITEM into a TreeNode through a handle
 * table, and act on Qt's items; a stale handle finds no node and the call fails quietly. In the
 * other direction, Qt's signals for selection and expansion become TVN_ notifications, and the
 * parent's answer can undo what Qt has already done. Flags held by the core mark changes made by
 * the code itself, so that they are not announced as the user's. Painting has two modes, chosen
 * anew after each WM_PAINT: Qt draws the rows, or the window's own pixels are copied over them.
 */
#include "CTreeCtrl.h"

#include <algorithm>
#include <string>
#include <cstdint>
#include <optional>
#include <vector>

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "ImageListDelegate.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

constexpr int kShownImageRole = Qt::UserRole;   // what the delegate draws

// The text as given, copied straight (no byte-order-mark handling, which
// would also cost a decoder pass for every item of a large tree).
QString TextOf(LPCTSTR text)
{
    // The cast reads the 16-bit text in place, and the length is counted up to the terminating
    // zero, so the text must be terminated. A null pointer gives an empty caption.
    return text ? QString(reinterpret_cast<const QChar*>(text), qsizetype(std::char_traits<char16_t>::length(text)))
                : QString();
}

QColor QtColourOf(COLORREF colour)
{
    // A COLORREF holds red in its lowest byte, so 0x000000FF becomes QColor(255, 0, 0). Passing
    // the number to QColor whole would swap red and blue.
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// An item of the tree. The control's own values are members rather than
// entries of Qt's role table, which is searched and grown entry by entry
// and would cost every item of a large tree five variants; the delegate
// reads the image it draws through data().
class TreeNode : public QTreeWidgetItem {
public:
    TreeNode(LPARAM param, int image, int selectedImage)
        : QTreeWidgetItem(UserType), param(param), m_image(image), m_selectedImage(selectedImage), m_shownImage(image)
    {
    }

    QVariant data(int column, int role) const override
    {
        // The delegate asks for the image under this role. The answer comes straight from the
        // member, so Qt's role table never holds an entry for it.
        if (column == 0 && role == kShownImageRole)
            return m_shownImage;
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override
    {
        // Text and font both pass through here, since QTreeWidgetItem's setText and setFont call
        // setData. Dropping the cached width at this point is what keeps TextWidth right after a
        // rename or a switch to bold.
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::FontRole))
            m_textWidth.reset();
        QTreeWidgetItem::setData(column, role, value);
    }

    // The caption's width in its font, measured again only when the text or
    // the font changed: the window asks for the caption's rectangle on every
    // paint and every mouse move.
    int TextWidth() const
    {
        QFont font = this->font(0);
        // The font is compared as well, because an item without a font of its own takes the
        // application's default, which can change without any setData on the item.
        if (!m_textWidth || m_textWidth->font != font)
            m_textWidth = MeasuredText {font, QFontMetrics(font).horizontalAdvance(text(0))};
        return m_textWidth->width;
    }

    int Image() const { return m_image; }
    int SelectedImage() const { return m_selectedImage; }
    int ShownImage() const { return m_shownImage; }
    // The row is drawn again when one of the images changes, so a class
    // that paints the tree itself shows the new one.
    void SetImages(int image, int selectedImage, int shownImage)
    {
        // Equal values return early, so no dataChanged signal goes out and no repaint is asked
        // for. ShowImage relies on this when it is called for an item whose image is already
        // right.
        if (image == m_image && selectedImage == m_selectedImage && shownImage == m_shownImage)
            return;
        m_image = image;
        m_selectedImage = selectedImage;
        m_shownImage = shownImage;
        // Sent after the members are set, because whoever reacts to the signal reads the new image
        // back through data().
        emitDataChanged();
    }

    // Zero until NewItem enters the node in the handle table; from then on it is the value callers
    // hold as an HTREEITEM.
    ULONG_PTR handle = 0;
    // The program's own value for the item. It is handed back in notifications and by GetItemData
    // and is not interpreted here.
    LPARAM param = 0;
    // Set once the item has been opened, by code or by the user, and not cleared on collapse.
    // Expand reads it to decide whether the parent is still to be told.
    bool expandedOnce = false;

private:
    // A width together with the font it was measured in, so that a later call can tell whether the
    // width still holds.
    struct MeasuredText {
        QFont font;
        int width;
    };

    int m_image;
    int m_selectedImage;
    int m_shownImage;
    // Mutable because TextWidth is const and fills it on demand; empty means the caption must be
    // measured.
    mutable std::optional<MeasuredText> m_textWidth;
};

// Every item of a tree is a TreeNode.
TreeNode* NodeOf(QTreeWidgetItem* item)
{
    // The cast is unchecked, so an item created other than through NewItem must not be put into
    // the view. A null pointer stays null.
    return static_cast<TreeNode*>(item);
}

// The items by handle. A handle names a slot of the table and the slot's
// use: the slot of a deleted item serves a later item under its next use,
// so the deleted item's handle matches nothing. Handles stay clear of the
// TVI_ values and of null.
class NodeHandles {
public:
    // Takes the slot freed last, or appends a new one. The first item gets slot 0 with use 0,
    // hence handle 1; once it is deleted, the next item in that slot gets handle 0x100000001.
    ULONG_PTR Add(TreeNode* node)
    {
        uint32_t slot = 0;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else {
            slot = uint32_t(m_slots.size());
            m_slots.push_back(Slot{});
        }
        m_slots[slot].node = node;
        return HandleOf(slot);
    }

    // Room for `extra` more items, at least doubling, so that a batch does
    // not grow the table item by item.
    void Reserve(size_t extra)
    {
        // Free slots are used up first and need no room. With 100 slots, 10 of them free, and 30
        // more items, 120 slots are wanted; if the capacity is smaller, room for 200 is reserved.
        if (extra <= m_free.size())
            return;
        size_t wanted = m_slots.size() + extra - m_free.size();
        if (wanted > m_slots.capacity())
            m_slots.reserve(std::max(wanted, 2 * m_slots.size()));
    }

    TreeNode* Find(ULONG_PTR handle) const
    {
        // A null handle wraps to a slot past the end.
        size_t slot = size_t(uint32_t(handle) - 1u);
        // The upper half of the handle must equal the slot's present use. That test turns away the
        // handle of a deleted item even after its slot has gone to another one.
        if (slot >= m_slots.size() || (handle >> 32) != m_slots[slot].use)
            return nullptr;
        return m_slots[slot].node;
    }

    // The handle is one that Find knows.
    void Remove(ULONG_PTR handle)
    {
        // Undoes the +1 of HandleOf. Raising the use count at removal, and not at the next Add,
        // makes the old handle fail at once.
        uint32_t slot = uint32_t(handle) - 1u;
        m_slots[slot].node = nullptr;
        m_slots[slot].use = (m_slots[slot].use + 1) & kUseMask;
        m_free.push_back(slot);
    }

private:
    // Limits the use count to 31 bits, which keeps the top bit of each handle zero. After
    // 0x7FFFFFFF the count starts again at 0.
    static constexpr uint32_t kUseMask = 0x7FFFFFFF;
    struct Slot {
        TreeNode* node = nullptr;
        uint32_t use = 0;
    };

    // The use goes in the upper 32 bits and the slot plus one in the lower 32. The plus one keeps
    // slot 0 with use 0 from yielding a null handle.
    ULONG_PTR HandleOf(uint32_t slot) const { return (ULONG_PTR(m_slots[slot].use) << 32) | (ULONG_PTR(slot) + 1); }

    // Slots are not removed, since their numbers are part of the handles given out; the vector may
    // move in memory, so nothing outside keeps a Slot pointer.
    std::vector<Slot> m_slots;
    // Numbers of the empty slots, used as a stack.
    std::vector<uint32_t> m_free;
};
// With a 32-bit ULONG_PTR the shifts by 32 in HandleOf and Find would have no room for the use
// count.
static_assert(sizeof(ULONG_PTR) == 8, "a handle holds a slot and its use");

// Draws the cell of the item's current image and gives rows a fixed height
// when the program set one.
class TreeDelegate : public ImageListDelegate {
public:
    using ImageListDelegate::ImageListDelegate;
    // Zero means the height the base delegate works out; SetItemHeight stores 1 or more.
    int rowHeight = 0;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base size is still computed, since the width is kept from it and just the height is
        // replaced.
        QSize size = ImageListDelegate::sizeHint(option, index);
        if (rowHeight > 0)
            size.setHeight(rowHeight);
        return size;
    }
};

}

// The working half of the control: it owns the link between handles and nodes, sends the
// notifications, and answers questions of geometry in the window's client coordinates. CTreeCtrl's
// methods check their arguments and hand over to it.
class TreeViewCore : public ControlCore {
public:
    explicit TreeViewCore(HWND window);

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    QTreeWidget* view = nullptr;
    TreeDelegate* delegate = nullptr;
    // Indexed by the TVSIL_ number, 0 to 2. The pointers are kept as given and read again when an
    // image is drawn or measured, so a list must stay alive while it is set here.
    CImageList* lists[3] = {nullptr, nullptr, nullptr};
    // COLORREF(-1) stands for no colour chosen, in which case Colours takes the one of the Qt
    // style.
    COLORREF textColour = COLORREF(-1);
    COLORREF backColour = COLORREF(-1);

    TreeNode* Item(HTREEITEM handle) const;
    HTREEITEM HandleOf(QTreeWidgetItem* item) const;
    HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, const QString& text, int image, int selectedImage,
                     LPARAM data, UINT state);
    // Appends the items to the parent's children in one step.
    bool InsertLast(HTREEITEM parent, const TVITEM* items, int count, HTREEITEM* handles);
    bool Delete(QTreeWidgetItem* item);
    void DeleteAll();
    // Expands or collapses; `byUser` when the user clicked the button.
    bool Expand(QTreeWidgetItem* item, UINT code);
    void ShowImage(QTreeWidgetItem* item);
    // The caption's rectangle in the control's client coordinates; empty
    // when the item is not shown.
    QRect TextRect(QTreeWidgetItem* item) const;
    QRect RowRect(QTreeWidgetItem* item) const;
    HTREEITEM HitTest(POINT client, UINT* flags) const;
    void Colours();

    // Around one WM_PAINT of the window: whether it reached the control's
    // own handling decides who paints the rows from now on.
    void BeforePaint() { m_defaultPaintSeen = false; }
    void AfterPaint();
    bool PaintsItself() const { return m_paintsItself; }

protected:
    UINT ColourMessage() const override { return WM_CTLCOLOREDIT; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A new item, known by its handle, not yet in the tree.
    TreeNode* NewItem(const QString& text, int image, int selectedImage, LPARAM data, UINT state);
    void CurrentChanged(QTreeWidgetItem* now, QTreeWidgetItem* before);
    void UserToggled(QTreeWidgetItem* item, bool expanded);
    bool AskExpanding(QTreeWidgetItem* item, UINT action);
    void Forget(QTreeWidgetItem* item);
    TVITEM ItemInfo(QTreeWidgetItem* item) const;
    // A change to what the rows show: a class that paints the tree itself
    // is asked to paint again.
    void RowsChanged();
    void ShowWindowPixels(QPaintEvent* event);

    // NewItem adds to it and Forget removes from it; the two must stay paired, or a handle would
    // lead to a node already deleted.
    NodeHandles m_handles;
    // The cause of the selection change under way, for TVN_SELCHANGED.
    UINT m_selectAction = TVC_UNKNOWN;
    // True while CurrentChanged puts the old selection back, so that the signal this causes is not
    // taken for a new selection.
    bool m_revertingSelection = false;
    // True while the code itself opens or closes an item; UserToggled then ignores Qt's signal.
    bool m_expanding = false;
    bool m_paintsItself = false;
    // Cleared by BeforePaint, set when WM_PAINT reaches this class's WindowProc, and read by
    // AfterPaint.
    bool m_defaultPaintSeen = false;
};

TreeViewCore::TreeViewCore(HWND window) : ControlCore(window)
{
    // The style bits are read here, at construction, and turned into settings of the view.
    DWORD style = Style();
    view = new QTreeWidget(Host());
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::ClickFocus);
    view->setHeaderHidden(true);
    view->setColumnCount(1);
    view->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    view->setItemsExpandable((style & TVS_HASBUTTONS) != 0);
    view->setExpandsOnDoubleClick(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAllColumnsShowFocus((style & TVS_FULLROWSELECT) != 0);
    view->setAnimated(false);
    // The delegate receives a function and not the list itself, so an image list set or replaced
    // later is picked up without telling the delegate.
    delegate = new TreeDelegate([this] { return lists[TVSIL_NORMAL] ? lists[TVSIL_NORMAL]->m_hImageList : nullptr; },
                                kShownImageRole, view);
    view->setItemDelegate(delegate);
    // Connected before the repaint slot for the same signal further down. Qt calls slots in the
    // order of connection, so the images are already switched and the parent told when the repaint
    // is requested.
    QObject::connect(view, &QTreeWidget::currentItemChanged, this,
                     [this](QTreeWidgetItem* now, QTreeWidgetItem* before) { CurrentChanged(now, before); });
    QObject::connect(view, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { UserToggled(item, true); });
    QObject::connect(view, &QTreeWidget::itemCollapsed, this,
                     [this](QTreeWidgetItem* item) { UserToggled(item, false); });
    QAbstractItemModel* model = view->model();
    // One slot for whatever alters the picture: data, rows, expansion, selection and scrolling. It
    // costs little in the usual mode, as RowsChanged then does nothing.
    auto changed = [this] { RowsChanged(); };
    QObject::connect(model, &QAbstractItemModel::dataChanged, this, changed);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    QObject::connect(view, &QTreeWidget::itemExpanded, this, changed);
    QObject::connect(view, &QTreeWidget::itemCollapsed, this, changed);
    QObject::connect(view, &QTreeWidget::currentItemChanged, this, changed);
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, changed);
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, changed);
    // An item view draws its rows in the viewport, so paint events have to be caught there and not
    // on the view.
    view->viewport()->installEventFilter(this);
    // The window hears of the mouse moving over the rows with no button
    // down, as a tree window does (Qt passes such moves on only to widgets
    // that track the mouse).
    view->viewport()->setMouseTracking(true);
    AttachWidget(view);
}

void TreeViewCore::RowsChanged()
{
    // When Qt draws the rows it repaints them by itself. When the class paints, the window must
    // get a fresh WM_PAINT, or the copied pixels would show the old state.
    if (m_paintsItself)
        WindowLayer::Invalidate(Window(), QRegion(view->rect()), false);
}

void TreeViewCore::AfterPaint()
{
    // A WM_PAINT that a derived class handled without passing it on leaves the flag false, and the
    // class counts as painting itself. Passing it on in a later paint switches back to Qt's
    // drawing.
    m_paintsItself = !m_defaultPaintSeen;
    // What the class painted shows through the rows at once.
    if (m_paintsItself)
        view->viewport()->update();
}

// Copies the window's surface into the viewport in place of Qt's rows. Without a surface it draws
// nothing.
void TreeViewCore::ShowWindowPixels(QPaintEvent* event)
{
    WindowState* state = State();
    if (!state || !state->surface)
        return;
    QWidget* viewport = view->viewport();
    // The viewport's place in the window (the view fills the window).
    QPoint offset = viewport->mapTo(view, QPoint(0, 0)) + view->pos();
    QPainter painter(viewport);
    // Only the damaged rectangles are copied. With an offset of (2, 3), the viewport's pixel (10,
    // 10) comes from pixel (12, 13) of the surface.
    for (const QRect& rect : event->region())
        painter.drawImage(rect.topLeft(), *state->surface, rect.translated(offset));
}

bool TreeViewCore::eventFilter(QObject* watched, QEvent* event)
{
    // Returning false lets Qt paint the rows as usual; returning true ends the event here, so that
    // Qt does not draw over the copied pixels. Other events go on to the base class.
    if (event->type() == QEvent::Paint && view && watched == view->viewport()) {
        if (!m_paintsItself)
            return false;
        ShowWindowPixels(static_cast<QPaintEvent*>(event));
        return true;
    }
    return ControlCore::eventFilter(watched, event);
}

TreeNode* TreeViewCore::Item(HTREEITEM handle) const
{
    return m_handles.Find(reinterpret_cast<ULONG_PTR>(handle));
}

namespace {

// The node behind a handle in the tree's view; null for a stale or foreign
// handle, or before the window is made.
TreeNode* NodeIn(TreeViewCore* core, HTREEITEM item)
{
    return core ? core->Item(item) : nullptr;
}

} // namespace

HTREEITEM TreeViewCore::HandleOf(QTreeWidgetItem* item) const
{
    return item ? reinterpret_cast<HTREEITEM>(NodeOf(item)->handle) : nullptr;
}

TVITEM TreeViewCore::ItemInfo(QTreeWidgetItem* item) const
{
    // A null item gives an all-zero record. That is how a notification says there was no old
    // selection, or that there is no new one.
    TVITEM info{};
    if (!item)
        return info;
    info.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    TreeNode* node = NodeOf(item);
    info.hItem = HandleOf(node);
    info.lParam = node->param;
    info.iImage = node->Image();
    info.iSelectedImage = node->SelectedImage();
    info.state = (item->isExpanded() ? TVIS_EXPANDED : 0) | (item == view->currentItem() ? TVIS_SELECTED : 0);
    return info;
}

// Adds one item and returns its handle, or null if the parent or the sibling is unknown. The
// checks come before NewItem, so a failed call leaves neither a node nor a used handle behind.
HTREEITEM TreeViewCore::Insert(HTREEITEM parent, HTREEITEM after, const QString& text, int image, int selectedImage,
                               LPARAM data, UINT state)
{
    QTreeWidgetItem* parentItem = nullptr;
    // A null parent counts as TVI_ROOT: the item goes to the top level and parentItem stays null.
    if (parent && parent != TVI_ROOT) {
        parentItem = Item(parent);
        if (!parentItem)
            return nullptr;
    }
    auto childCount = [&] { return parentItem ? parentItem->childCount() : view->topLevelItemCount(); };
    auto childAt = [&](int i) { return parentItem ? parentItem->child(i) : view->topLevelItem(i); };
    // The default is the end, which serves both TVI_LAST and a null `after`.
    int place = childCount();
    if (after == TVI_FIRST) {
        place = 0;
    } else if (after == TVI_SORT) {
        place = 0;
        // Stops at the first caption that sorts later, so equal captions keep their order of
        // insertion. Adding "BERRY" to "Apple", "berry", "Cherry" gives place 2. This assumes the
        // children are already sorted.
        while (place < childCount() && childAt(place)->text(0).compare(text, Qt::CaseInsensitive) <= 0)
            ++place;
    } else if (after && after != TVI_LAST) {
        QTreeWidgetItem* sibling = Item(after);
        // The sibling must be a child of the same parent. For a top-level sibling both sides of
        // the comparison are null.
        if (!sibling || sibling->parent() != parentItem)
            return nullptr;
        place = (parentItem ? parentItem->indexOfChild(sibling) : view->indexOfTopLevelItem(sibling)) + 1;
    }
    QTreeWidgetItem* item = NewItem(text, image, selectedImage, data, state);
    if (parentItem)
        parentItem->insertChild(place, item);
    else
        view->insertTopLevelItem(place, item);
    return HandleOf(item);
}

TreeNode* TreeViewCore::NewItem(const QString& text, int image, int selectedImage, LPARAM data, UINT state)
{
    // A new item is never the current one: it shows its normal image.
    auto* item = new TreeNode(data, image, selectedImage);
    item->setText(0, text);
    // A font is stored for bold items alone; the others keep no font entry of their own.
    if (state & TVIS_BOLD) {
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
    }
    // The handle is given before the item joins the tree, so code that reacts to the insertion can
    // already name the item.
    item->handle = m_handles.Add(item);
    return item;
}

// The parent is checked once, and then all nodes are built outside the tree and added together.
// handles[i] belongs to items[i]. A count of zero succeeds if the parent is valid.
bool TreeViewCore::InsertLast(HTREEITEM parent, const TVITEM* items, int count, HTREEITEM* handles)
{
    QTreeWidgetItem* parentItem = nullptr;
    if (parent && parent != TVI_ROOT) {
        parentItem = Item(parent);
        if (!parentItem)
            return false;
    }
    m_handles.Reserve(size_t(count));
    QList<QTreeWidgetItem*> made;
    made.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TVITEM& entry = items[i];
        // A state bit counts only if the mask names TVIF_STATE and stateMask contains the bit; a
        // bold bit with a stateMask of 0 gives a normal item. Fields not named in the mask become
        // zero or empty.
        UINT state = (entry.mask & TVIF_STATE) ? (entry.state & entry.stateMask) : 0;
        QTreeWidgetItem* item = NewItem((entry.mask & TVIF_TEXT) ? TextOf(entry.pszText) : QString(),
                                        (entry.mask & TVIF_IMAGE) ? entry.iImage : 0,
                                        (entry.mask & TVIF_SELECTEDIMAGE) ? entry.iSelectedImage : 0,
                                        (entry.mask & TVIF_PARAM) ? entry.lParam : 0, state);
        made.append(item);
        handles[i] = HandleOf(item);
    }
    // Adding the whole list lets the view take in the rows as one block and not one by one.
    if (parentItem)
        parentItem->addChildren(made);
    else
        view->addTopLevelItems(made);
    return true;
}

// Reports an item and its subtree as deleted, children before their parent, and retires their
// handles. It frees nothing; Delete does that afterwards.
void TreeViewCore::Forget(QTreeWidgetItem* item)
{
    for (int i = 0; i < item->childCount(); ++i)
        Forget(item->child(i));
    NMTREEVIEW info{};
    info.hdr.code = TVN_DELETEITEM;
    info.itemOld = ItemInfo(item);
    // The handle is retired before the parent is told, so a handler that looks up itemOld.hItem
    // finds nothing. What it needs, such as the item's param, is in itemOld itself.
    m_handles.Remove(NodeOf(item)->handle);
    NotifyParent(&info.hdr);
}

bool TreeViewCore::Delete(QTreeWidgetItem* item)
{
    if (!item)
        return false;
    // The parent hears of every item going while the items can still be
    // read; then the handles stop working.
    Forget(item);
    // Qt takes the item out of the view and deletes its children with it, which is why Forget had
    // to go through the subtree first.
    delete item;
    return true;
}

void TreeViewCore::DeleteAll()
{
    // The count is read again each round, since each Delete takes a top-level item away.
    while (view->topLevelItemCount() > 0)
        Delete(view->topLevelItem(0));
}

void TreeViewCore::ShowImage(QTreeWidgetItem* item)
{
    bool selected = view && item == view->currentItem();
    TreeNode* node = NodeOf(item);
    // Keeps both stored images and picks the one to show: the selected image for the current item,
    // the normal one otherwise.
    node->SetImages(node->Image(), node->SelectedImage(), selected ? node->SelectedImage() : node->Image());
}

// Sends TVN_ITEMEXPANDING and returns true if the parent allows the change. A nonzero answer
// refuses it.
bool TreeViewCore::AskExpanding(QTreeWidgetItem* item, UINT action)
{
    NMTREEVIEW info{};
    info.hdr.code = TVN_ITEMEXPANDING;
    info.action = action;
    info.itemNew = ItemInfo(item);
    return NotifyParent(&info.hdr) == 0;
}

// Opens or closes an item on behalf of the program. The first opening sends TVN_ITEMEXPANDING and
// TVN_ITEMEXPANDED; a later collapse and a second opening send neither. An unknown code returns
// false, and an item already in the wanted state returns true without any message.
bool TreeViewCore::Expand(QTreeWidgetItem* item, UINT code)
{
    if (!item)
        return false;
    bool open = code == TVE_TOGGLE ? !item->isExpanded() : code == TVE_EXPAND;
    if (code != TVE_TOGGLE && code != TVE_EXPAND && code != TVE_COLLAPSE)
        return false;
    if (open == item->isExpanded())
        return true;
    // Expanding by code tells the parent only the first time, so the
    // parent can fill the item's children on demand.
    bool tell = open && !NodeOf(item)->expandedOnce;
    UINT action = open ? TVE_EXPAND : TVE_COLLAPSE;
    // A refusal leaves expandedOnce unset, so the next attempt asks the parent again.
    if (tell && !AskExpanding(item, action))
        return false;
    // setExpanded emits its signal before it returns, so the flag must be up around the call or
    // UserToggled would notify the parent as if the user had clicked.
    m_expanding = true;
    item->setExpanded(open);
    m_expanding = false;
    if (open)
        NodeOf(item)->expandedOnce = true;
    if (tell) {
        NMTREEVIEW info{};
        info.hdr.code = TVN_ITEMEXPANDED;
        info.action = action;
        info.itemNew = ItemInfo(item);
        NotifyParent(&info.hdr);
    }
    return true;
}

// Handles Qt's expanded and collapsed signals when the user caused them. Unlike Expand, it tells
// the parent each time, for closing as well as opening.
void TreeViewCore::UserToggled(QTreeWidgetItem* item, bool expanded)
{
    if (m_expanding)
        return;
    UINT action = expanded ? TVE_EXPAND : TVE_COLLAPSE;
    // Qt has opened or closed the item already; a refusal puts it back.
    if (!AskExpanding(item, action)) {
        // The flag keeps the reversal from coming back here as another toggle by the user.
        m_expanding = true;
        item->setExpanded(!expanded);
        m_expanding = false;
        return;
    }
    if (expanded)
        NodeOf(item)->expandedOnce = true;
    NMTREEVIEW info{};
    info.hdr.code = TVN_ITEMEXPANDED;
    info.action = action;
    info.itemNew = ItemInfo(item);
    NotifyParent(&info.hdr);
}

// Qt has already moved the current item when this runs. The parent is asked with TVN_SELCHANGING,
// and a nonzero answer moves the selection back; otherwise the images are switched and
// TVN_SELCHANGED follows.
void TreeViewCore::CurrentChanged(QTreeWidgetItem* now, QTreeWidgetItem* before)
{
    if (m_revertingSelection)
        return;
    // An item being deleted is no longer known; the parent hears only of
    // the new selection.
    if (before && !Item(HandleOf(before)))
        before = nullptr;
    NMTREEVIEW info{};
    info.hdr.code = TVN_SELCHANGING;
    info.action = m_selectAction;
    info.itemOld = ItemInfo(before);
    info.itemNew = ItemInfo(now);
    if (NotifyParent(&info.hdr) != 0) {
        m_revertingSelection = true;
        // A null `before` clears the selection. The signal from this call returns at the top of
        // the method because of the flag.
        view->setCurrentItem(before);
        m_revertingSelection = false;
        return;
    }
    // The current item is already `now`, so this gives the old item its normal image and the next
    // call gives the new one its selected image.
    if (before)
        ShowImage(before);
    if (now)
        ShowImage(now);
    info.hdr.code = TVN_SELCHANGED;
    // Filled in again, because the TVN_SELCHANGING handler may have changed the items' values.
    info.itemOld = ItemInfo(before);
    info.itemNew = ItemInfo(now);
    NotifyParent(&info.hdr);
}

// The full-width row in client coordinates. Qt gives an invalid rectangle for an item inside a
// collapsed parent, and an empty one is returned for it. The final shift goes from the viewport's
// coordinates to the view's.
QRect TreeViewCore::RowRect(QTreeWidgetItem* item) const
{
    QRect rect = view->visualItemRect(item);
    if (!rect.isValid())
        return QRect();
    rect.setLeft(0);
    rect.setWidth(view->viewport()->width());
    return rect.translated(view->viewport()->pos());
}

QRect TreeViewCore::TextRect(QTreeWidgetItem* item) const
{
    QRect rect = view->visualItemRect(item);
    if (!rect.isValid())
        return QRect();
    int left = rect.left();
    HIMAGELIST list = lists[TVSIL_NORMAL] ? lists[TVSIL_NORMAL]->m_hImageList : nullptr;
    // Room for the image is added only if the list has a cell for the image shown. With a 16-pixel
    // cell and a focus margin of 2, the margin is 3 and the caption starts 22 pixels further
    // right.
    if (ImageListCell(list, NodeOf(item)->ShownImage())) {
        int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        left += ImageListCellSize(list).width() + 2 * margin;
    }
    // The measured width plus 4 pixels of padding: a caption of 50 pixels gives a rectangle 54
    // wide.
    int width = NodeOf(item)->TextWidth() + 4;
    return QRect(left, rect.top(), width, rect.height()).translated(view->viewport()->pos());
}

// Finds the item at a client position and says which part of its row was hit. Outside the viewport
// it returns null with direction flags, which can combine, as with above and to the left. Inside
// but below the last row the flag is TVHT_NOWHERE.
HTREEITEM TreeViewCore::HitTest(POINT client, UINT* flags) const
{
    QPoint point(client.x, client.y);
    QRect area = view->viewport()->geometry();
    UINT where = 0;
    if (point.y() < area.top())
        where |= TVHT_ABOVE;
    if (point.y() > area.bottom())
        where |= TVHT_BELOW;
    if (point.x() < area.left())
        where |= TVHT_TOLEFT;
    if (point.x() > area.right())
        where |= TVHT_TORIGHT;
    QTreeWidgetItem* item = where ? nullptr : view->itemAt(point - area.topLeft());
    if (!item) {
        if (flags)
            *flags = where ? where : TVHT_NOWHERE;
        return nullptr;
    }
    QRect text = TextRect(item);
    QRect cell = view->visualItemRect(item).translated(area.topLeft());
    // The parts are tested from right to left. With the caption at 62 to 115, the cell starting at
    // 40 and an indentation of 20, x = 120 is right of the label, 70 the label, 50 the icon, 25
    // the button if the item has children, and 10 the indent.
    if (point.x() >= text.left())
        where = point.x() <= text.right() ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT;
    else if (point.x() >= cell.left())
        where = TVHT_ONITEMICON;
    else if (point.x() >= cell.left() - view->indentation() && item->childCount() > 0 && view->itemsExpandable())
        where = TVHT_ONITEMBUTTON;
    else
        where = TVHT_ONITEMINDENT;
    if (flags)
        *flags = where;
    return HandleOf(item);
}

// Sets both colours from the stored values each time, so going back to COLORREF(-1) restores the
// style's colour.
void TreeViewCore::Colours()
{
    QPalette palette = view->palette();
    QPalette standard = view->style()->standardPalette();
    palette.setColor(QPalette::Text, textColour == COLORREF(-1) ? standard.color(QPalette::Text) : QtColourOf(textColour));
    palette.setColor(QPalette::Base, backColour == COLORREF(-1) ? standard.color(QPalette::Base) : QtColourOf(backColour));
    view->setPalette(palette);
}

bool TreeViewCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The base handling may change the selection before it returns, and CurrentChanged then
        // reports this cause. It is reset afterwards, so selections made by the program are
        // reported as TVC_UNKNOWN.
        m_selectAction = TVC_BYMOUSE;
        ControlCore::WindowProc(message, wParam, lParam, result);
        m_selectAction = TVC_UNKNOWN;
        // Handlers run during the click may have destroyed the window, so the parent is notified
        // only if the window still exists.
        if (message == WM_LBUTTONDBLCLK && WindowLayer::Find(Window()))
            NotifyParent(NM_DBLCLK);
        return true;
    case WM_RBUTTONDOWN:
        // A right click leaves the selection alone: the parent decides
        // what it means.
        if (WindowLayer::Focus() != Window())
            WindowLayer::SetFocus(Window());
        *result = 0;
        return true;
    case WM_LBUTTONUP:
        ControlCore::WindowProc(message, wParam, lParam, result);
        if (WindowLayer::Find(Window()))
            NotifyParent(NM_CLICK);
        return true;
    case WM_RBUTTONUP:
        *result = 0;
        NotifyParent(NM_RCLICK);
        return true;
    case WM_RBUTTONDBLCLK:
        if (WindowLayer::Focus() != Window())
            WindowLayer::SetFocus(Window());
        *result = 0;
        NotifyParent(NM_RDBLCLK);
        return true;
    case WM_KEYDOWN:
        // Same bracket as for the mouse: a selection moved by this key is reported as
        // TVC_BYKEYBOARD.
        m_selectAction = TVC_BYKEYBOARD;
        ControlCore::WindowProc(message, wParam, lParam, result);
        m_selectAction = TVC_UNKNOWN;
        return true;
    case WM_PAINT:
        // A tree keeps the colours set on it; it does not ask WM_CTLCOLOR.
        m_defaultPaintSeen = true;
        return false;
    // Claims arrows and characters, so that a dialog leaves them to the tree and does not use them
    // to move between its controls.
    case WM_GETDLGCODE:
        *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return true;
    case WM_SETFOCUS:
        ControlCore::WindowProc(message, wParam, lParam, result);
        NotifyParent(NM_SETFOCUS);
        return true;
    // The parent is told first; false then leaves the message to the handling that follows.
    case WM_KILLFOCUS:
        NotifyParent(NM_KILLFOCUS);
        return false;
    default:
        return ControlCore::WindowProc(message, wParam, lParam, result);
    }
}

ControlCore* CTreeCtrl::MakeCore()
{
    return new TreeViewCore(m_hWnd);
}

// Null before the window is made, so callers test the result before using it.
TreeViewCore* CTreeCtrl::View() const
{
    return CoreAs<TreeViewCore>();
}

// Passes messages on unchanged and adds a bracket around WM_PAINT, from which the core learns
// whether a derived class painted the tree itself.
LRESULT CTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    TreeViewCore* core = message == WM_PAINT ? View() : nullptr;
    if (!core)
        return CControlWnd::WindowProc(message, wParam, lParam);
    core->BeforePaint();
    LRESULT result = CControlWnd::WindowProc(message, wParam, lParam);
    // The window may have gone while it painted.
    if (TreeViewCore* after = View(); after == core)
        core->AfterPaint();
    return result;
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"SysTreeView32", u"", style, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after)
{
    TreeViewCore* core = View();
    return core ? core->Insert(parent, after, TextOf(text), 0, 0, 0, 0) : nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    TreeViewCore* core = View();
    return core ? core->Insert(parent, after, TextOf(text), image, selectedImage, 0, 0) : nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert)
{
    TreeViewCore* core = View();
    if (!core || !insert)
        return nullptr;
    const TVITEM& item = insert->item;
    UINT state = (item.mask & TVIF_STATE) ? (item.state & item.stateMask) : 0;
    return core->Insert(insert->hParent, insert->hInsertAfter, (item.mask & TVIF_TEXT) ? TextOf(item.pszText) : QString(),
                        (item.mask & TVIF_IMAGE) ? item.iImage : 0,
                        (item.mask & TVIF_SELECTEDIMAGE) ? item.iSelectedImage : 0,
                        (item.mask & TVIF_PARAM) ? item.lParam : 0, state);
}

BOOL CTreeCtrl::InsertItems(HTREEITEM parent, const TVITEM* items, int count, HTREEITEM* handles)
{
    TreeViewCore* core = View();
    // Null arrays are accepted only with a count of zero. InsertLast does not check them, so this
    // test must come first.
    if (!core || count < 0 || (count > 0 && (!items || !handles)))
        return FALSE;
    return core->InsertLast(parent, items, count, handles);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM item)
{
    TreeViewCore* core = View();
    if (!core)
        return FALSE;
    // TVI_ROOT means the whole tree and succeeds even when it is empty. A stale handle becomes a
    // null item, for which Delete returns false.
    if (item == TVI_ROOT) {
        core->DeleteAll();
        return TRUE;
    }
    return core->Delete(core->Item(item));
}

BOOL CTreeCtrl::DeleteAllItems()
{
    return DeleteItem(TVI_ROOT);
}

UINT CTreeCtrl::GetCount() const
{
    TreeViewCore* core = View();
    if (!core)
        return 0;
    UINT count = 0;
    // Walks the entire tree, collapsed branches included, so the cost grows with the number of
    // items.
    for (QTreeWidgetItemIterator it(core->view); *it; ++it)
        ++count;
    return count;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text)
{
    TreeNode* found = NodeIn(View(), item);
    if (!found)
        return FALSE;
    found->setText(0, TextOf(text));
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    TreeNode* found = NodeIn(View(), item);
    if (!found)
        return CString();
    QString text = found->text(0);
    return CString(reinterpret_cast<const char16_t*>(text.utf16()), int(text.size()));
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data)
{
    TreeNode* found = NodeIn(View(), item);
    if (!found)
        return FALSE;
    // Held in a member and not in Qt's data, so changing it causes no signal and no repaint.
    found->param = LPARAM(data);
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TreeNode* found = NodeIn(View(), item);
    return found ? DWORD_PTR(found->param) : 0;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage)
{
    TreeNode* found = NodeIn(View(), item);
    TreeViewCore* core = View();
    // A node can only be found through a core, so this test also covers `core` before it is used
    // below.
    if (!found)
        return FALSE;
    // The current item switches to its new selected image at once; another item shows the normal
    // one.
    found->SetImages(image, selectedImage, found == core->view->currentItem() ? selectedImage : image);
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TreeNode* found = NodeIn(View(), item);
    if (!found)
        return FALSE;
    image = found->Image();
    selectedImage = found->SelectedImage();
    return TRUE;
}

// Changes just the bits named in the mask. Expansion goes through Expand, with its notifications
// and a possible refusal by the parent. The selected bit acts when it is set; clearing it leaves
// the selection as it is.
BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask)
{
    TreeNode* found = NodeIn(View(), item);
    TreeViewCore* core = View();
    if (!found)
        return FALSE;
    if (mask & TVIS_BOLD) {
        QFont font = found->font(0);
        font.setBold((state & TVIS_BOLD) != 0);
        found->setFont(0, font);
    }
    if (mask & TVIS_EXPANDED)
        core->Expand(found, (state & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
    if ((mask & TVIS_SELECTED) && (state & TVIS_SELECTED))
        core->view->setCurrentItem(found);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    TreeNode* found = NodeIn(View(), item);
    TreeViewCore* core = View();
    if (!found)
        return 0;
    // The bits are gathered from the live item and then cut down to those asked for; a mask of 0
    // gives 0.
    UINT state = 0;
    if (found->isExpanded())
        state |= TVIS_EXPANDED;
    if (found->expandedOnce)
        state |= TVIS_EXPANDEDONCE;
    if (found == core->view->currentItem())
        state |= TVIS_SELECTED;
    if (found->font(0).bold())
        state |= TVIS_BOLD;
    return state & mask;
}

BOOL CTreeCtrl::SetItem(const TVITEM* item)
{
    if (!item || !View() || !View()->Item(item->hItem))
        return FALSE;
    if (item->mask & TVIF_TEXT)
        SetItemText(item->hItem, item->pszText);
    if (item->mask & TVIF_PARAM)
        SetItemData(item->hItem, DWORD_PTR(item->lParam));
    // SetItemImage takes both images, so the one missing from the mask is read first and written
    // back. An item with images 1 and 2, given just a new image 5, ends with 5 and 2.
    if (item->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        int image = 0;
        int selectedImage = 0;
        GetItemImage(item->hItem, image, selectedImage);
        SetItemImage(item->hItem, (item->mask & TVIF_IMAGE) ? item->iImage : image,
                     (item->mask & TVIF_SELECTEDIMAGE) ? item->iSelectedImage : selectedImage);
    }
    if (item->mask & TVIF_STATE)
        SetItemState(item->hItem, item->state, item->stateMask);
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* item) const
{
    TreeNode* found = item ? NodeIn(View(), item->hItem) : nullptr;
    if (!found)
        return FALSE;
    if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // Leaves room for the terminating zero: a buffer of 80 receives at most 79 characters.
        // Longer captions are cut.
        QString text = found->text(0).left(item->cchTextMax - 1);
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), item->pszText);
        item->pszText[text.size()] = u'\0';
    }
    if (item->mask & TVIF_PARAM)
        item->lParam = found->param;
    if (item->mask & TVIF_IMAGE)
        item->iImage = found->Image();
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = found->SelectedImage();
    if (item->mask & TVIF_STATE)
        item->state = GetItemState(item->hItem, item->stateMask);
    if (item->mask & TVIF_CHILDREN)
        item->cChildren = found->childCount() > 0 ? 1 : 0;
    return TRUE;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TreeNode* found = NodeIn(View(), item);
    return found && found->childCount() > 0;
}

// Gives the caption's rectangle or the whole row. It fails for an item hidden in a collapsed
// branch. QRect's right and bottom are the last pixels inside, while a RECT ends one past them:
// left 10 and width 5 give right() 14 and a RECT right of 15.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, BOOL textOnly) const
{
    TreeNode* found = NodeIn(View(), item);
    TreeViewCore* core = View();
    if (!found || !rect)
        return FALSE;
    QRect area = textOnly ? core->TextRect(found) : core->RowRect(found);
    if (!area.isValid())
        return FALSE;
    *rect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code)
{
    TreeViewCore* core = View();
    return core && core->Expand(core->Item(item), code);
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item)
{
    TreeNode* found = NodeIn(View(), item);
    TreeViewCore* core = View();
    if (!found)
        return FALSE;
    // Opens the ancestors from the nearest up to the top level. Going through Expand means that
    // one opened for the first time is announced to the parent.
    for (QTreeWidgetItem* above = found->parent(); above; above = above->parent())
        core->Expand(above, TVE_EXPAND);
    core->view->scrollToItem(found);
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item)
{
    TreeViewCore* core = View();
    if (!core)
        return FALSE;
    // Null clears the selection and counts as success, while an unknown handle fails.
    if (!item) {
        core->view->setCurrentItem(nullptr);
        return TRUE;
    }
    QTreeWidgetItem* found = core->Item(item);
    if (!found)
        return FALSE;
    EnsureVisible(item);
    core->view->setCurrentItem(found);
    // The parent may have refused in TVN_SELCHANGING, and CurrentChanged has then put the old item
    // back, so the result is read from the view.
    return core->view->currentItem() == found;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    TreeViewCore* core = View();
    return core ? core->HandleOf(core->view->currentItem()) : nullptr;
}

// The one place where the tree is walked; the Get...Item methods below call it with their code.
// The root, caret and first-visible codes ignore `item`; the others need a known handle. Where
// there is no such neighbour the result is null.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const
{
    TreeViewCore* core = View();
    if (!core)
        return nullptr;
    QTreeWidget* view = core->view;
    if (code == TVGN_ROOT)
        return core->HandleOf(view->topLevelItem(0));
    if (code == TVGN_CARET)
        return core->HandleOf(view->currentItem());
    // The item under a point just inside the viewport's top left corner is the first visible one.
    if (code == TVGN_FIRSTVISIBLE)
        return core->HandleOf(view->itemAt(QPoint(1, 1)));
    QTreeWidgetItem* found = core->Item(item);
    if (!found)
        return nullptr;
    QTreeWidgetItem* parent = found->parent();
    int index = parent ? parent->indexOfChild(found) : view->indexOfTopLevelItem(found);
    auto sibling = [&](int at) {
        return parent ? parent->child(at) : view->topLevelItem(at);   // null outside the range
    };
    switch (code) {
    case TVGN_NEXT: return core->HandleOf(sibling(index + 1));
    case TVGN_PREVIOUS: return core->HandleOf(index > 0 ? sibling(index - 1) : nullptr);
    case TVGN_PARENT: return core->HandleOf(parent);
    case TVGN_CHILD: return core->HandleOf(found->child(0));
    // The view's own order skips the children of collapsed items, so this steps from row to row
    // across levels, unlike TVGN_NEXT, which stays among siblings.
    case TVGN_NEXTVISIBLE: return core->HandleOf(view->itemBelow(found));
    case TVGN_PREVIOUSVISIBLE: return core->HandleOf(view->itemAbove(found));
    default: return nullptr;
    }
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    return GetNextItem(nullptr, TVGN_ROOT);
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const
{
    // Null is treated like TVI_ROOT and gives the first top-level item.
    if (item == TVI_ROOT || !item)
        return GetRootItem();
    return GetNextItem(item, TVGN_CHILD);
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    return GetNextItem(item, TVGN_NEXT);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    return GetNextItem(item, TVGN_PREVIOUS);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return GetNextItem(item, TVGN_PARENT);
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    return GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const
{
    return GetNextItem(item, TVGN_NEXTVISIBLE);
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const
{
    TreeViewCore* core = View();
    if (!core) {
        if (flags)
            *flags = TVHT_NOWHERE;
        return nullptr;
    }
    return core->HitTest(point, flags);
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* info) const
{
    if (!info)
        return nullptr;
    // Fills both hItem and flags of the caller's record; hItem becomes null when no item is hit.
    info->hItem = HitTest(info->pt, &info->flags);
    return info->hItem;
}

// Returns the list set before, or null when `which` is outside 0 to 2, in which case nothing
// changes.
CImageList* CTreeCtrl::SetImageList(CImageList* list, int which)
{
    TreeViewCore* core = View();
    if (!core || which < 0 || which > 2)
        return nullptr;
    CImageList* previous = core->lists[which];
    core->lists[which] = list;
    // Only this list affects the rows. The icon size follows its cells, and the rows are laid out
    // again because their size may differ.
    if (which == TVSIL_NORMAL) {
        QSize cell = ImageListCellSize(list ? list->m_hImageList : nullptr);
        core->view->setIconSize(cell);
        core->view->doItemsLayout();
    }
    return previous;
}

CImageList* CTreeCtrl::GetImageList(int which) const
{
    TreeViewCore* core = View();
    return core && which >= 0 && which <= 2 ? core->lists[which] : nullptr;
}

// Returns the colour set before, COLORREF(-1) if there was none. Passing COLORREF(-1) goes back to
// the style's text colour.
COLORREF CTreeCtrl::SetTextColor(COLORREF colour)
{
    TreeViewCore* core = View();
    if (!core)
        return COLORREF(-1);
    COLORREF previous = core->textColour;
    core->textColour = colour;
    core->Colours();
    return previous;
}

COLORREF CTreeCtrl::SetBkColor(COLORREF colour)
{
    TreeViewCore* core = View();
    if (!core)
        return COLORREF(-1);
    COLORREF previous = core->backColour;
    core->backColour = colour;
    core->Colours();
    return previous;
}

COLORREF CTreeCtrl::GetTextColor() const
{
    TreeViewCore* core = View();
    return core ? core->textColour : COLORREF(-1);
}

COLORREF CTreeCtrl::GetBkColor() const
{
    TreeViewCore* core = View();
    return core ? core->backColour : COLORREF(-1);
}

int CTreeCtrl::SetItemHeight(int height)
{
    TreeViewCore* core = View();
    if (!core)
        return 0;
    // Read before the new height is stored, as GetItemHeight would otherwise return the new one.
    int previous = GetItemHeight();
    // Values below 1 become 1, because 0 would tell the delegate that no height was set.
    core->delegate->rowHeight = std::max(height, 1);
    // Every row has that height now, so the view need not measure each row
    // it lays out.
    core->view->setUniformRowHeights(true);
    core->view->doItemsLayout();
    return previous;
}

int CTreeCtrl::GetItemHeight() const
{
    TreeViewCore* core = View();
    if (!core)
        return 0;
    if (core->delegate->rowHeight > 0)
        return core->delegate->rowHeight;
    // Without a set height, the first row is measured. An empty tree has no row, so the height of
    // the view's font stands in for it.
    QTreeWidgetItem* first = core->view->topLevelItem(0);
    return first ? core->view->visualItemRect(first).height() : QFontMetrics(core->view->font()).height();
}
