/*
 * Implements a rich-text edit control on top of Qt's QTextEdit. The CRichEditCtrl methods at the
 * end turn each call into a window message, and RichEditCore::WindowProc answers it by working on
 * the LimitedTextEdit that the core creates. Character formats cross the border in both directions
 * through QtFormatOf and PlatformFormatOf, and positions are Qt document positions, where a
 * paragraph break counts as one character. The core keeps the window title equal to the editor's
 * text, and a pending format holds the look chosen at an empty selection until text is inserted or
 * the caret moves.
 */
#include "CRichEditCtrl.h"

#include <algorithm>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "ControlMessages.h"
#include "SystemColours.h"
#include "WindowState.h"

namespace {

// Characters allowed until a limit is set; a limit message with zero or less brings this value
// back.
constexpr long kDefaultLimit = 32767;

QString LineBreaksAsParagraphs(QString text)
{
    // The pairs must go first: "a\r\nb\rc" becomes "a\nb\nc", while replacing the single '\r'
    // first would turn the pair into two paragraph breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QColor QtColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A COLORREF has no alpha, so the transparency of a Qt colour is lost here.
COLORREF ColourRefOf(const QColor& colour)
{
    return RGB(colour.red(), colour.green(), colour.blue());
}

// The Qt form of the fields `format` marks.
QTextCharFormat QtFormatOf(const CHARFORMAT2& format)
{
    // Only properties named by the mask are set, so merging the result into existing text leaves
    // its other properties as they were.
    QTextCharFormat qt;
    DWORD mask = format.dwMask;
    if (mask & CFM_BOLD)
        qt.setFontWeight((format.dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
    if (mask & CFM_ITALIC)
        qt.setFontItalic((format.dwEffects & CFE_ITALIC) != 0);
    if (mask & CFM_UNDERLINE)
        qt.setFontUnderline((format.dwEffects & CFE_UNDERLINE) != 0);
    if (mask & CFM_STRIKEOUT)
        qt.setFontStrikeOut((format.dwEffects & CFE_STRIKEOUT) != 0);
    // yHeight counts twentieths of a point: 240 gives 12.0 points. A height of zero or less is
    // ignored even when the mask names it.
    if (mask & CFM_SIZE && format.yHeight > 0)
        qt.setFontPointSize(format.yHeight / 20.0);
    if (mask & CFM_FACE) {
        // The search ends at LF_FACESIZE, so a name that fills the array without a terminator is
        // not read past its end. An empty name leaves the font family alone.
        const WCHAR* end = std::find(format.szFaceName, format.szFaceName + LF_FACESIZE, u'\0');
        QString face = QString::fromUtf16(format.szFaceName, end - format.szFaceName);
        if (!face.isEmpty())
            qt.setFontFamilies(QStringList{face});
    }
    if (mask & CFM_COLOR) {
        // An empty brush still counts as a set property, so merging it overrides an earlier
        // colour; PlatformFormatOf reads such a brush back as the automatic colour.
        if (format.dwEffects & CFE_AUTOCOLOR)
            qt.setForeground(QBrush());   // the editor's own text colour
        else
            qt.setForeground(QtColourOf(format.crTextColor));
    }
    if (mask & CFM_BACKCOLOR) {
        if (format.dwEffects & CFE_AUTOBACKCOLOR)
            qt.setBackground(QBrush());
        else
            qt.setBackground(QtColourOf(format.crBackColor));
    }
    return qt;
}

// Every field of one Qt character format, with `font` for what the run
// does not set itself.
CHARFORMAT2 PlatformFormatOf(const QTextCharFormat& qt, const QFont& font)
{
    // Zeroed first, since unused fields are compared later: KeepCommonFields looks at the whole
    // face-name array and at the colours even when they are automatic.
    CHARFORMAT2 format{};
    format.cbSize = sizeof(CHARFORMAT2);
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_FACE | CFM_COLOR | CFM_BACKCOLOR;
    // What the run sets itself wins; `font` fills in the rest.
    QFont shown = qt.font().resolve(font);
    if (shown.bold())
        format.dwEffects |= CFE_BOLD;
    if (shown.italic())
        format.dwEffects |= CFE_ITALIC;
    if (shown.underline())
        format.dwEffects |= CFE_UNDERLINE;
    if (shown.strikeOut())
        format.dwEffects |= CFE_STRIKEOUT;
    // Back to twentieths of a point, rounded: 10.5 points give 210.
    format.yHeight = LONG(std::lround((qt.hasProperty(QTextFormat::FontPointSize) ? qt.fontPointSize() : shown.pointSizeF()) * 20));
    format.wWeight = shown.bold() ? 700 : 400;
    if (qt.hasProperty(QTextFormat::ForegroundBrush) && qt.foreground().style() != Qt::NoBrush)
        format.crTextColor = ColourRefOf(qt.foreground().color());
    else
        format.dwEffects |= CFE_AUTOCOLOR;
    if (qt.hasProperty(QTextFormat::BackgroundBrush) && qt.background().style() != Qt::NoBrush)
        format.crBackColor = ColourRefOf(qt.background().color());
    else
        format.dwEffects |= CFE_AUTOBACKCOLOR;
    QStringList families = qt.hasProperty(QTextFormat::FontFamilies) ? qt.fontFamilies().toStringList() : QStringList();
    QString face = families.isEmpty() ? shown.family() : families.first();
    // Leaves room for the terminator, which the zeroed array already holds.
    face.truncate(LF_FACESIZE - 1);
    std::copy_n(reinterpret_cast<const WCHAR*>(face.utf16()), face.size(), format.szFaceName);
    return format;
}

// Clears from `into` the fields in which `other` differs.
void KeepCommonFields(CHARFORMAT2& into, const CHARFORMAT2& other)
{
    // Only mask bits are cleared. The values in `into` stay those of the first character compared,
    // so a field whose bit is gone must not be read as common to the selection. A cleared bit does
    // not come back in later calls.
    auto effectDiffers = [&](DWORD effect) { return (into.dwEffects & effect) != (other.dwEffects & effect); };
    constexpr std::pair<DWORD, DWORD> kEffects[] = {{CFM_BOLD, CFE_BOLD}, {CFM_ITALIC, CFE_ITALIC},
                                                    {CFM_UNDERLINE, CFE_UNDERLINE}, {CFM_STRIKEOUT, CFE_STRIKEOUT}};
    for (auto [maskBit, effect] : kEffects) {
        if (effectDiffers(effect))
            into.dwMask &= ~maskBit;
    }
    if (into.yHeight != other.yHeight)
        into.dwMask &= ~CFM_SIZE;
    if (!std::equal(into.szFaceName, into.szFaceName + LF_FACESIZE, other.szFaceName))
        into.dwMask &= ~CFM_FACE;
    // The effect has to be compared as well as the colour: automatic text and text set to black
    // both carry crTextColor 0.
    if (effectDiffers(CFE_AUTOCOLOR) || into.crTextColor != other.crTextColor)
        into.dwMask &= ~CFM_COLOR;
    if (effectDiffers(CFE_AUTOBACKCOLOR) || into.crBackColor != other.crBackColor)
        into.dwMask &= ~CFM_BACKCOLOR;
}

// A rich-text editor that keeps the text within the limit for what the
// user puts in without typing (a paste, a drop, an input method); typed
// characters are checked by the control's WM_CHAR handling.
class LimitedTextEdit : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

    // The largest length in characters. It can be lowered below the length of the present text,
    // which is not cut.
    long limit = kDefaultLimit;

    // Qt counts the closing paragraph separator too, so an empty document has a characterCount of
    // 1.
    long Length() const { return long(document()->characterCount() - 1); }
    long Room() const
    {
        // Selected text counts as free, because what is inserted replaces it: with a limit of 10,
        // a length of 10 and 3 characters selected, 7 are kept and the room is 3.
        QTextCursor cursor = textCursor();
        long kept = Length() - (cursor.selectionEnd() - cursor.selectionStart());
        // Text already longer than the limit would give a negative number; it counts as no room.
        return std::max(0L, limit - kept);
    }

protected:
    // Pasted text keeps the look at the caret, as typed text does.
    bool canInsertFromMimeData(const QMimeData* source) const override { return source && source->hasText(); }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (isReadOnly() || !source || !source->hasText())
            return;
        // Line breaks are unified before the cut, so that each uses up one character of the room
        // and no pair is split.
        QString text = LineBreaksAsParagraphs(source->text());
        text.truncate(Room());
        if (!text.isEmpty())
            textCursor().insertText(text);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        // A commit that fits goes on unchanged. A longer one is rebuilt with the same composition
        // text and attributes but a shortened commit string: with room for 2, "abc" arrives as
        // "ab". With no room the composition is still shown and nothing is committed.
        if (event->commitString().size() <= Room()) {
            QTextEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(event->commitString().left(Room()), event->replacementStart(), event->replacementLength());
        QTextEdit::inputMethodEvent(&cut);
    }
};

// The window side of the control: it reads styles and messages, drives the Qt editor and sends the
// EN_ notifications. The messages it does not answer itself go to ControlCore.
class RichEditCore : public ControlCore {
public:
    explicit RichEditCore(HWND window);

    bool WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    UINT ColourMessage() const override { return WM_CTLCOLOREDIT; }

private:
    void Select(long start, long end);
    CHARRANGE Selection() const;
    void Replace(const QString& text);
    void SetFormat(UINT target, const CHARFORMAT2& format);
    CHARFORMAT2 Format(bool ofSelection) const;
    void TextChanged();
    // The display lines (wrapped lines count) before `block`.
    int LinesBefore(const QTextBlock& block) const;
    int FirstVisibleLine() const;
    int LineCount() const;
    void ScrollLines(int lines);

    // Created in the constructor with Host() as its Qt parent; it is not deleted here.
    LimitedTextEdit* m_edit = nullptr;
    // Starts empty, so EN_CHANGE is not sent until a mask with ENM_CHANGE is set.
    DWORD m_eventMask = ENM_NONE;
    // COLORREF(-1) means that no colour of its own was set and the system's window colour applies.
    COLORREF m_background = COLORREF(-1);
    // The look chosen for what is inserted next at an empty selection; it
    // goes when the caret moves.
    std::optional<QTextCharFormat> m_pending;
    // True only while Replace inserts text, so that the caret moves this causes do not drop
    // m_pending from the signal handler; Replace drops it itself when done.
    bool m_selecting = false;
};

RichEditCore::RichEditCore(HWND window) : ControlCore(window)
{
    DWORD style = Style();
    m_edit = new LimitedTextEdit(Host());
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setAcceptRichText(false);
    m_edit->setReadOnly(style & ES_READONLY);
    // Lines run on unwrapped only in a single-line control with ES_AUTOHSCROLL; a multi-line
    // control wraps at its width whatever its scroll styles are.
    m_edit->setLineWrapMode((style & ES_AUTOHSCROLL) && !(style & ES_MULTILINE) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    m_edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_edit->setFocusPolicy(Qt::ClickFocus);
    // The initial text goes in before textChanged is connected, so it neither rewrites the title
    // nor counts as a change.
    if (WindowState* state = State(); state && !state->title.empty())
        m_edit->setPlainText(LineBreaksAsParagraphs(QString::fromStdU16String(state->title)));
    QObject::connect(m_edit, &QTextEdit::textChanged, this, [this] { TextChanged(); });
    QObject::connect(m_edit, &QTextEdit::cursorPositionChanged, this, [this] {
        if (!m_selecting)
            m_pending.reset();
    });
    AttachWidget(m_edit);
}

// Runs on each textChanged signal, which Qt also emits when formatting is applied. The title is
// updated whatever the event mask says: "a\nb" in the editor becomes "a\r\nb" in the title. Only
// the notification depends on ENM_CHANGE.
void RichEditCore::TextChanged()
{
    // The window text reads with the platform's line breaks.
    if (WindowState* state = State()) {
        QString text = m_edit->toPlainText();
        text.replace(u'\n', QStringLiteral("\r\n"));
        state->title = text.toStdU16String();
    }
    if (m_eventMask & ENM_CHANGE)
        NotifyCommand(EN_CHANGE);
}

// Selects from `start` to `end`, with the caret at `end`. A negative `start` drops the selection
// where the caret is, or moves the caret to the end of the text if `end` is negative too.
// Otherwise a negative or too large `end` means the end of the text: with 5 characters, (0, -1)
// selects 0 to 5, (3, 99) selects 3 to 5 and (9, 9) puts the caret at 5.
void RichEditCore::Select(long start, long end)
{
    long length = m_edit->Length();
    QTextCursor cursor = m_edit->textCursor();
    if (start < 0) {
        cursor.clearSelection();
        if (end < 0)
            cursor.movePosition(QTextCursor::End);
    } else {
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        cursor.setPosition(int(start));
        cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    }
    // Done by hand because Qt signals no caret move when the new position equals the old one.
    m_pending.reset();
    m_edit->setTextCursor(cursor);
}

CHARRANGE RichEditCore::Selection() const
{
    // The lower position comes first, even when the caret stands at the start of the selection.
    QTextCursor cursor = m_edit->textCursor();
    return CHARRANGE{LONG(cursor.selectionStart()), LONG(cursor.selectionEnd())};
}

// Puts text in place of the selection, or at the caret, and leaves the caret after it. Text beyond
// the room is cut off, not refused. Read-only is not checked, so the program can still write where
// the user cannot. An empty text deletes the selection.
void RichEditCore::Replace(const QString& given)
{
    QString text = LineBreaksAsParagraphs(given);
    text.truncate(m_edit->Room());
    QTextCursor cursor = m_edit->textCursor();
    QTextCharFormat look = cursor.charFormat();
    // Text put right after a picture takes the picture's look, not its
    // picture.
    if (look.isImageFormat()) {
        look.setObjectType(QTextFormat::NoObject);
        for (int property : {int(QTextFormat::ImageName), int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight)})
            look.clearProperty(property);
    }
    // Merged last, so the look chosen for the next insertion wins over the one taken from the text
    // at the caret.
    if (m_pending)
        look.merge(*m_pending);
    m_selecting = true;
    cursor.insertText(text, look);
    // textCursor() gave a copy; the editor's own caret follows only when the copy is set back.
    m_edit->setTextCursor(cursor);
    m_selecting = false;
    m_pending.reset();
}

// Applies the marked fields to the whole text, to the selection or, with neither bit set, to the
// default look. SCF_ALL is tested first and so wins over SCF_SELECTION. The cursor is a copy, so
// selecting the whole document with it does not change what the user has selected.
void RichEditCore::SetFormat(UINT target, const CHARFORMAT2& format)
{
    QTextCharFormat qt = QtFormatOf(format);
    QTextCursor cursor = m_edit->textCursor();
    if (target & SCF_ALL) {
        cursor.select(QTextCursor::Document);
        cursor.mergeCharFormat(qt);
        return;
    }
    if (target & SCF_SELECTION) {
        if (cursor.hasSelection()) {
            cursor.mergeCharFormat(qt);
        } else {
            // Earlier choices are kept: bold and then italic at the same caret gives both.
            QTextCharFormat pending = m_pending.value_or(QTextCharFormat());
            pending.merge(qt);
            m_pending = pending;
            // The editor's own current format serves typed text, while m_pending serves Replace
            // and Format; both have to be set to agree.
            m_edit->mergeCurrentCharFormat(qt);
        }
        return;
    }
    // The default look: what text without a look of its own shows.
    QFont font = m_edit->document()->defaultFont();
    // Only the font properties marked in `format` replace those of the present default font.
    font = qt.font().resolve(font);
    m_edit->document()->setDefaultFont(font);
    if (qt.hasProperty(QTextFormat::ForegroundBrush)) {
        QPalette palette = m_edit->palette();
        palette.setColor(QPalette::Text, qt.foreground().style() == Qt::NoBrush ? palette.color(QPalette::Text)
                                                                                : qt.foreground().color());
        m_edit->setPalette(palette);
    }
}

// Reports the default look or that of the selection. The default has its text colour taken from
// the palette, where SetFormat puts it, and is therefore given as a real colour, not as automatic.
CHARFORMAT2 RichEditCore::Format(bool ofSelection) const
{
    QFont font = m_edit->document()->defaultFont();
    if (!ofSelection) {
        CHARFORMAT2 format = PlatformFormatOf(QTextCharFormat(), font);
        format.dwEffects &= ~CFE_AUTOCOLOR;
        format.crTextColor = ColourRefOf(m_edit->palette().color(QPalette::Text));
        return format;
    }
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection()) {
        // With nothing selected, the answer is the look that inserted text would get, including a
        // pending choice.
        QTextCharFormat look = cursor.charFormat();
        if (m_pending)
            look.merge(*m_pending);
        return PlatformFormatOf(look, font);
    }
    // Each character of the selection: the fields that differ anywhere
    // leave the mask.
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    std::optional<CHARFORMAT2> common;
    QTextCursor probe(m_edit->document());
    for (int position = start; position < end; ++position) {
        // charFormat() describes the character before the cursor, so the one at `position` is read
        // from `position + 1`: for a selection from 2 to 4 the probe stands at 3 and then 4.
        probe.setPosition(position + 1);
        CHARFORMAT2 one = PlatformFormatOf(probe.charFormat(), font);
        if (!common)
            common = one;
        else
            KeepCommonFields(*common, one);
    }
    // Holds a value, since a selection has at least one character and the loop ran.
    return *common;
}

// Walks the blocks from the start of the document, so the cost grows with the text. A block with
// no laid-out line counts as one.
int RichEditCore::LinesBefore(const QTextBlock& target) const
{
    QAbstractTextDocumentLayout* layout = m_edit->document()->documentLayout();
    int lines = 0;
    for (QTextBlock block = m_edit->document()->begin(); block.isValid() && block != target; block = block.next()) {
        layout->blockBoundingRect(block);   // lays the block out
        lines += std::max(1, block.layout()->lineCount());
    }
    return lines;
}

int RichEditCore::LineCount() const
{
    QTextDocument* document = m_edit->document();
    QTextBlock last = document->lastBlock();
    // The last block must be laid out before its line count is read; LinesBefore stops short of
    // it. Two paragraphs wrapped to 3 and 2 lines give 5, and an empty document gives 1.
    document->documentLayout()->blockBoundingRect(last);
    return LinesBefore(last) + std::max(1, last.layout()->lineCount());
}

int RichEditCore::FirstVisibleLine() const
{
    int top = m_edit->verticalScrollBar()->value();
    QAbstractTextDocumentLayout* layout = m_edit->document()->documentLayout();
    int lines = 0;
    for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next()) {
        QRectF box = layout->blockBoundingRect(block);
        int count = std::max(1, block.layout()->lineCount());
        if (box.bottom() > top) {
            for (int i = 0; i < block.layout()->lineCount(); ++i) {
                QTextLine line = block.layout()->lineAt(i);
                if (box.top() + line.y() + line.height() > top)
                    return lines + i;
            }
            // The block reaches into the view but none of its lines does, or it has none: its
            // first line is given.
            return lines;
        }
        lines += count;
    }
    // The view lies below all blocks, so the last line is the answer.
    return std::max(0, lines - 1);
}

void RichEditCore::ScrollLines(int lines)
{
    int target = std::clamp(FirstVisibleLine() + lines, 0, std::max(0, LineCount() - 1));
    QAbstractTextDocumentLayout* layout = m_edit->document()->documentLayout();
    int seen = 0;
    for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next()) {
        QRectF box = layout->blockBoundingRect(block);
        int count = std::max(1, block.layout()->lineCount());
        // The target lies in this block, at index `target - seen`. If 3 lines were seen and the
        // target is 4, it is the block's second line, whose own y is added to the top of the
        // block.
        if (target < seen + count) {
            int y = int(box.top());
            if (block.layout()->lineCount() > target - seen)
                y = int(box.top() + block.layout()->lineAt(target - seen).y());
            m_edit->verticalScrollBar()->setValue(y);
            return;
        }
        seen += count;
    }
}

// Answers a message; true means it is dealt with and `*result` is the reply, which is 0 unless a
// case sets it.
bool RichEditCore::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    switch (message) {
    // Replaces the whole text, a null pointer meaning empty text. The limit is not applied here,
    // and the title follows through TextChanged.
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<const WCHAR*>(lParam);
        m_edit->setPlainText(LineBreaksAsParagraphs(text ? QString::fromUtf16(text) : QString()));
        *result = TRUE;
        return true;
    }
    case WM_CHAR: {
        auto character = char16_t(wParam);
        // Other control characters, such as Backspace, pass even at the limit, so a full control
        // can still be shortened. With text selected Room() is above zero for any limit not yet
        // exceeded, so typing over a selection works.
        bool typesCharacter = character >= 0x20 || character == u'\r';
        if (typesCharacter && (m_edit->isReadOnly() || m_edit->Room() == 0))
            return true;
        // Enter is swallowed only when the control has neither ES_WANTRETURN nor ES_MULTILINE.
        if (character == u'\r' && !(Style() & ES_WANTRETURN) && !(Style() & ES_MULTILINE))
            return true;
        break;
    }
    case WM_GETDLGCODE:
        *result = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | ((Style() & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
        return true;
    case WM_SETFOCUS:
        // The base handles the focus first, so the owner hears EN_SETFOCUS only after that.
        ControlCore::WindowProc(message, wParam, lParam, result);
        NotifyCommand(EN_SETFOCUS);
        return true;
    case WM_KILLFOCUS:
        NotifyCommand(EN_KILLFOCUS);
        return false;
    case WM_PAINT:
        // A rich edit keeps the colours set on it; it does not ask WM_CTLCOLOR.
        return false;
    case EM_SETSEL:
        // The casts to LONG bring back negative values: a 32-bit -1 that arrives as 4294967295
        // becomes -1 again, which Select treats specially.
        Select(long(LONG(wParam)), long(LONG(lParam)));
        return true;
    case EM_EXSETSEL:
        // The reply is the end of the selection as it really stands after clamping, also when no
        // range was given.
        if (auto* range = reinterpret_cast<const CHARRANGE*>(lParam))
            Select(range->cpMin, range->cpMax);
        *result = Selection().cpMax;
        return true;
    case EM_GETSEL: {
        // Both pointers are optional. The packed reply has only 16 bits for each position, so
        // 70000 reads as 4464; the pointers and EM_EXGETSEL give full values.
        CHARRANGE range = Selection();
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(range.cpMin);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(range.cpMax);
        *result = LRESULT(MAKELONG(WORD(range.cpMin), WORD(range.cpMax)));
        return true;
    }
    case EM_EXGETSEL:
        if (auto* range = reinterpret_cast<CHARRANGE*>(lParam))
            *range = Selection();
        return true;
    case EM_REPLACESEL: {
        auto* text = reinterpret_cast<const WCHAR*>(lParam);
        Replace(text ? QString::fromUtf16(text) : QString());
        return true;
    }
    case EM_SETCHARFORMAT:
        // The structure is read as a full CHARFORMAT2 and cbSize is not consulted, so callers must
        // pass that type. A null pointer gives the reply 0.
        if (auto* format = reinterpret_cast<const CHARFORMAT2*>(lParam)) {
            SetFormat(UINT(wParam), *format);
            *result = TRUE;
        }
        return true;
    case EM_GETCHARFORMAT:
        // The caller's structure is overwritten whole, its mask included. The reply is the new
        // mask, which for a selection names only the fields its characters share.
        if (auto* format = reinterpret_cast<CHARFORMAT2*>(lParam)) {
            *format = Format(wParam == SCF_SELECTION);
            *result = LRESULT(format->dwMask);
        }
        return true;
    case EM_LIMITTEXT:
    case EM_EXLIMITTEXT: {
        // The two messages carry the limit in different parameters.
        LPARAM given = message == EM_LIMITTEXT ? LPARAM(wParam) : lParam;
        m_edit->limit = given > 0 ? long(std::min<LPARAM>(given, 0x7FFFFFFE)) : kDefaultLimit;
        return true;
    }
    case EM_GETLIMITTEXT:
        *result = m_edit->limit;
        return true;
    case EM_GETLINECOUNT:
        *result = LineCount();
        return true;
    case EM_LINESCROLL:
        ScrollLines(int(LONG(lParam)));
        *result = TRUE;
        return true;
    case EM_GETFIRSTVISIBLELINE:
        *result = FirstVisibleLine();
        return true;
    // The reply is the colour before the change, so it is taken before the palette is touched. A
    // nonzero wParam returns to the system's window colour, and lParam is then ignored.
    case EM_SETBKGNDCOLOR: {
        *result = LRESULT(m_background == COLORREF(-1) ? ColourRefOf(m_edit->palette().color(QPalette::Base)) : m_background);
        QPalette palette = m_edit->palette();
        if (wParam) {
            m_background = COLORREF(-1);
            palette.setColor(QPalette::Base, QtColourOf(GetSysColor(COLOR_WINDOW)));
        } else {
            m_background = COLORREF(lParam);
            palette.setColor(QPalette::Base, QtColourOf(m_background));
        }
        m_edit->setPalette(palette);
        return true;
    }
    // The style bit and the Qt editor are changed together, so that the window's style tells the
    // truth about the editor.
    case EM_SETREADONLY:
        if (WindowState* state = State())
            state->style = wParam ? (state->style | ES_READONLY) : (state->style & ~ES_READONLY);
        m_edit->setReadOnly(wParam != 0);
        *result = TRUE;
        return true;
    case EM_SETEVENTMASK:
        *result = LRESULT(m_eventMask);
        m_eventMask = DWORD(lParam);
        return true;
    case EM_GETEVENTMASK:
        *result = LRESULT(m_eventMask);
        return true;
    default:
        break;
    }
    return ControlCore::WindowProc(message, wParam, lParam, result);
}

}

// The core's constructor reads the style and title of m_hWnd, so the window has to have both by
// the time this is called.
ControlCore* CRichEditCtrl::MakeCore()
{
    return new RichEditCore(m_hWnd);
}

BOOL CRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateControl(u"RichEdit20W", u"", style, rect, parent, id);
}

void CRichEditCtrl::SetSel(long start, long end)
{
    // The range lives on the stack; it is only used during the SendMessage call.
    CHARRANGE range{LONG(start), LONG(end)};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::SetSel(const CHARRANGE& range)
{
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::GetSel(long& start, long& end) const
{
    CHARRANGE range{};
    GetSel(range);
    start = range.cpMin;
    end = range.cpMax;
}

void CRichEditCtrl::GetSel(CHARRANGE& range) const
{
    // Preset, so that the caller gets an empty range if the message is not answered.
    range = CHARRANGE{0, 0};
    const_cast<CRichEditCtrl*>(this)->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CRichEditCtrl::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    SendMessage(EM_REPLACESEL, WPARAM(canUndo), reinterpret_cast<LPARAM>(text));
}

BOOL CRichEditCtrl::SetSelectionCharFormat(const CHARFORMAT2& format)
{
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format)));
}

// Returns the mask of valid fields; check it before reading `format`, because a mixed selection
// leaves bits out.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT2& format) const
{
    return DWORD(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION,
                                                                reinterpret_cast<LPARAM>(&format)));
}

BOOL CRichEditCtrl::SetDefaultCharFormat(const CHARFORMAT2& format)
{
    return BOOL(SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT2& format) const
{
    return DWORD(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT,
                                                                reinterpret_cast<LPARAM>(&format)));
}

// Zero or a negative number restores the default limit.
void CRichEditCtrl::LimitText(long maximum)
{
    SendMessage(EM_EXLIMITTEXT, 0, LPARAM(maximum));
}

long CRichEditCtrl::GetLimitText() const
{
    return long(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETLIMITTEXT));
}

long CRichEditCtrl::GetTextLength() const
{
    // RichEditCore has no case for this message, so ControlCore gets it.
    return long(const_cast<CRichEditCtrl*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

int CRichEditCtrl::GetLineCount() const
{
    return int(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETLINECOUNT));
}

BOOL CRichEditCtrl::LineScroll(int lines, int characters)
{
    // The line count travels in lParam and the character count in wParam, the reverse of the
    // parameter order here.
    return BOOL(SendMessage(EM_LINESCROLL, WPARAM(characters), LPARAM(lines)));
}

int CRichEditCtrl::GetFirstVisibleLine() const
{
    return int(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETFIRSTVISIBLELINE));
}

// Returns the previous background; `colour` matters only when `systemColour` is FALSE.
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL systemColour, COLORREF colour)
{
    return COLORREF(SendMessage(EM_SETBKGNDCOLOR, WPARAM(systemColour), LPARAM(colour)));
}

BOOL CRichEditCtrl::SetReadOnly(BOOL readOnly)
{
    return BOOL(SendMessage(EM_SETREADONLY, WPARAM(readOnly)));
}

// Replaces the whole mask and returns the old one, so a caller can silence EN_CHANGE for a while
// and then restore it.
DWORD CRichEditCtrl::SetEventMask(DWORD mask)
{
    return DWORD(SendMessage(EM_SETEVENTMASK, 0, LPARAM(mask)));
}

DWORD CRichEditCtrl::GetEventMask() const
{
    return DWORD(const_cast<CRichEditCtrl*>(this)->SendMessage(EM_GETEVENTMASK));
}
