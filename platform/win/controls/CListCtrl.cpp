#include "CListCtrl.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

#include "ImageListDelegate.h"
#include "ItemSearch.h"
#include "OwnerDrawnItems.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

// A report view whose rows its parent draws when the list is owner-drawn.
class ReportView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

    OwnerDrawnItems* ownerDrawn = nullptr;

    // Tells the view that `item`'s row changed in every column.
    void RowChanged(QTreeWidgetItem* item)
    {
        if (columnCount() == 0)
            return;
        const QModelIndex first = indexFromItem(item, 0);
        if (first.isValid())
            emit model()->dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!ownerDrawn) {
            QTreeWidget::drawRow(painter, option, index);
            return;
        }
        QRect row(0, option.rect.top(), std::max(viewport()->width(), header()->length()), option.rect.height());
        UINT state = 0;
        if (selectionModel()->isSelected(index))
            state |= ODS_SELECTED;
        if (currentIndex().row() == index.row() && hasFocus())
            state |= ODS_FOCUS;
        if (!isEnabled())
            state |= ODS_DISABLED;
        ownerDrawn->Draw(painter, row, index.row(), ULONG_PTR(index.data(kDataRole).toULongLong()), state,
                         ODA_DRAWENTIRE);
    }
};

// A row whose data word, image index and texts are members of its own: a
// list of thousands of rows makes and drops no lists of variants for them,
// and a row's texts take one store of their own, not two lists grown column
// by column.
class ReportItem final : public QTreeWidgetItem {
public:
    LPARAM word = 0;
    int image = 0;
    bool hasImage = false;
    // The row's place while new rows are merged in: the view's sort puts the
    // rows in this order, keeping selection and focus on their rows.
    int rank = 0;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        return rank < static_cast<const ReportItem&>(other).rank;
    }

    // Room for the texts of `count` columns, before they are written.
    void ReserveColumns(size_t count)
    {
        if (count > m_texts.size())
            m_texts.resize(count);
    }

    QVariant data(int column, int role) const override
    {
        if (column == 0 && role == kDataRole)
            return QVariant::fromValue<qulonglong>(qulonglong(word));
        if (column == 0 && role == kImageRole)
            return hasImage ? QVariant(image) : QVariant();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return column >= 0 && size_t(column) < m_texts.size() ? m_texts[size_t(column)] : QVariant();
        return QTreeWidgetItem::data(column, role);
    }
    void setData(int column, int role, const QVariant& value) override
    {
        if (column == 0 && role == kDataRole) {
            const auto changed = LPARAM(value.toULongLong());
            if (changed != word) {
                word = changed;
                rowChanged();
            }
            return;
        }
        if (column == 0 && role == kImageRole) {
            if (value.isValid() != hasImage || (hasImage && value.toInt() != image)) {
                hasImage = value.isValid();
                image = hasImage ? value.toInt() : 0;
                rowChanged();
            }
            return;
        }
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0) {
            if (size_t(column) >= m_texts.size())
                m_texts.resize(size_t(column) + 1);
            else if (m_texts[size_t(column)] == value)
                return;
            m_texts[size_t(column)] = value;
            rowChanged();
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    // The item keeps no values of Qt's own for its row, so Qt's own change
    // notice would name no columns: the view is told of the whole row.
    void rowChanged()
    {
        if (auto* view = static_cast<ReportView*>(treeWidget()))
            view->RowChanged(this);
    }

    // The texts by column; a column never written holds no value.
    std::vector<QVariant> m_texts;
};

// The text as QString::fromUtf16 reads it. That call takes a leading
// byte-order mark as a mark (dropped, or the units swapped after a reversed
// one); any other text it copies unit for unit, which is done here without
// its decoder, since a list of thousands of rows writes every row's texts.
QString TextOf(std::u16string_view text)
{
    if (text.empty() || text.front() == 0xFEFF || text.front() == 0xFFFE)
        return QString::fromUtf16(text.data(), qsizetype(text.size()));
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

QString TextOf(LPCTSTR text)
{
    return text ? TextOf(std::u16string_view(text)) : QString();
}

// What reaches a list to be shown or to take input: held rows are placed
// before it.
bool ShowsOrTakesInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

}

class ListViewCore : public ControlCore {
public:
    explicit ListViewCore(HWND window);

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    ReportView* view = nullptr;
    CImageList* lists[3] = {nullptr, nullptr, nullptr};
    DWORD extendedStyle = 0;
    int selectionMark = -1;

    int Count() const { return view->topLevelItemCount(); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    QTreeWidgetItem* Item(int index) const { return Valid(index) ? view->topLevelItem(index) : nullptr; }
    int Insert(int index, const QString& text, int image, LPARAM data,
               const std::vector<std::u16string>& subItemTexts = {});
    bool InsertRows(const std::vector<int>& places, const CListCtrl::RowWriter& write);
    UINT StateOf(int index) const;
    void SetState(int index, UINT state, UINT mask);
    void Sort(PFNLVCOMPARE compare, LPARAM sortData);
    int RowAt(POINT client, int* column = nullptr) const;
    void ShowColours(COLORREF text, bool setText, COLORREF background, bool setBackground);

    // Rows its list holds back (CListCtrl::HoldRows): placed by the list
    // once, before the next call, paint or input, or at the next turn.
    void HoldRows();
    void PlaceHeldRows();

protected:
    UINT ColourMessage() const override { return WM_CTLCOLORLISTBOX; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReportItem* MakeItem(const QString& text, int image, LPARAM data,
                         const std::vector<std::u16string>& subItemTexts) const;
    void SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void NotifyActivate(UINT code, LPARAM lParam);

    // Rows being moved by a sort keep their selection without telling the
    // parent.
    bool m_reordering = false;
    bool m_rowsHeld = false;
    bool m_placementPosted = false;
};

ListViewCore::ListViewCore(HWND window) : ControlCore(window)
{
    DWORD style = Style();
    view = new ReportView(Host());
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::ClickFocus);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setColumnCount(0);
    view->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setHeaderHidden((style & LVS_NOCOLUMNHEADER) != 0);
    view->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    view->header()->setSectionsMovable(false);
    view->header()->setStretchLastSection(false);
    // An owner-drawn list's rows are drawn by its parent alone, so it is
    // given no delegate of its own to replace.
    if (style & LVS_OWNERDRAWFIXED) {
        view->ownerDrawn = new OwnerDrawnItems(*this, ODT_LISTVIEW, false, kDataRole, view);
        view->setItemDelegate(view->ownerDrawn);
        // The parent is asked the row height once, while the list is made.
        view->ownerDrawn->FixedHeight();
    } else {
        view->setItemDelegate(new ImageListDelegate(
            [this] { return lists[LVSIL_SMALL] ? lists[LVSIL_SMALL]->m_hImageList : nullptr; }, kImageRole, view));
    }
    QObject::connect(view->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        NMLISTVIEW info{};
        info.hdr.code = LVN_COLUMNCLICK;
        info.iItem = -1;
        info.iSubItem = column;
        NotifyParent(&info.hdr);
    });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         SelectionChanged(selected, deselected);
                     });
    AttachWidget(view);
}

void ListViewCore::SelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (m_reordering)
        return;
    std::vector<std::pair<int, bool>> changes;
    for (const QModelIndex& index : deselected.indexes()) {
        if (index.column() == 0)
            changes.emplace_back(index.row(), false);
    }
    for (const QModelIndex& index : selected.indexes()) {
        if (index.column() == 0)
            changes.emplace_back(index.row(), true);
    }
    for (auto [row, nowSelected] : changes) {
        if (nowSelected)
            selectionMark = row;
        QTreeWidgetItem* item = Item(row);
        NMLISTVIEW info{};
        info.hdr.code = LVN_ITEMCHANGED;
        info.iItem = row;
        info.uChanged = LVIF_STATE;
        info.uNewState = nowSelected ? LVIS_SELECTED : 0;
        info.uOldState = nowSelected ? 0 : LVIS_SELECTED;
        info.lParam = item ? LPARAM(item->data(0, kDataRole).toULongLong()) : 0;
        NotifyParent(&info.hdr);
    }
}

int ListViewCore::Insert(int index, const QString& text, int image, LPARAM data,
                         const std::vector<std::u16string>& subItemTexts)
{
    if (index < 0)
        return -1;
    if (Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool descending = Style() & LVS_SORTDESCENDING;
        index = 0;
        while (index < Count()) {
            int order = Item(index)->text(0).compare(text, Qt::CaseInsensitive);
            if (descending ? order < 0 : order > 0)
                break;
            ++index;
        }
    }
    index = std::min(index, Count());
    view->insertTopLevelItem(index, MakeItem(text, image, data, subItemTexts));
    return index;
}

ReportItem* ListViewCore::MakeItem(const QString& text, int image, LPARAM data,
                                   const std::vector<std::u16string>& subItemTexts) const
{
    auto* item = new ReportItem;
    const size_t columns = size_t(std::max(1, view->columnCount()));
    item->ReserveColumns(columns);
    item->setText(0, text);
    item->word = data;
    item->hasImage = image >= 0;
    item->image = image >= 0 ? image : 0;
    // Written before the row is in the view, the texts tell the view
    // nothing one by one.
    for (size_t column = 1; column < columns && column <= subItemTexts.size(); ++column)
        item->setText(int(column), TextOf(subItemTexts[column - 1]));
    return item;
}

bool ListViewCore::InsertRows(const std::vector<int>& places, const CListCtrl::RowWriter& write)
{
    if (Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING))
        return false;
    const int present = Count();
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i] < 0 || places[i] > present || (i > 0 && places[i] < places[i - 1]))
            return false;
    }
    if (places.empty())
        return true;
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(places.size()));
    struct RowState {
        int row;
        UINT state, mask;
    };
    std::vector<RowState> states;
    std::vector<std::u16string> texts;
    for (size_t i = 0; i < places.size(); ++i) {
        LVITEM info {};
        write(i, info, texts);
        ReportItem* item = MakeItem((info.mask & LVIF_TEXT) ? TextOf(info.pszText) : QString(),
                                    (info.mask & LVIF_IMAGE) ? info.iImage : -1,
                                    (info.mask & LVIF_PARAM) ? info.lParam : 0, texts);
        items.append(item);
        if (info.mask & LVIF_STATE)
            states.push_back({places[i] + int(i), info.state, info.stateMask});
    }
    if (places.front() == places.back()) {
        // All in one place: one insert.
        view->insertTopLevelItems(places.front(), items);
    } else {
        // Each row is given its final place, the new ones go in at the end
        // and the view's stable sort moves them all where they belong in
        // one change of its layout.
        size_t next = 0;
        for (int row = 0; row < present; ++row) {
            for (; next < places.size() && places[next] <= row; ++next)
                static_cast<ReportItem*>(items[qsizetype(next)])->rank = places[next] + int(next);
            static_cast<ReportItem*>(Item(row))->rank = row + int(next);
        }
        for (; next < places.size(); ++next)
            static_cast<ReportItem*>(items[qsizetype(next)])->rank = places[next] + int(next);
        view->addTopLevelItems(items);
        view->invisibleRootItem()->sortChildren(0, Qt::AscendingOrder);
    }
    for (const RowState& state : states)
        SetState(state.row, state.state, state.mask);
    return true;
}

UINT ListViewCore::StateOf(int index) const
{
    QTreeWidgetItem* item = Item(index);
    if (!item)
        return 0;
    UINT state = item->isSelected() ? LVIS_SELECTED : 0;
    if (view->currentItem() == item)
        state |= LVIS_FOCUSED;
    return state;
}

void ListViewCore::SetState(int index, UINT state, UINT mask)
{
    // -1 changes every row.
    int first = index == -1 ? 0 : index;
    int last = index == -1 ? Count() - 1 : index;
    for (int row = first; row <= last; ++row) {
        QTreeWidgetItem* item = Item(row);
        if (!item)
            continue;
        if (mask & LVIS_FOCUSED && state & LVIS_FOCUSED)
            view->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        if (mask & LVIS_SELECTED) {
            if ((state & LVIS_SELECTED) && view->selectionMode() == QAbstractItemView::SingleSelection)
                view->clearSelection();
            item->setSelected((state & LVIS_SELECTED) != 0);
        }
    }
}

void ListViewCore::Sort(PFNLVCOMPARE compare, LPARAM sortData)
{
    if (!compare)
        return;
    std::vector<QTreeWidgetItem*> rows;
    std::vector<QTreeWidgetItem*> selected;
    QTreeWidgetItem* current = view->currentItem();
    for (int i = 0; i < Count(); ++i) {
        rows.push_back(Item(i));
        if (Item(i)->isSelected())
            selected.push_back(Item(i));
    }
    auto dataOf = [](QTreeWidgetItem* item) { return LPARAM(item->data(0, kDataRole).toULongLong()); };
    std::stable_sort(rows.begin(), rows.end(), [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return compare(dataOf(a), dataOf(b), sortData) < 0;
    });
    m_reordering = true;
    while (Count() > 0)
        view->takeTopLevelItem(0);
    for (QTreeWidgetItem* item : rows)
        view->addTopLevelItem(item);
    if (current)
        view->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
    m_reordering = false;
}

void ListViewCore::HoldRows()
{
    m_rowsHeld = true;
    if (m_placementPosted)
        return;
    m_placementPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_placementPosted = false;
            PlaceHeldRows();
        },
        Qt::QueuedConnection);
}

void ListViewCore::PlaceHeldRows()
{
    if (!m_rowsHeld)
        return;
    m_rowsHeld = false;
    // The list object of the window now: a wrapper gone with its window
    // leaves nothing to place.
    if (auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(Window())))
        list->PlaceHeldRows();
}

bool ListViewCore::eventFilter(QObject* watched, QEvent* event)
{
    if (m_rowsHeld && ShowsOrTakesInput(event->type()))
        PlaceHeldRows();
    return ControlCore::eventFilter(watched, event);
}

int ListViewCore::RowAt(POINT client, int* column) const
{
    QPoint point = view->viewport()->mapFrom(view, QPoint(client.x, client.y));
    QModelIndex index = view->indexAt(point);
    if (column)
        *column = index.isValid() ? index.column() : view->header()->logicalIndexAt(point.x());
    return index.isValid() ? index.row() : -1;
}

void ListViewCore::ShowColours(COLORREF text, bool setText, COLORREF background, bool setBackground)
{
    QPalette palette = view->palette();
    if (setText)
        palette.setColor(QPalette::Text, QColor(GetRValue(text), GetGValue(text), GetBValue(text)));
    if (setBackground)
        palette.setColor(QPalette::Base, QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    view->setPalette(palette);
}

void ListViewCore::NotifyActivate(UINT code, LPARAM lParam)
{
    NMITEMACTIVATE info{};
    info.hdr.code = code;
    info.ptAction = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    info.iItem = RowAt(info.ptAction, &info.iSubItem);
    if (QTreeWidgetItem* item = Item(info.iItem))
        info.lParam = LPARAM(item->data(0, kDataRole).toULongLong());
    NotifyParent(&info.hdr);
}

bool ListViewCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    PlaceHeldRows();
    switch (message) {
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK: {
        ControlCore::WindowProc(message, wParam, lParam, result);
        // The header is no row: its clicks are LVN_COLUMNCLICK.
        QPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!view->viewport()->geometry().contains(point))
            return true;
        if (WindowLayer::Find(Window()))
            NotifyActivate(message == WM_LBUTTONUP ? NM_CLICK : message == WM_RBUTTONUP ? NM_RCLICK : NM_DBLCLK,
                           lParam);
        return true;
    }
    case WM_PAINT:
        // A list keeps the colours set on it; it does not ask WM_CTLCOLOR.
        return false;
    case WM_GETDLGCODE:
        *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return true;
    case WM_SETFOCUS:
        ControlCore::WindowProc(message, wParam, lParam, result);
        NotifyParent(NM_SETFOCUS);
        return true;
    case WM_KILLFOCUS:
        NotifyParent(NM_KILLFOCUS);
        return false;
    default:
        return ControlCore::WindowProc(message, wParam, lParam, result);
    }
}

ControlCore* CListCtrl::MakeCore()
{
    return new ListViewCore(m_hWnd);
}

ListViewCore* CListCtrl::View() const
{
    ListViewCore* core = CoreAs<ListViewCore>();
    if (core)
        core->PlaceHeldRows();
    return core;
}

void CListCtrl::HoldRows()
{
    if (ListViewCore* core = CoreAs<ListViewCore>())
        core->HoldRows();
}

void CListCtrl::SettleRows()
{
    View();
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"SysListView32", u"", style, rect, parent, id);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int)
{
    ListViewCore* core = View();
    if (!core || column < 0)
        return -1;
    QTreeWidget* view = core->view;
    int count = view->columnCount();
    column = std::min(column, count);
    QTreeWidgetItem* header = view->headerItem();
    // Qt adds a column at the end: the headings and widths from the new
    // column's place on shift one to the right, and those before it stay
    // untouched. Every width set has the header measure its font for the
    // least section size, so a list given its columns one by one at the
    // end sets one width per column, not all of them again each time.
    std::vector<QString> headings;
    std::vector<int> widths;
    for (int i = column; i < count; ++i) {
        headings.push_back(header->text(i));
        widths.push_back(view->columnWidth(i));
    }
    headings.insert(headings.begin(), TextOf(heading));
    widths.insert(widths.begin(), width >= 0 ? width : 60);
    view->setColumnCount(count + 1);
    for (int row = 0; row < core->Count(); ++row) {
        QTreeWidgetItem* item = core->Item(row);
        for (int i = count; i > column; --i)
            item->setText(i, item->text(i - 1));
        if (column > 0)
            item->setText(column, QString());
    }
    Qt::Alignment align = (format & 0x3) == LVCFMT_RIGHT    ? Qt::AlignRight
                          : (format & 0x3) == LVCFMT_CENTER ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
    for (int i = column; i <= count; ++i) {
        header->setText(i, headings[size_t(i - column)]);
        view->setColumnWidth(i, widths[size_t(i - column)]);
    }
    header->setTextAlignment(column, align | Qt::AlignVCenter);
    return column;
}

BOOL CListCtrl::DeleteColumn(int column)
{
    ListViewCore* core = View();
    if (!core || column < 0 || column >= core->view->columnCount())
        return FALSE;
    QTreeWidget* view = core->view;
    int count = view->columnCount();
    QTreeWidgetItem* header = view->headerItem();
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
        widths.push_back(view->columnWidth(i));
    for (int row = -1; row < core->Count(); ++row) {
        QTreeWidgetItem* item = row < 0 ? header : core->Item(row);
        for (int i = column; i + 1 < count; ++i)
            item->setText(i, item->text(i + 1));
    }
    widths.erase(widths.begin() + column);
    view->setColumnCount(count - 1);
    for (int i = 0; i + 1 < count; ++i)
        view->setColumnWidth(i, widths[size_t(i)]);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    ListViewCore* core = View();
    return core ? core->view->columnCount() : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    ListViewCore* core = View();
    if (!core || column < 0 || column >= core->view->columnCount())
        return FALSE;
    if (width < 0)
        core->view->resizeColumnToContents(column);
    else
        core->view->setColumnWidth(column, width);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const
{
    ListViewCore* core = View();
    return core && column >= 0 && column < core->view->columnCount() ? core->view->columnWidth(column) : 0;
}

int CListCtrl::InsertItem(int index, LPCTSTR text)
{
    return InsertItem(index, text, -1);
}

int CListCtrl::InsertItem(int index, LPCTSTR text, int image)
{
    ListViewCore* core = View();
    return core ? core->Insert(index, TextOf(text), image, 0) : -1;
}

int CListCtrl::InsertItem(const LVITEM* item)
{
    return InsertItem(item, {});
}

int CListCtrl::InsertItem(const LVITEM* item, const std::vector<std::u16string>& subItemTexts)
{
    ListViewCore* core = View();
    if (!core || !item || item->iSubItem != 0)
        return -1;
    int index = core->Insert(item->iItem, (item->mask & LVIF_TEXT) ? TextOf(item->pszText) : QString(),
                             (item->mask & LVIF_IMAGE) ? item->iImage : -1,
                             (item->mask & LVIF_PARAM) ? item->lParam : 0, subItemTexts);
    if (index >= 0 && (item->mask & LVIF_STATE))
        core->SetState(index, item->state, item->stateMask);
    return index;
}

BOOL CListCtrl::InsertItems(const std::vector<int>& places, const RowWriter& write)
{
    ListViewCore* core = View();
    return core && write && core->InsertRows(places, write) ? TRUE : FALSE;
}

BOOL CListCtrl::DeleteItem(int index)
{
    ListViewCore* core = View();
    if (!core || !core->Valid(index))
        return FALSE;
    delete core->view->takeTopLevelItem(index);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    ListViewCore* core = View();
    if (!core)
        return FALSE;
    core->view->clear();
    core->selectionMark = -1;
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    ListViewCore* core = View();
    return core ? core->Count() : 0;
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text)
{
    ListViewCore* core = View();
    QTreeWidgetItem* item = core ? core->Item(index) : nullptr;
    if (!item || subItem < 0 || subItem >= std::max(1, core->view->columnCount()))
        return FALSE;
    item->setText(subItem, TextOf(text));
    return TRUE;
}

CString CListCtrl::GetItemText(int index, int subItem) const
{
    ListViewCore* core = View();
    QTreeWidgetItem* item = core ? core->Item(index) : nullptr;
    if (!item || subItem < 0)
        return CString();
    return CString(item->text(subItem).toStdU16String());
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int length) const
{
    if (!buffer || length <= 0)
        return 0;
    std::u16string text = GetItemText(index, subItem).GetString();
    size_t count = std::min(text.size(), size_t(length - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = u'\0';
    return int(count);
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data)
{
    ListViewCore* core = View();
    QTreeWidgetItem* item = core ? core->Item(index) : nullptr;
    if (!item)
        return FALSE;
    item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(qulonglong(data)));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const
{
    ListViewCore* core = View();
    QTreeWidgetItem* item = core ? core->Item(index) : nullptr;
    return item ? DWORD_PTR(item->data(0, kDataRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItem(const LVITEM* info)
{
    ListViewCore* core = View();
    QTreeWidgetItem* item = core && info ? core->Item(info->iItem) : nullptr;
    if (!item || info->iSubItem < 0)
        return FALSE;
    if (info->mask & LVIF_TEXT)
        item->setText(info->iSubItem, TextOf(info->pszText));
    if (info->iSubItem == 0 && (info->mask & LVIF_IMAGE))
        item->setData(0, kImageRole, info->iImage);
    if (info->iSubItem == 0 && (info->mask & LVIF_PARAM))
        item->setData(0, kDataRole, QVariant::fromValue<qulonglong>(qulonglong(info->lParam)));
    if (info->mask & LVIF_STATE)
        core->SetState(info->iItem, info->state, info->stateMask);
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* info) const
{
    ListViewCore* core = View();
    QTreeWidgetItem* item = core && info ? core->Item(info->iItem) : nullptr;
    if (!item || info->iSubItem < 0)
        return FALSE;
    if ((info->mask & LVIF_TEXT) && info->pszText)
        GetItemText(info->iItem, info->iSubItem, info->pszText, info->cchTextMax);
    if (info->mask & LVIF_IMAGE) {
        QVariant image = item->data(0, kImageRole);
        info->iImage = image.isValid() ? image.toInt() : -1;
    }
    if (info->mask & LVIF_PARAM)
        info->lParam = LPARAM(item->data(0, kDataRole).toULongLong());
    if (info->mask & LVIF_STATE)
        info->state = core->StateOf(info->iItem) & info->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    ListViewCore* core = View();
    if (!core || (index != -1 && !core->Valid(index)))
        return FALSE;
    core->SetState(index, state, mask);
    return TRUE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const
{
    ListViewCore* core = View();
    return core ? core->StateOf(index) & mask : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    ListViewCore* core = View();
    if (!core)
        return -1;
    for (int row = std::max(start + 1, 0); row < core->Count(); ++row) {
        UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
        if ((core->StateOf(row) & wanted) == wanted)
            return row;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const
{
    ListViewCore* core = View();
    return core ? UINT(core->view->selectedItems().size()) : 0;
}

int CListCtrl::GetSelectionMark() const
{
    ListViewCore* core = View();
    return core && core->Valid(core->selectionMark) ? core->selectionMark : -1;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL)
{
    ListViewCore* core = View();
    if (!core || !core->Valid(index))
        return FALSE;
    core->view->scrollToItem(core->Item(index));
    return TRUE;
}

int CListCtrl::FindItem(const LVFINDINFO* find, int start) const
{
    ListViewCore* core = View();
    if (!core || !find)
        return -1;
    // The search starts after `start` and does not wrap round.
    for (int row = std::max(start + 1, 0); row < core->Count(); ++row) {
        QTreeWidgetItem* item = core->Item(row);
        if (find->flags & LVFI_PARAM) {
            if (LPARAM(item->data(0, kDataRole).toULongLong()) == find->lParam)
                return row;
            continue;
        }
        if (find->flags & (LVFI_STRING | LVFI_PARTIAL)) {
            QString text = TextOf(find->psz);
            bool match = (find->flags & LVFI_PARTIAL) ? item->text(0).startsWith(text, Qt::CaseInsensitive)
                                                      : item->text(0).compare(text, Qt::CaseInsensitive) == 0;
            if (match)
                return row;
        }
    }
    return -1;
}

int CListCtrl::HitTest(POINT point, UINT* flags) const
{
    ListViewCore* core = View();
    int row = core ? core->RowAt(point) : -1;
    if (flags)
        *flags = row >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
    return row;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData)
{
    ListViewCore* core = View();
    if (!core || !compare)
        return FALSE;
    core->Sort(compare, LPARAM(sortData));
    return TRUE;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int which)
{
    ListViewCore* core = View();
    if (!core || which < 0 || which > 2)
        return nullptr;
    CImageList* previous = core->lists[which];
    core->lists[which] = list;
    if (which == LVSIL_SMALL) {
        QSize size = ImageListCellSize(list ? list->m_hImageList : nullptr);
        core->view->setIconSize(size.isEmpty() ? QSize(16, 16) : size);
        core->view->viewport()->update();
    }
    return previous;
}

CImageList* CListCtrl::GetImageList(int which) const
{
    ListViewCore* core = View();
    return core && which >= 0 && which <= 2 ? core->lists[which] : nullptr;
}

BOOL CListCtrl::SetTextColor(COLORREF colour)
{
    if (ListViewCore* core = View())
        core->ShowColours(colour, true, 0, false);
    return TRUE;
}

BOOL CListCtrl::SetBkColor(COLORREF colour)
{
    if (ListViewCore* core = View())
        core->ShowColours(0, false, colour, true);
    return TRUE;
}

BOOL CListCtrl::SetTextBkColor(COLORREF colour)
{
    return SetBkColor(colour);
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    ListViewCore* core = View();
    if (!core)
        return 0;
    DWORD previous = core->extendedStyle;
    core->extendedStyle = style;
    return previous;
}

DWORD CListCtrl::GetExtendedStyle() const
{
    ListViewCore* core = View();
    return core ? core->extendedStyle : 0;
}
