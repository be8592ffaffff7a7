// CString: the class library's text type, holding UTF-16 as the suite's code
// expects. Backed by std::u16string; positions and lengths count UTF-16
// code units, as they do on the platform the code came from.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

#include "WinTypes.h"

class CString {
public:
    CString() = default;
    CString(const WCHAR* text);
    CString(const WCHAR* text, int length);
    CString(std::u16string_view text) : m_text(text) {}
    CString(std::u16string text) : m_text(std::move(text)) {}
    CString(WCHAR character, int repeat = 1);

    // Conversions for the 8-bit texts that enter and leave the program.
    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    const WCHAR* GetString() const { return m_text.c_str(); }
    operator const WCHAR*() const { return m_text.c_str(); }
    const std::u16string& str() const { return m_text; }
    std::u16string_view view() const { return m_text; }

    WCHAR GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    WCHAR operator[](int index) const { return GetAt(index); }
    void SetAt(int index, WCHAR character) { m_text.at(static_cast<size_t>(index)) = character; }

    CString& operator=(const WCHAR* text);
    CString& operator=(WCHAR character);
    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(const WCHAR* text);
    CString& operator+=(WCHAR character) { m_text += character; return *this; }

    int Compare(const WCHAR* text) const;
    int CompareNoCase(const WCHAR* text) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(WCHAR character, int start = 0) const;
    int Find(const WCHAR* text, int start = 0) const;
    int ReverseFind(WCHAR character) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    int Replace(const WCHAR* oldText, const WCHAR* newText);
    int Replace(WCHAR oldCharacter, WCHAR newCharacter);
    int Remove(WCHAR character);
    int Insert(int index, const WCHAR* text);
    int Delete(int index, int count = 1);

    // Direct writing into the text, as the code does with fixed-size copies:
    // GetBuffer makes room for at least minimumLength characters plus a
    // terminator; ReleaseBuffer(-1) takes the length from the first NUL.
    WCHAR* GetBuffer(int minimumLength = 0);
    void ReleaseBuffer(int newLength = -1);

    // printf-style formatting with the platform's rules: %s is a wide text,
    // %d %ld %u %x are 32 bits, %I64d is 64 bits. The format must be a
    // literal of the program; texts read from files go through the checked
    // formatter instead (CheckedFormat.h).
    // A CString (or std::u16string) argument is passed on as its text, as
    // the class library's callers expect; other objects cannot be passed.
    template <typename... Args>
    void Format(const WCHAR* format, const Args&... arguments)
    {
        FormatArgs(format, PassedOn(arguments)...);
    }
    template <typename... Args>
    void AppendFormat(const WCHAR* format, const Args&... arguments)
    {
        AppendFormatArgs(format, PassedOn(arguments)...);
    }
    void FormatArgs(const WCHAR* format, ...);
    void AppendFormatArgs(const WCHAR* format, ...);
    void FormatV(const WCHAR* format, va_list arguments);
    void AppendFormatV(const WCHAR* format, va_list arguments);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const WCHAR* b) { return a.m_text == (b ? b : u""); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }
    friend CString operator+(CString a, const CString& b) { a += b; return a; }
    friend CString operator+(CString a, const WCHAR* b) { a += b; return a; }
    friend CString operator+(const WCHAR* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(CString a, WCHAR b) { a += b; return a; }

private:
    template <typename T>
    static auto PassedOn(const T& argument)
    {
        if constexpr (std::is_same_v<T, CString> || std::is_same_v<T, std::u16string>) {
            return argument.c_str();
        } else if constexpr (std::is_array_v<T>) {
            return static_cast<const std::remove_extent_t<T>*>(argument);
        } else {
            // A view or any other object would be read as a pointer or a number.
            static_assert(!std::is_class_v<T> && !std::is_union_v<T>, "pass a text to Format as const WCHAR*");
            return argument;
        }
    }

    const WCHAR* c_str() const { return m_text.c_str(); }

    std::u16string m_text;
};

// Length of a NUL-terminated UTF-16 text (lstrlen); 0 for a null pointer.
int WideLength(const WCHAR* text);
// Bounded copy that always terminates: copies at most capacity - 1 units.
void WideCopy(WCHAR* destination, int capacity, const WCHAR* source);
// Case-insensitive comparison of UTF-16 texts (ASCII and Latin letters fold).
int WideCompareNoCase(std::u16string_view a, std::u16string_view b);
// The text with the letters that WideCompareNoCase folds in lower case, so
// that folded texts compare and sort without regard to case.
std::u16string WideFoldCase(std::u16string_view text);
