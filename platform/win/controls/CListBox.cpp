/*
 * Runs a list box as a message-driven core around a QListWidget. CListBox's methods send LB_
 * messages, and ListBoxCore::WindowProc answers them from the widget's items, so no second copy of
 * the list has to be kept in step. An owner-drawn list without strings stores the caller's values
 * as item data and leaves the texts empty; adding and searching branch on that through HoldsData.
 * Code that may move the selection holds a CodeChange while it works, and the selection handler
 * stays quiet during that time, so LBN_SELCHANGE reports the user's choices.
 */
#include "CListBox.h"

#include <algorithm>

#include <QListWidget>
#include <QScrollBar>

#include "ItemSearch.h"
#include "OwnerDrawnItems.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// One role serves two uses: the value given with LB_SETITEMDATA and, in a list that holds data,
// the value the item was added with.
constexpr int kDataRole = Qt::UserRole;

// A null pointer reads as an empty text. Must not be called for a list that holds data, where
// lParam need not be a pointer.
QString TextOf(LPARAM lParam)
{
    auto* text = reinterpret_cast<const WCHAR*>(lParam);
    return text ? QString::fromUtf16(text) : QString();
}

class ListBoxCore : public ControlCore {
public:
    explicit ListBoxCore(HWND window);

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    UINT ColourMessage() const override { return WM_CTLCOLORLISTBOX; }

private:
    int Count() const { return m_list->count(); }
    // The index is narrowed to int first, so a -1 sent as WPARAM turns negative again and is
    // rejected.
    bool Valid(WPARAM index) const { return int(index) >= 0 && int(index) < Count(); }
    bool MultipleSelection() const { return (Style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    QString ItemText(int index) const { return m_list->item(index)->text(); }
    bool OwnerDrawn() const { return (Style() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    // An owner-drawn list without LBS_HASSTRINGS keeps the value given for
    // each item as its data; it never reads it as a text.
    bool HoldsData() const { return OwnerDrawn() && !(Style() & LBS_HASSTRINGS); }
    ULONG_PTR DataAt(int index) const { return ULONG_PTR(m_list->item(index)->data(kDataRole).toULongLong()); }
    int Insert(int index, LPARAM lParam);
    void Select(int index);

    QListWidget* m_list;
    // Set only when the list is created with an owner-draw style; null for a plain list.
    OwnerDrawnItems* m_ownerDrawn = nullptr;
};

ListBoxCore::ListBoxCore(HWND window) : ControlCore(window)
{
    DWORD style = Style();
    m_list = new QListWidget(Host());
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::ClickFocus);
    // Uniform sizes let Qt measure one item and use the result for all, which would be wrong where
    // each item has its own height.
    m_list->setUniformItemSizes(!(style & LBS_OWNERDRAWVARIABLE));
    // The order settles combined styles: LBS_NOSEL wins over both others, and LBS_EXTENDEDSEL over
    // LBS_MULTIPLESEL.
    m_list->setSelectionMode((style & LBS_NOSEL)          ? QAbstractItemView::NoSelection
                             : (style & LBS_EXTENDEDSEL)  ? QAbstractItemView::ExtendedSelection
                             : (style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                          : QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) {
        m_ownerDrawn = new OwnerDrawnItems(*this, ODT_LISTBOX, style & LBS_OWNERDRAWVARIABLE, kDataRole, m_list);
        m_list->setItemDelegate(m_ownerDrawn);
        // A list of fixed height asks its height once, while it is made.
        if (!(style & LBS_OWNERDRAWVARIABLE))
            m_ownerDrawn->FixedHeight();
    }
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        if (!InCodeChange() && (Style() & LBS_NOTIFY))
            NotifyCommand(LBN_SELCHANGE);
    });
    // No test for a change by code is needed here, since a double click comes from the user.
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (Style() & LBS_NOTIFY)
            NotifyCommand(LBN_DBLCLK);
    });
    AttachWidget(m_list);
}

int ListBoxCore::Insert(int index, LPARAM lParam)
{
    // Held until the function returns, so a selection change caused by the insertion sends no
    // notification.
    CodeChange change(*this);
    // An index out of range appends: in a list of three, both -1 and 7 insert at 3, and 3 is what
    // the caller gets back.
    if (index < 0 || index > Count())
        index = Count();
    bool data = HoldsData();
    // Built without a parent, so the item is complete before the list sees it; insertItem then
    // takes ownership.
    auto* item = new QListWidgetItem(data ? QString() : TextOf(lParam));
    // Stored as a 64-bit number so that a pointer fits. An item with text starts with data 0.
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(data ? qulonglong(lParam) : 0));
    m_list->insertItem(index, item);
    return index;
}

void ListBoxCore::Select(int index)
{
    CodeChange change(*this);
    if (index < 0) {
        m_list->clearSelection();
        // The current row goes as well as the highlight, so no row is left as the current one.
        m_list->setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    // The index must be one the list has, since the item is looked up again for scrolling; both
    // callers check or find it first.
    m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(m_list->item(index));
}

bool ListBoxCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto textAt = [this](int index) { return ItemText(index); };
    *result = 0;
    switch (message) {
    case LB_ADDSTRING: {
        // Items that hold data have empty texts to compare, so LBS_SORT is ignored for them and
        // they are appended.
        bool sorted = (Style() & LBS_SORT) && !HoldsData();
        *result = Insert(sorted ? SortedPlace(Count(), textAt, TextOf(lParam)) : Count(), lParam);
        return true;
    }
    case LB_INSERTSTRING:
        *result = Insert(int(LONG(wParam)), lParam);
        return true;
    case LB_DELETESTRING:
        if (!Valid(wParam)) {
            *result = LB_ERR;
            return true;
        }
        {
            CodeChange change(*this);
            // takeItem removes the item from the list and hands over its ownership, so it has to
            // be deleted here. The count returned below is the one after the removal.
            delete m_list->takeItem(int(wParam));
        }
        *result = Count();
        return true;
    case LB_RESETCONTENT: {
        CodeChange change(*this);
        m_list->clear();
        return true;
    }
    case LB_GETCOUNT:
        *result = Count();
        return true;
    case LB_GETCURSEL:
        // With multiple selection the answer is the current row, selected or not. A
        // single-selection list asks the selection itself, because a row can be current without
        // being selected.
        if (MultipleSelection())
            *result = m_list->currentRow();
        else
            *result = m_list->selectedItems().isEmpty() ? LB_ERR : m_list->row(m_list->selectedItems().front());
        return true;
    case LB_SETCURSEL:
        if (MultipleSelection()) {
            *result = LB_ERR;
            return true;
        }
        // An index out of range, -1 included, clears the selection and then reports LB_ERR.
        Select(Valid(wParam) ? int(wParam) : -1);
        *result = Valid(wParam) ? LRESULT(wParam) : LB_ERR;
        return true;
    case LB_GETSEL:
        *result = Valid(wParam) ? LRESULT(m_list->item(int(wParam))->isSelected()) : LB_ERR;
        return true;
    case LB_SETSEL: {
        // Only a list of several selections takes this; -1 means every item.
        int index = int(LONG(lParam));
        if (!MultipleSelection() || (index != -1 && !Valid(WPARAM(index)))) {
            *result = LB_ERR;
            return true;
        }
        CodeChange change(*this);
        // Items other than the one named keep their state, so repeated calls build up a selection.
        for (int i = 0; i < Count(); ++i) {
            if (index == -1 || i == index)
                m_list->item(i)->setSelected(wParam != 0);
        }
        return true;
    }
    case LB_GETSELCOUNT:
        *result = MultipleSelection() ? LRESULT(m_list->selectedItems().size()) : LB_ERR;
        return true;
    case LB_GETTEXT: {
        if (!Valid(wParam)) {
            *result = LB_ERR;
            return true;
        }
        std::u16string text = ItemText(int(wParam)).toStdU16String();
        // A null buffer just asks for the length. Otherwise the caller must provide room for the
        // text and its closing null, as the message carries no buffer size.
        if (auto* buffer = reinterpret_cast<WCHAR*>(lParam)) {
            std::copy(text.begin(), text.end(), buffer);
            buffer[text.size()] = u'\0';
        }
        *result = LRESULT(text.size());
        return true;
    }
    case LB_GETTEXTLEN:
        *result = Valid(wParam) ? LRESULT(ItemText(int(wParam)).size()) : LB_ERR;
        return true;
    // A stored value with all bits set cannot be told from LB_ERR.
    case LB_GETITEMDATA:
        *result = Valid(wParam) ? LRESULT(m_list->item(int(wParam))->data(kDataRole).toULongLong()) : LB_ERR;
        return true;
    case LB_SETITEMDATA:
        if (!Valid(wParam)) {
            *result = LB_ERR;
            return true;
        }
        m_list->item(int(wParam))->setData(kDataRole, QVariant::fromValue<qulonglong>(qulonglong(lParam)));
        return true;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        // In such a list lParam is the value searched for and must not be followed as a pointer,
        // so this test comes before TextOf.
        if (HoldsData()) {
            *result = FindItemData(Count(), [this](int i) { return DataAt(i); }, int(LONG(wParam)), qulonglong(lParam));
            return true;
        }
        *result = FindItem(Count(), textAt, int(LONG(wParam)), TextOf(lParam), message == LB_FINDSTRINGEXACT);
        return true;
    case LB_SELECTSTRING: {
        int index = HoldsData() ? FindItemData(Count(), [this](int i) { return DataAt(i); }, int(LONG(wParam)),
                                               qulonglong(lParam))
                                : FindItem(Count(), textAt, int(LONG(wParam)), TextOf(lParam), false);
        // A list with multiple selection still reports the index it found, but its selection is
        // left alone.
        if (index >= 0 && !MultipleSelection())
            Select(index);
        *result = index;
        return true;
    }
    case LB_GETTOPINDEX: {
        // An empty list has no item at the top corner and answers 0.
        QListWidgetItem* top = m_list->itemAt(0, 0);
        *result = top ? m_list->row(top) : 0;
        return true;
    }
    case LB_SETTOPINDEX:
        if (!Valid(wParam)) {
            *result = LB_ERR;
            return true;
        }
        // Scrolling stops at the end of the range, so one of the last items may not get all the
        // way to the top.
        m_list->scrollToItem(m_list->item(int(wParam)), QAbstractItemView::PositionAtTop);
        return true;
    case LB_GETITEMHEIGHT:
        // A fixed owner-drawn list gives its one height for whatever index is asked. Others
        // measure the item as laid out; when empty they estimate from the font, so a font 15 high
        // gives 17.
        if (m_ownerDrawn && !(Style() & LBS_OWNERDRAWVARIABLE)) {
            *result = m_ownerDrawn->FixedHeight();
        } else if (Valid(wParam)) {
            *result = m_list->visualItemRect(m_list->item(int(wParam))).height();
        } else {
            *result = Count() == 0 ? QFontMetrics(m_list->font()).height() + 2 : LB_ERR;
        }
        return true;
    case LB_SETITEMHEIGHT: {
        int height = int(LOWORD(DWORD(lParam)));
        // Heights from 1 to 255 are accepted; 0 and 256 both give LB_ERR.
        if (height <= 0 || height > 255) {
            *result = LB_ERR;
            return true;
        }
        // One height covers the whole fixed list, which must be laid out again to show it.
        // Otherwise the single item gets a size hint, whose width of -1 leaves the width unset.
        if (m_ownerDrawn && !(Style() & LBS_OWNERDRAWVARIABLE)) {
            m_ownerDrawn->SetFixedHeight(height);
            m_list->doItemsLayout();
        } else if (Valid(wParam)) {
            m_list->item(int(wParam))->setSizeHint(QSize(-1, height));
        }
        return true;
    }
    case WM_GETDLGCODE:
        *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return true;
    case WM_SETFOCUS:
        // The core takes the focus before the parent hears of it; on losing focus the parent is
        // told first and false lets the default processing follow.
        ControlCore::WindowProc(message, wParam, lParam, result);
        if (Style() & LBS_NOTIFY)
            NotifyCommand(LBN_SETFOCUS);
        return true;
    case WM_KILLFOCUS:
        if (Style() & LBS_NOTIFY)
            NotifyCommand(LBN_KILLFOCUS);
        return false;
    default:
        break;
    }
    return ControlCore::WindowProc(message, wParam, lParam, result);
}

}

ControlCore* CListBox::MakeCore()
{
    return new ListBoxCore(m_hWnd);
}

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"ListBox", u"", style, rect, parent, id);
}

// The pointer is passed on untouched, so a list that holds data receives the caller's value
// itself.
int CListBox::AddString(LPCTSTR text) { return int(WindowLayer::Send(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CListBox::InsertString(int index, LPCTSTR text)
{
    return int(WindowLayer::Send(m_hWnd, LB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
}
int CListBox::DeleteString(UINT index) { return int(WindowLayer::Send(m_hWnd, LB_DELETESTRING, index, 0)); }
void CListBox::ResetContent() { WindowLayer::Send(m_hWnd, LB_RESETCONTENT, 0, 0); }
int CListBox::GetCount() const { return int(WindowLayer::Send(m_hWnd, LB_GETCOUNT, 0, 0)); }
int CListBox::GetCurSel() const { return int(WindowLayer::Send(m_hWnd, LB_GETCURSEL, 0, 0)); }
int CListBox::SetCurSel(int index) { return int(WindowLayer::Send(m_hWnd, LB_SETCURSEL, WPARAM(index), 0)); }
int CListBox::GetSel(int index) const { return int(WindowLayer::Send(m_hWnd, LB_GETSEL, WPARAM(index), 0)); }
// The state travels in wParam and the index in lParam, the other way round from most of the
// messages here.
int CListBox::SetSel(int index, BOOL select) { return int(WindowLayer::Send(m_hWnd, LB_SETSEL, WPARAM(select), LPARAM(index))); }
int CListBox::GetSelCount() const { return int(WindowLayer::Send(m_hWnd, LB_GETSELCOUNT, 0, 0)); }
int CListBox::GetText(int index, LPTSTR buffer) const
{
    return int(WindowLayer::Send(m_hWnd, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
void CListBox::GetText(int index, CString& text) const
{
    // The length is asked for first, both to size the buffer and to catch a bad index, which gives
    // an empty text.
    int length = GetTextLen(index);
    if (length < 0) {
        text = CString();
        return;
    }
    // The extra character takes the null that LB_GETTEXT writes and is cut off again afterwards:
    // "abc" uses 4 and ends as 3.
    std::u16string buffer(size_t(length) + 1, u'\0');
    GetText(index, buffer.data());
    buffer.resize(size_t(length));
    text = CString(buffer);
}
int CListBox::GetTextLen(int index) const { return int(WindowLayer::Send(m_hWnd, LB_GETTEXTLEN, WPARAM(index), 0)); }
DWORD_PTR CListBox::GetItemData(int index) const { return DWORD_PTR(WindowLayer::Send(m_hWnd, LB_GETITEMDATA, WPARAM(index), 0)); }
int CListBox::SetItemData(int index, DWORD_PTR data)
{
    return int(WindowLayer::Send(m_hWnd, LB_SETITEMDATA, WPARAM(index), LPARAM(data)));
}
int CListBox::FindString(int startAfter, LPCTSTR text) const
{
    return int(WindowLayer::Send(m_hWnd, LB_FINDSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CListBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    return int(WindowLayer::Send(m_hWnd, LB_FINDSTRINGEXACT, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CListBox::SelectString(int startAfter, LPCTSTR text)
{
    return int(WindowLayer::Send(m_hWnd, LB_SELECTSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CListBox::GetTopIndex() const { return int(WindowLayer::Send(m_hWnd, LB_GETTOPINDEX, 0, 0)); }
int CListBox::SetTopIndex(int index) { return int(WindowLayer::Send(m_hWnd, LB_SETTOPINDEX, WPARAM(index), 0)); }
int CListBox::GetItemHeight(int index) const { return int(WindowLayer::Send(m_hWnd, LB_GETITEMHEIGHT, WPARAM(index), 0)); }
int CListBox::SetItemHeight(int index, UINT height)
{
    // The height goes into the low word, where the core reads it; the index matters only when the
    // list is not of the fixed owner-drawn kind.
    return int(WindowLayer::Send(m_hWnd, LB_SETITEMHEIGHT, WPARAM(index), MAKELPARAM(int(height), 0)));
}
