#pragma once
#include <windows.h>
#include <compare>
#include <string>

// A UTF-16 text with the operations the dialog programs use. Positions and counts are in UTF-16
// units; positions out of range are clamped, so no operation reads outside the text.
class CString {
public:
    CString() = default;
    CString(const wchar_t *text);                  // null gives the empty text
    CString(const wchar_t *text, int count);       // the first count units (bounded by the text)
    CString(const std::wstring &text) : value(text) {}
    CString(wchar_t unit, int count = 1);          // count copies of one unit

    int GetLength() const { return static_cast<int>(value.size()); }
    bool IsEmpty() const { return value.empty(); }
    void Empty() { value.clear(); }
    wchar_t GetAt(int index) const;                // 0 when index is outside the text
    wchar_t operator[](int index) const { return GetAt(index); }
    operator const wchar_t *() const { return value.c_str(); }
    const std::wstring &Str() const { return value; }

    CString Mid(int first) const;                  // from first to the end
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    int Find(wchar_t unit, int start = 0) const;   // -1 when not found
    int Find(const wchar_t *text, int start = 0) const;
    int ReverseFind(wchar_t unit) const;           // position of the last occurrence, or -1

    CString &MakeUpper();                          // the system's case mapping (full-width too)
    CString &TrimRight();                          // removes trailing white space
    CString &TrimLeft();                           // removes leading white space

    // printf-style formatting with the wide conventions: %s and %c take wide texts and units.
    void Format(const wchar_t *format, ...);

    // A writable buffer of at least minLength units plus a terminator; ReleaseBuffer ends the
    // text at newLength, or at the first zero when newLength is -1.
    wchar_t *GetBuffer(int minLength);
    void ReleaseBuffer(int newLength = -1);

    CString &operator=(const wchar_t *text);
    CString &operator+=(const CString &text);
    CString &operator+=(const wchar_t *text);
    CString &operator+=(wchar_t unit);

    friend CString operator+(const CString &a, const CString &b);
    friend CString operator+(const CString &a, const wchar_t *b);
    friend CString operator+(const wchar_t *a, const CString &b);
    friend CString operator+(const CString &a, wchar_t b);

    // Comparisons are unit by unit (ordinal), as a byte-wise compare of fixed-width texts needs.
    int Compare(const wchar_t *text) const;
    friend bool operator==(const CString &a, const CString &b) { return a.value == b.value; }
    friend bool operator==(const CString &a, const wchar_t *b) { return a.Compare(b) == 0; }
    friend auto operator<=>(const CString &a, const CString &b) { return a.value <=> b.value; }

private:
    std::wstring value;
};
