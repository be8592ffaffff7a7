/*
 * Runs an edit control as a message-driven core around one of two Qt editors, picked from
 * ES_MULTILINE when the core is built. CEdit's own methods hold no state: they send EM_ messages
 * to the window, and EditCore::WindowProc answers them from the Qt widget. A change of the text
 * comes back through Qt's textChanged signal into TextChanged, which updates the window's title
 * and then sends EN_CHANGE. What the user types is held to the limit by a validator in the
 * single-line editor and by Room() in the multi-line one, while WM_SETTEXT bypasses both.
 */
#include "CEdit.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QValidator>

#include "WindowLayer.h"
#include "WindowState.h"

namespace {

// The largest text the platform lets an edit hold when no limit is set.
constexpr int kNoLimit = 0x7FFFFFFE;

// What the user may put into a single-line edit by typing, pasting or an
// input method: digits only for ES_NUMBER, no longer than the limit.
class EditInputRule : public QValidator {
public:
    bool digitsOnly = false;
    int limit = kNoLimit;

    // An Invalid answer makes the line edit refuse the user's whole change: pasting "12a" into an
    // empty digits-only field adds nothing, not "12". Length is tested here as well as by the line
    // edit's own maximum, because SetText may have raised that maximum above the limit.
    State validate(QString& input, int&) const override
    {
        if (input.size() > limit)
            return Invalid;
        if (digitsOnly && std::any_of(input.begin(), input.end(), [](QChar c) { return c < u'0' || c > u'9'; }))
            return Invalid;
        return Acceptable;
    }
};

// A multi-line editor that keeps its text within the limit for what the
// user puts in without typing: a paste or a drop is cut to the room left,
// and so is text committed by an input method. Typed characters are checked
// by the edit's WM_CHAR handling.
class LimitedPlainTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    int limit = kNoLimit;

    // How many characters may replace the selection.
    int Room() const
    {
        QTextCursor cursor = textCursor();
        // Selected text is about to be overwritten and so does not count: with a limit of 10 and 8
        // characters held, 3 of them selected, 5 are kept and 5 more may come in. Text from code
        // can already exceed the limit, hence the floor of 0 below.
        qsizetype kept = toPlainText().size() - (cursor.selectionEnd() - cursor.selectionStart());
        return int(std::max<qsizetype>(0, limit - kept));
    }

protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (isReadOnly() || !source || !source->hasText())
            return;
        QString text = source->text();
        // Line breaks become one character before the cut, the way Room() counts them. Cutting
        // first would charge two for each and could split a pair.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.truncate(Room());
        if (!text.isEmpty())
            insertPlainText(text);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        if (event->commitString().size() <= Room()) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        // A commit that is too long is sent on as a new event: the preedit text, attributes and
        // replacement range stay as they were, and only the committed text is shortened.
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(event->commitString().left(Room()), event->replacementStart(),
                            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
    }
};

class EditCore : public ControlCore {
public:
    explicit EditCore(HWND window);

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    // Follows the current style rather than the one at creation, because EM_SETREADONLY can switch
    // it later.
    UINT ColourMessage() const override
    {
        return (Style() & ES_READONLY) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    }

private:
    bool Multiline() const { return m_plain != nullptr; }
    QString Text() const { return m_line ? m_line->text() : m_plain->toPlainText(); }
    void SetText(const QString& text);
    void TextChanged();
    void Select(int start, int end);
    std::pair<int, int> Selection() const;
    void Replace(const QString& text);
    bool AcceptsCharacter(char16_t character) const;

    // The constructor sets exactly one of m_line and m_plain, and the methods branch on which one
    // it is. m_rule exists only beside m_line; without it the limit is kept in m_plain.
    QLineEdit* m_line = nullptr;
    LimitedPlainTextEdit* m_plain = nullptr;
    EditInputRule* m_rule = nullptr;
    // Zero means the text is shown. The character itself is kept for EM_GETPASSWORDCHAR and is not
    // handed to Qt, which masks in its own style.
    WCHAR m_passwordChar = 0;
};

EditCore::EditCore(HWND window) : ControlCore(window)
{
    DWORD style = Style();
    WindowState* state = State();
    // The title the window holds at this point becomes the first text. It is put in before
    // textChanged is connected, so building the control sends no EN_CHANGE.
    QString text = state ? QString::fromStdU16String(state->title) : QString();
    QWidget* inner = nullptr;
    if (style & ES_MULTILINE) {
        m_plain = new LimitedPlainTextEdit(Host());
        m_plain->setPlainText(text);
        m_plain->setReadOnly(style & ES_READONLY);
        m_plain->setFrameShape(QFrame::NoFrame);
        // With either horizontal style long lines run on; without them they wrap at the width of
        // the widget.
        m_plain->setLineWrapMode((style & WS_HSCROLL) || (style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                                   : QPlainTextEdit::WidgetWidth);
        m_plain->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        m_plain->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QObject::connect(m_plain, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
        inner = m_plain;
    } else {
        m_line = new QLineEdit(Host());
        m_rule = new EditInputRule;
        // A QLineEdit does not own its validator, so the parent is what frees the rule together
        // with the editor.
        m_rule->setParent(m_line);
        m_rule->digitsOnly = (style & ES_NUMBER) != 0;
        m_line->setMaxLength(32767);
        m_line->setValidator(m_rule);
        m_line->setText(text);
        m_line->setFrame(false);
        m_line->setReadOnly(style & ES_READONLY);
        if (style & ES_PASSWORD) {
            m_line->setEchoMode(QLineEdit::Password);
            m_passwordChar = u'*';
        }
        Qt::Alignment align = (style & ES_CENTER) ? Qt::AlignHCenter : (style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
        m_line->setAlignment(align | Qt::AlignVCenter);
        QObject::connect(m_line, &QLineEdit::textChanged, this, [this] { TextChanged(); });
        inner = m_line;
    }
    // Qt gives the editor focus on a click, but its own Tab order passes it by.
    inner->setFocusPolicy(Qt::ClickFocus);
    AttachWidget(inner);
}

void EditCore::TextChanged()
{
    // The title is brought up to date before the notification, so a handler of EN_CHANGE that
    // looks at it finds the new text.
    if (WindowState* state = State())
        state->title = Text().toStdU16String();
    NotifyCommand(EN_CHANGE);
}

void EditCore::SetText(const QString& text)
{
    // QLineEdit cuts text at its maximum length, so the maximum has to grow before the text is
    // set: 40000 characters lift the initial 32767 to 40000. m_rule->limit is left as it was.
    if (m_line) {
        // Text from code is kept whole even past the limit the user types to.
        if (text.size() > m_line->maxLength())
            m_line->setMaxLength(int(std::min<qsizetype>(text.size(), 0x7FFFFFFF)));
        m_line->setText(text);
    } else {
        m_plain->setPlainText(text);
    }
}

void EditCore::Select(int start, int end)
{
    int length = int(Text().size());
    if (start < 0) {
        // A start of -1 drops the selection and leaves the caret.
        if (m_line)
            m_line->deselect();
        else {
            QTextCursor cursor = m_plain->textCursor();
            cursor.clearSelection();
            m_plain->setTextCursor(cursor);
        }
        return;
    }
    // An end of -1, or one past the text, stands for the end of the text, so (0, -1) selects
    // everything.
    if (end < 0 || end > length)
        end = length;
    start = std::min(start, length);
    if (m_line) {
        m_line->setCursorPosition(start);
        // The step count may be negative. (5, 2) puts the caret at 5 and marks back to 2, leaving
        // the caret at the second position, just as the cursor moves do in the other branch.
        m_line->cursorForward(true, end - start);
    } else {
        QTextCursor cursor = m_plain->textCursor();
        cursor.setPosition(start);
        // KeepAnchor moves the caret and leaves the anchor at start. textCursor() gave a copy, so
        // the editor shows nothing of this until setTextCursor.
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_plain->setTextCursor(cursor);
    }
}

std::pair<int, int> EditCore::Selection() const
{
    if (m_line) {
        // Without a selection selectionStart() gives -1, so the caret position serves as both
        // ends.
        if (!m_line->hasSelectedText())
            return {m_line->cursorPosition(), m_line->cursorPosition()};
        int start = m_line->selectionStart();
        return {start, start + int(m_line->selectedText().size())};
    }
    QTextCursor cursor = m_plain->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// Either call overwrites the selection, or inserts at the caret when nothing is selected; an empty
// text therefore deletes the selection.
void EditCore::Replace(const QString& text)
{
    if (m_line)
        m_line->insert(text);
    else
        m_plain->insertPlainText(text);
}

bool EditCore::AcceptsCharacter(char16_t character) const
{
    if (character < 0x20)
        return true;   // editing keys (backspace, return) are no characters
    if ((Style() & ES_NUMBER) && (character < u'0' || character > u'9'))
        return false;
    // A full editor still takes a character while something is selected, since Room() leaves the
    // selection out. For the single-line editor the length is left to its maximum and to m_rule.
    if (m_plain)
        return m_plain->Room() > 0;
    return true;
}

// True means the message is finished and *result is its answer; false sends CControlWnd on to
// CWnd's default processing.
bool EditCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    switch (message) {
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<const WCHAR*>(lParam);
        SetText(text ? QString::fromUtf16(text) : QString());
        *result = TRUE;
        return true;
    }
    case WM_CHAR:
        // Returning true here swallows the character. An accepted one leaves the switch and goes
        // to ControlCore at the end.
        if (!AcceptsCharacter(char16_t(wParam)))
            return true;
        if (m_plain && char16_t(wParam) == u'\r' && !(Style() & ES_WANTRETURN))
            return true;
        break;
    case WM_SETFOCUS:
        // The core does its own focus work first, so EN_SETFOCUS goes out after it.
        ControlCore::WindowProc(message, wParam, lParam, result);
        NotifyCommand(EN_SETFOCUS);
        return true;
    case WM_KILLFOCUS:
        NotifyCommand(EN_KILLFOCUS);
        return false;
    case WM_GETDLGCODE:
        *result = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | (Multiline() ? DLGC_WANTALLKEYS : 0);
        return true;
    case EM_LIMITTEXT: {
        // Zero asks for no limit, and larger values are capped so that they fit an int.
        int limit = wParam ? int(std::min<WPARAM>(wParam, kNoLimit)) : kNoLimit;
        if (m_rule) {
            m_rule->limit = limit;
            // setMaxLength would cut text already present. With 20 characters held and a new limit
            // of 10 the maximum stays at 20, while m_rule carries the 10.
            m_line->setMaxLength(std::max<int>(limit, int(m_line->text().size())));
        } else {
            m_plain->limit = limit;
        }
        return true;
    }
    case EM_GETLIMITTEXT:
        *result = m_rule ? m_rule->limit : m_plain->limit;
        return true;
    case EM_SETSEL:
        // Going through LONG turns the 32-bit 0xFFFFFFFF back into -1, which Select treats
        // specially.
        Select(int(LONG(wParam)), int(LONG(lParam)));
        return true;
    case EM_GETSEL: {
        auto [start, end] = Selection();
        // The pointers receive full positions, while the packed answer keeps 16 bits of each: a
        // caret at 70000 comes back there as 4464.
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
        *result = LRESULT(MAKELONG(WORD(start), WORD(end)));
        return true;
    }
    case EM_REPLACESEL: {
        auto* text = reinterpret_cast<const WCHAR*>(lParam);
        Replace(text ? QString::fromUtf16(text) : QString());
        return true;
    }
    case EM_SETREADONLY:
        // ColourMessage goes by the style, so the bit has to change along with the widget and
        // before the colours are refreshed.
        if (WindowState* state = State())
            state->style = wParam ? (state->style | ES_READONLY) : (state->style & ~ES_READONLY);
        if (m_line)
            m_line->setReadOnly(wParam != 0);
        else
            m_plain->setReadOnly(wParam != 0);
        RefreshColours();
        *result = TRUE;
        return true;
    case EM_SETPASSWORDCHAR:
        if (m_line) {
            m_passwordChar = WCHAR(wParam);
            m_line->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
        }
        return true;
    case EM_GETPASSWORDCHAR:
        *result = m_passwordChar;
        return true;
    // A block is a paragraph of the document, so a line that wraps counts once.
    case EM_GETLINECOUNT:
        *result = m_plain ? std::max(1, m_plain->document()->blockCount()) : 1;
        return true;
    case EM_LINESCROLL:
        if (m_plain) {
            QScrollBar* bar = m_plain->verticalScrollBar();
            // The vertical bar of a QPlainTextEdit counts lines, not pixels, so the line count is
            // added directly; setValue keeps the sum within the bar's range.
            bar->setValue(bar->value() + int(LONG(lParam)));
        }
        *result = TRUE;
        return true;
    case EM_GETFIRSTVISIBLELINE:
        *result = m_plain ? m_plain->verticalScrollBar()->value() : 0;
        return true;
    case EM_GETMODIFY:
        *result = m_line ? m_line->isModified() : m_plain->document()->isModified();
        return true;
    case EM_SETMODIFY:
        if (m_line)
            m_line->setModified(wParam != 0);
        else
            m_plain->document()->setModified(wParam != 0);
        return true;
    default:
        break;
    }
    return ControlCore::WindowProc(message, wParam, lParam, result);
}

}

ControlCore* CEdit::MakeCore()
{
    return new EditCore(m_hWnd);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"Edit", u"", style, rect, parent, id);
}

void CEdit::LimitText(int maximum)
{
    // A negative maximum becomes 0, which the core reads as no limit.
    WindowLayer::Send(m_hWnd, EM_LIMITTEXT, WPARAM(std::max(maximum, 0)), 0);
}

UINT CEdit::GetLimitText() const
{
    return UINT(WindowLayer::Send(m_hWnd, EM_GETLIMITTEXT, 0, 0));
}

void CEdit::SetSel(int start, int end, BOOL)
{
    WindowLayer::Send(m_hWnd, EM_SETSEL, WPARAM(DWORD(start)), LPARAM(end));
}

void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    // Each half is read as a signed 16-bit number, so a packed (0, -1) still selects everything;
    // positions above 32767 need the other overload.
    SetSel(int(SHORT(LOWORD(selection))), int(SHORT(HIWORD(selection))), noScroll);
}

void CEdit::GetSel(int& start, int& end) const
{
    // Uses the pointer form of the message to get positions beyond 16 bits, unlike the packed
    // GetSel below.
    DWORD first = 0, last = 0;
    WindowLayer::Send(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
    start = int(first);
    end = int(last);
}

DWORD CEdit::GetSel() const
{
    return DWORD(WindowLayer::Send(m_hWnd, EM_GETSEL, 0, 0));
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL)
{
    // Null is sent as an empty text, which deletes the selection.
    WindowLayer::Send(m_hWnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text ? text : u""));
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    return BOOL(WindowLayer::Send(m_hWnd, EM_SETREADONLY, WPARAM(readOnly), 0));
}

void CEdit::SetPasswordChar(WCHAR character)
{
    WindowLayer::Send(m_hWnd, EM_SETPASSWORDCHAR, WPARAM(character), 0);
}

WCHAR CEdit::GetPasswordChar() const
{
    return WCHAR(WindowLayer::Send(m_hWnd, EM_GETPASSWORDCHAR, 0, 0));
}

int CEdit::GetLineCount() const
{
    return int(WindowLayer::Send(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

void CEdit::LineScroll(int lines, int characters)
{
    WindowLayer::Send(m_hWnd, EM_LINESCROLL, WPARAM(characters), LPARAM(lines));
}

int CEdit::GetFirstVisibleLine() const
{
    return int(WindowLayer::Send(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
}

BOOL CEdit::GetModify() const
{
    return BOOL(WindowLayer::Send(m_hWnd, EM_GETMODIFY, 0, 0));
}

void CEdit::SetModify(BOOL modified)
{
    WindowLayer::Send(m_hWnd, EM_SETMODIFY, WPARAM(modified), 0);
}
