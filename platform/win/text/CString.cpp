/*
 * Implements the string class over a UTF-16 string, together with free functions for raw wide
 * text. Null text pointers are turned into empty views by viewOf, which the comparing, searching
 * and editing methods share. Positions and counts are signed: the cutting methods and Insert clamp
 * them, while Find and Delete treat a start outside the text as no match or no change. Case rules
 * cover ASCII and Latin-1 letters only and do not depend on the locale. GetBuffer and
 * ReleaseBuffer form a pair around direct writes into the text.
 */
#include "CString.h"

#include <algorithm>

#include "TextCodec.h"

namespace {

// Capital and small letters lie 32 apart in both ranges, so `A` 0x41 becomes 0x61 and 0xC9 becomes
// 0xE9. Letters outside them, such as Greek or Cyrillic ones, stay as they are and so compare with
// regard to case.
WCHAR foldCase(WCHAR c)
{
    if (c >= u'A' && c <= u'Z')
        return WCHAR(c + 32);
    // Latin-1 capitals, except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return WCHAR(c + 32);
    return c;
}

WCHAR upperCase(WCHAR c)
{
    if (c >= u'a' && c <= u'z')
        return WCHAR(c - 32);
    // Leaves out the division sign 0xF7, and stops before 0xFF, whose capital lies outside
    // Latin-1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return WCHAR(c - 32);
    return c;
}

bool isBlank(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

std::u16string_view viewOf(const WCHAR* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

}

int WideLength(const WCHAR* text)
{
    return static_cast<int>(viewOf(text).size());
}

void WideCopy(WCHAR* destination, int capacity, const WCHAR* source)
{
    if (!destination || capacity <= 0)
        return;
    // `capacity` includes the terminator: with 4, `hello` is stored as `hel`. The result is
    // terminated even when the source is null.
    int count = std::min(WideLength(source), capacity - 1);
    std::copy_n(source ? source : u"", count, destination);
    destination[count] = 0;
}

int WideCompareNoCase(std::u16string_view a, std::u16string_view b)
{
    size_t count = std::min(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        WCHAR x = foldCase(a[i]);
        WCHAR y = foldCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // Reached only when the common part is equal; the shorter text then sorts first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Uses the same folding as WideCompareNoCase, so two texts fold to equal strings exactly when that
// function returns 0.
std::u16string WideFoldCase(std::u16string_view text)
{
    std::u16string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), foldCase);
    return folded;
}

CString::CString(const WCHAR* text) : m_text(viewOf(text)) {}

CString::CString(const WCHAR* text, int length)
{
    // Takes the given number of units without looking for a terminator, so zeros inside the range
    // are kept.
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(WCHAR character, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), character);
}

CString CString::FromUtf8(std::string_view utf8)
{
    return CString(Utf8ToUtf16(utf8));
}

std::string CString::ToUtf8() const
{
    return Utf16ToUtf8(m_text);
}

CString& CString::operator=(const WCHAR* text)
{
    m_text.assign(viewOf(text));
    return *this;
}

CString& CString::operator=(WCHAR character)
{
    m_text.assign(1, character);
    return *this;
}

CString& CString::operator+=(const WCHAR* text)
{
    m_text += viewOf(text);
    return *this;
}

int CString::Compare(const WCHAR* text) const
{
    // Compares by code unit value, not by any language's order, and reduces the result to -1, 0 or
    // 1.
    int result = std::u16string_view(m_text).compare(viewOf(text));
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int CString::CompareNoCase(const WCHAR* text) const
{
    return WideCompareNoCase(m_text, viewOf(text));
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(0, static_cast<size_t>(count)));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - static_cast<size_t>(count)));
}

CString CString::Mid(int first) const
{
    // Asks for more than can remain; the other overload cuts the count down.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // The start must be clamped first, so that the upper limit for the count cannot be negative.
    // In a text of 5 units, Mid(3, 10) returns the last 2.
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

int CString::Find(WCHAR character, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_text.find(character, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const WCHAR* text, int start) const
{
    // Unlike the search for one character, a start equal to the length is allowed, where only an
    // empty text can match.
    if (start < 0 || start > GetLength())
        return -1;
    size_t at = m_text.find(viewOf(text), static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(WCHAR character) const
{
    size_t at = m_text.rfind(character);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), upperCase);
    return *this;
}

CString& CString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), foldCase);
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer units to move when the front is erased.
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    auto first = std::find_if_not(m_text.begin(), m_text.end(), isBlank);
    m_text.erase(m_text.begin(), first);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_text.empty() && isBlank(m_text.back()))
        m_text.pop_back();
    return *this;
}

int CString::Replace(const WCHAR* oldText, const WCHAR* newText)
{
    std::u16string_view from = viewOf(oldText);
    std::u16string_view to = viewOf(newText);
    // An empty text would be found at every position, and the loop below would not end.
    if (from.empty())
        return 0;
    int count = 0;
    size_t at = 0;
    while ((at = m_text.find(from, at)) != std::u16string::npos) {
        m_text.replace(at, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the old text is not
        // replaced again: `a` to `aa` turns `aba` into `aabaa` and returns 2.
        at += to.size();
        ++count;
    }
    return count;
}

int CString::Replace(WCHAR oldCharacter, WCHAR newCharacter)
{
    int count = 0;
    for (WCHAR& c : m_text) {
        if (c == oldCharacter) {
            c = newCharacter;
            ++count;
        }
    }
    return count;
}

int CString::Remove(WCHAR character)
{
    size_t before = m_text.size();
    std::erase(m_text, character);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const WCHAR* text)
{
    // An index outside the text inserts at the nearer end.
    index = std::clamp(index, 0, GetLength());
    m_text.insert(static_cast<size_t>(index), viewOf(text));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && index < GetLength() && count > 0)
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

WCHAR* CString::GetBuffer(int minimumLength)
{
    // Only ever grows the text, filling with zeros, so the length includes that padding until
    // ReleaseBuffer is called. The pointer lasts only until the text is next changed.
    if (minimumLength > GetLength())
        m_text.resize(static_cast<size_t>(minimumLength));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first terminator: after GetBuffer(260) and writing `abc`,
    // the length becomes 3.
    if (newLength < 0)
        newLength = static_cast<int>(std::u16string_view(m_text.c_str()).size());
    // Can shorten the text but not extend it, whatever length is passed.
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}
