/*
 * Puts the Windows combo box messages and notifications on top of a Qt combo box. The CComboBox
 * methods send CB_ messages to the window, ComboCore::WindowProc turns them into calls on the Qt
 * box, and the Qt signals come back to the parent as CBN_ notifications. The items live in the Qt
 * box alone, as a text and a number under kDataRole. Message handlers that may move the selection
 * hold a CodeChange, which keeps CBN_SELCHANGE for the user's own choices. The closing of the list
 * is told later than it happens, and FinishCloseUp sees to it that it is told once.
 */
#include "CComboBox.h"

#include <functional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStylePainter>
#include <QTimer>

#include "ItemSearch.h"
#include "OwnerDrawnItems.h"
#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// Must stay Qt::UserRole, the role under which QComboBox::insertItem stores its data argument;
// Insert relies on that, while the later reads and writes name the role.
constexpr int kDataRole = Qt::UserRole;

// Reads up to the terminating zero; a null pointer gives an empty text.
QString TextOf(LPARAM lParam)
{
    auto* text = reinterpret_cast<const WCHAR*>(lParam);
    return text ? QString::fromUtf16(text) : QString();
}

// A combo box whose items its parent draws, in the list and, for a
// drop-down list, in the field showing the selection (ODS_COMBOBOXEDIT).
class OwnerDrawnComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    // Null unless the parent draws the items; paintEvent then leaves the whole drawing to Qt.
    OwnerDrawnItems* items = nullptr;
    // Told just before the list opens and just after it closes.
    std::function<void()> onDropDown;
    std::function<void()> onCloseUp;

    void showPopup() override
    {
        // An open list stays as it is, so its opening is not told a second time.
        if (view() && view()->isVisible())
            return;
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        // Asked before the base call, which hides the list. Qt may also call this while the list
        // is closed, and then there is no closing to tell.
        bool wasOpen = view() && view()->isVisible();
        QComboBox::hidePopup();
        if (wasOpen && onCloseUp)
            onCloseUp();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The field of an editable box is its line edit, so there the parent draws the list items
        // and not the field.
        if (!items || isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // The style draws just the frame and the arrow; what stands in the field is left to the
        // parent.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
        int index = currentIndex();
        // Without a selection the parent is still asked to draw the field, with index -1 and data
        // 0.
        ULONG_PTR data = index >= 0 ? ULONG_PTR(itemData(index, kDataRole).toULongLong()) : 0;
        items->Draw(&painter, field, index, data, state, ODA_DRAWENTIRE);
    }
};

class ComboCore : public ControlCore {
public:
    explicit ComboCore(HWND window) : ControlCore(window)
    {
        auto* box = new OwnerDrawnComboBox(Host());
        m_box = box;
        // The low two bits hold a number: 1 simple, 2 drop-down, 3 drop-down list. They are
        // compared whole, since a test of single bits would find both editable kinds in 3.
        m_box->setEditable((Style() & 0x3) == CBS_DROPDOWN || (Style() & 0x3) == CBS_SIMPLE);
        if (OwnerDrawn()) {
            bool variable = (Style() & CBS_OWNERDRAWVARIABLE) != 0;
            box->items = new OwnerDrawnItems(*this, ODT_COMBOBOX, variable, kDataRole, m_box);
            m_box->setItemDelegate(box->items);
            // A list of fixed height asks its height once, while it is made.
            if (!variable)
                box->items->FixedHeight();
        }
        // Without this Qt would add the typed text as a new item when Enter is pressed.
        m_box->setInsertPolicy(QComboBox::NoInsert);
        m_box->setFocusPolicy(Qt::ClickFocus);
        // Qt sends this signal for changes by code as well as by the user; InCodeChange tells them
        // apart.
        QObject::connect(m_box, &QComboBox::currentIndexChanged, this, [this](int) {
            if (!InCodeChange())
                NotifyCommand(CBN_SELCHANGE);
        });
        // The list: CBN_DROPDOWN before it opens; when it closes, CBN_SELENDOK
        // after an item was picked in it (and after its CBN_SELCHANGE) or
        // CBN_SELENDCANCEL, then CBN_CLOSEUP. Qt closes the list before it
        // reports the pick, so the closing is told once the pick is known:
        // when control returns to the event loop, or at once for a list that
        // the code closes.
        box->onDropDown = [this] {
            // If the list opens again before the timer has run, the earlier closing is told first,
            // so that its CBN_CLOSEUP comes before the new CBN_DROPDOWN.
            FinishCloseUp();
            m_picked = false;
            // The press that opens the list gave the box the mouse; the open
            // list takes it from here, and the release that ends the press
            // goes to the list, never to the box. Kept, the box would go on
            // taking every later click in its window, whatever was clicked.
            if (WindowLayer::Capture() == Window())
                WindowLayer::SetCapture(nullptr);
            NotifyCommand(CBN_DROPDOWN);
        };
        // Qt also sends this when the choice is changed by key or wheel with the list closed, and
        // that must not count as a pick in the list.
        QObject::connect(m_box, &QComboBox::activated, this, [this](int) {
            if (m_closing || (m_box->view() && m_box->view()->isVisible()))
                m_picked = true;
        });
        box->onCloseUp = [this] {
            m_closing = true;
            // With this core as the timer's context, the call is dropped if the core is destroyed
            // first.
            QTimer::singleShot(0, this, [this] { FinishCloseUp(); });
        };
        if (QLineEdit* edit = m_box->lineEdit()) {
            // textEdited comes from the user's editing and not from setText, so WM_SETTEXT brings
            // no CBN_EDITCHANGE.
            QObject::connect(edit, &QLineEdit::textEdited, this, [this] { NotifyCommand(CBN_EDITCHANGE); });
        }
        AttachWidget(m_box);
    }

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    UINT ColourMessage() const override { return WM_CTLCOLOREDIT; }

private:
    bool OwnerDrawn() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    // An owner-drawn box without CBS_HASSTRINGS keeps the value given for
    // each item as its data; it never reads it as a text.
    bool HoldsData() const { return OwnerDrawn() && !(Style() & CBS_HASSTRINGS); }
    ULONG_PTR DataAt(int index) const { return ULONG_PTR(m_box->itemData(index, kDataRole).toULongLong()); }
    int Count() const { return m_box->count(); }
    // A WPARAM made from -1 turns negative again in the cast and is refused like an index past the
    // end.
    bool Valid(WPARAM index) const { return int(index) >= 0 && int(index) < Count(); }
    QString ItemText(int index) const { return m_box->itemText(index); }
    // Puts in one item and returns the place it took. An index below 0 or beyond the count means
    // the end: with 3 items, both -1 and 7 give 3.
    int Insert(int index, LPARAM lParam)
    {
        // Qt selects the first item put into an empty box; as a change by code this sends no
        // CBN_SELCHANGE.
        CodeChange change(*this);
        if (index < 0 || index > Count())
            index = Count();
        // Saved before the insertion, as Qt's own selection of a first item overwrites the field.
        const QString typed = m_box->isEditable() ? m_box->currentText() : QString();
        if (HoldsData())
            m_box->insertItem(index, QString(), QVariant::fromValue<qulonglong>(qulonglong(lParam)));
        else
            m_box->insertItem(index, TextOf(lParam), QVariant::fromValue<qulonglong>(0));
        // An item added to an empty box is not selected, and an editable
        // box keeps the text its field had.
        if (m_box->count() == 1) {
            m_box->setCurrentIndex(-1);
            if (m_box->isEditable())
                m_box->setEditText(typed);
        }
        return index;
    }

    // Called by the timer, before a new opening and after a closing by code; whichever comes first
    // tells the closing and the others find nothing to do.
    void FinishCloseUp()
    {
        if (!m_closing)
            return;
        // Cleared before the notifications, so that a handler which opens or closes the list does
        // not cause the same closing to be told again.
        m_closing = false;
        NotifyCommand(m_picked ? CBN_SELENDOK : CBN_SELENDCANCEL);
        NotifyCommand(CBN_CLOSEUP);
    }

    QComboBox* m_box;
    // An item was picked in the open list.
    bool m_picked = false;
    // The list has closed and its closing is still to be told.
    bool m_closing = false;
};

bool ComboCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto textAt = [this](int index) { return ItemText(index); };
    *result = 0;
    switch (message) {
    case CB_ADDSTRING: {
        // Items that hold just a value have no text to sort by and go to the end.
        bool sorted = (Style() & CBS_SORT) && !HoldsData();
        *result = Insert(sorted ? SortedPlace(Count(), textAt, TextOf(lParam)) : Count(), lParam);
        return true;
    }
    // Takes the place it is given even in a box with CBS_SORT. The cast through LONG keeps -1
    // negative when just the low 32 bits were filled.
    case CB_INSERTSTRING:
        *result = Insert(int(LONG(wParam)), lParam);
        return true;
    case CB_DELETESTRING:
        if (!Valid(wParam)) {
            *result = CB_ERR;
            return true;
        }
        {
            // Qt may move the current index when an item goes, and the guard keeps that from the
            // parent. It ends with the block, before the count is read.
            CodeChange change(*this);
            m_box->removeItem(int(wParam));
        }
        *result = Count();
        return true;
    case CB_RESETCONTENT: {
        CodeChange change(*this);
        m_box->clear();
        return true;
    }
    case CB_GETCOUNT:
        *result = Count();
        return true;
    // Qt's -1 for no selection is the same number as CB_ERR.
    case CB_GETCURSEL:
        *result = m_box->currentIndex();
        return true;
    case CB_SETCURSEL: {
        CodeChange change(*this);
        // An index that is not valid, -1 included, clears the selection and the edit field. The
        // answer is then CB_ERR although the box was cleared as asked.
        int index = Valid(wParam) ? int(wParam) : -1;
        m_box->setCurrentIndex(index);
        if (index < 0 && m_box->lineEdit())
            m_box->lineEdit()->clear();
        *result = index < 0 ? CB_ERR : index;
        return true;
    }
    case CB_GETLBTEXT: {
        if (!Valid(wParam)) {
            *result = CB_ERR;
            return true;
        }
        // The buffer must have room for the text and its terminator: "abc" writes 4 units and
        // returns 3. With a null buffer just the length is returned.
        std::u16string text = ItemText(int(wParam)).toStdU16String();
        if (auto* buffer = reinterpret_cast<WCHAR*>(lParam)) {
            std::copy(text.begin(), text.end(), buffer);
            buffer[text.size()] = u'\0';
        }
        *result = LRESULT(text.size());
        return true;
    }
    case CB_GETLBTEXTLEN:
        *result = Valid(wParam) ? LRESULT(ItemText(int(wParam)).size()) : CB_ERR;
        return true;
    // An item whose data has all bits set gives the same answer as CB_ERR, so a caller who stores
    // such values must check the index itself.
    case CB_GETITEMDATA:
        *result = Valid(wParam) ? LRESULT(m_box->itemData(int(wParam), kDataRole).toULongLong()) : CB_ERR;
        return true;
    case CB_SETITEMDATA:
        if (!Valid(wParam)) {
            *result = CB_ERR;
            return true;
        }
        m_box->setItemData(int(wParam), QVariant::fromValue<qulonglong>(qulonglong(lParam)), kDataRole);
        return true;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        // Here lParam is the value looked for and is compared with the items' data; it is never
        // followed as a pointer.
        if (HoldsData()) {
            *result = FindItemData(Count(), [this](int index) { return DataAt(index); }, int(LONG(wParam)),
                                   qulonglong(lParam));
            return true;
        }
        *result = FindItem(Count(), textAt, int(LONG(wParam)), TextOf(lParam), message == CB_FINDSTRINGEXACT);
        return true;
    case CB_SELECTSTRING: {
        int index = HoldsData() ? FindItemData(Count(), [this](int i) { return DataAt(i); }, int(LONG(wParam)),
                                               qulonglong(lParam))
                                : FindItem(Count(), textAt, int(LONG(wParam)), TextOf(lParam), false);
        // When nothing is found the selection stays as it was and the answer is negative.
        if (index >= 0) {
            CodeChange change(*this);
            m_box->setCurrentIndex(index);
        }
        *result = index;
        return true;
    }
    case CB_GETEDITSEL: {
        // The edit field's selection, or the caret as an empty one.
        QLineEdit* edit = m_box->lineEdit();
        if (edit == nullptr) {
            *result = CB_ERR;
            return true;
        }
        // With "ell" selected in "hello", start is 1 and end is 4, so the answer is 0x00040001.
        // The pointers get the full numbers, while the answer has 16 bits for each.
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
        *result = LRESULT(MAKELONG(WORD(start), WORD(end)));
        return true;
    }
    case CB_SETEDITSEL: {
        // LOWORD the start (-1: no selection), HIWORD the end (-1: the end).
        QLineEdit* edit = m_box->lineEdit();
        if (edit == nullptr) {
            *result = CB_ERR;
            return true;
        }
        // The cast to short turns 0xFFFF into -1, the value tested below.
        const int start = short(LOWORD(lParam));
        const int end = short(HIWORD(lParam));
        if (start < 0)
            edit->deselect();
        else
            edit->setSelection(start, (end < 0 ? int(edit->text().size()) : end) - start);
        *result = TRUE;
        return true;
    }
    case CB_LIMITTEXT:
        // A limit of 0 means the largest, 32767, and greater limits are cut to it. A box without
        // an edit field ignores the limit and still answers TRUE.
        if (QLineEdit* edit = m_box->lineEdit())
            edit->setMaxLength(wParam ? int(std::min<WPARAM>(wParam, 32767)) : 32767);
        *result = TRUE;
        return true;
    case CB_SHOWDROPDOWN:
        if (wParam) {
            m_box->showPopup();
        } else {
            m_box->hidePopup();
            // Tells the closing before the message returns; the timer started by hidePopup then
            // finds m_closing false.
            FinishCloseUp();
        }
        *result = TRUE;
        return true;
    case CB_GETDROPPEDSTATE:
        *result = m_box->view() && m_box->view()->isVisible();
        return true;
    case WM_SETTEXT:
        if (QLineEdit* edit = m_box->lineEdit())
            edit->setText(TextOf(lParam));
        // The message goes on so that the window's stored text can follow the field.
        return false;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // The text of a combo box is its edit field's or its selected item's.
        if (WindowState* state = State())
            state->title = m_box->currentText().toStdU16String();
        return false;
    case WM_SETFOCUS:
        ControlCore::WindowProc(message, wParam, lParam, result);
        NotifyCommand(CBN_SETFOCUS);
        return true;
    case WM_KILLFOCUS:
        NotifyCommand(CBN_KILLFOCUS);
        return false;
    default:
        break;
    }
    return ControlCore::WindowProc(message, wParam, lParam, result);
}

}

ControlCore* CComboBox::MakeCore()
{
    return new ComboCore(m_hWnd);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"ComboBox", u"", style, rect, parent, id);
}

// The argument travels as a plain number. In an owner-drawn box without CBS_HASSTRINGS it becomes
// the item's data, so callers may pass a value in place of a text pointer.
int CComboBox::AddString(LPCTSTR text) { return int(WindowLayer::Send(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
int CComboBox::InsertString(int index, LPCTSTR text)
{
    return int(WindowLayer::Send(m_hWnd, CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::DeleteString(UINT index) { return int(WindowLayer::Send(m_hWnd, CB_DELETESTRING, index, 0)); }
void CComboBox::ResetContent() { WindowLayer::Send(m_hWnd, CB_RESETCONTENT, 0, 0); }
int CComboBox::GetCount() const { return int(WindowLayer::Send(m_hWnd, CB_GETCOUNT, 0, 0)); }
int CComboBox::GetCurSel() const { return int(WindowLayer::Send(m_hWnd, CB_GETCURSEL, 0, 0)); }
int CComboBox::SetCurSel(int index) { return int(WindowLayer::Send(m_hWnd, CB_SETCURSEL, WPARAM(index), 0)); }
// The caller must supply GetLBTextLen(index) + 1 units; the size of the buffer is not passed on
// and cannot be checked.
int CComboBox::GetLBText(int index, LPTSTR buffer) const
{
    return int(WindowLayer::Send(m_hWnd, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer)));
}
// An index that is not valid gives an empty text. A text of 3 units is read into a buffer of 4,
// and the terminator is cut off again.
void CComboBox::GetLBText(int index, CString& text) const
{
    int length = GetLBTextLen(index);
    if (length < 0) {
        text = CString();
        return;
    }
    std::u16string buffer(size_t(length) + 1, u'\0');
    GetLBText(index, buffer.data());
    buffer.resize(size_t(length));
    text = CString(buffer);
}
int CComboBox::GetLBTextLen(int index) const { return int(WindowLayer::Send(m_hWnd, CB_GETLBTEXTLEN, WPARAM(index), 0)); }
// CB_ERR for an invalid index arrives here as a value with all bits set.
DWORD_PTR CComboBox::GetItemData(int index) const
{
    return DWORD_PTR(WindowLayer::Send(m_hWnd, CB_GETITEMDATA, WPARAM(index), 0));
}
// Returns 0 when the data was stored and CB_ERR for an invalid index.
int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    return int(WindowLayer::Send(m_hWnd, CB_SETITEMDATA, WPARAM(index), LPARAM(data)));
}
int CComboBox::FindString(int startAfter, LPCTSTR text) const
{
    return int(WindowLayer::Send(m_hWnd, CB_FINDSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const
{
    return int(WindowLayer::Send(m_hWnd, CB_FINDSTRINGEXACT, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
// Selects by a text's beginning, as FindString finds it, and sends no CBN_SELCHANGE.
int CComboBox::SelectString(int startAfter, LPCTSTR text)
{
    return int(WindowLayer::Send(m_hWnd, CB_SELECTSTRING, WPARAM(startAfter), reinterpret_cast<LPARAM>(text)));
}
BOOL CComboBox::LimitText(int maximum) { return BOOL(WindowLayer::Send(m_hWnd, CB_LIMITTEXT, WPARAM(maximum), 0)); }
// Opening and closing from code bring the same CBN_DROPDOWN and closing notifications as the
// user's; those of a closing have been sent when this returns.
void CComboBox::ShowDropDown(BOOL show) { WindowLayer::Send(m_hWnd, CB_SHOWDROPDOWN, WPARAM(show), 0); }
BOOL CComboBox::GetDroppedState() const { return BOOL(WindowLayer::Send(m_hWnd, CB_GETDROPPEDSTATE, 0, 0)); }
