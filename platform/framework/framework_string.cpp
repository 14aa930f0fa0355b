/*
 * Implements a text class on top of std::wstring. Null text pointers count as empty in the
 * constructors, assignment, appending and Compare. Left and Right come down to Mid, which clamps
 * its range, while the Find methods answer -1 for a start outside the text. GetBuffer and
 * ReleaseBuffer form a pair around direct writes into the text.
 */
#include "framework_string.h"
#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <cwctype>

namespace {

int Clamp(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

bool IsBlank(wchar_t unit)
{
    return std::iswspace(unit) != 0;
}

// Case mapping through the system, so full-width and accented letters follow its tables.
void MapCase(std::wstring &text, DWORD flags)
{
    if (text.empty())
        return;
    int length = static_cast<int>(text.size());
    std::wstring mapped(length, L'\0');
    // The mapped text is taken only at its full length; on failure the text stays as it was.
    if (LCMapStringW(LOCALE_INVARIANT, flags, text.data(), length, mapped.data(), length) == length)
        text = mapped;
}

} // namespace

CString::CString(const wchar_t *text) : value(text ? text : L"") {}

CString::CString(const wchar_t *text, int count)
{
    // wcsnlen looks at no more than count units, so a source with at least that many needs no
    // terminator.
    if (text && count > 0)
        value.assign(text, wcsnlen(text, static_cast<size_t>(count)));
}

CString::CString(wchar_t unit, int count) : value(std::max(count, 0), unit) {}

wchar_t CString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? value[index] : L'\0';
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = Clamp(first, 0, GetLength());
    // The room for count depends on first, so first is clamped before it: for abcdef, Mid(4, 10)
    // gives first 4 and count 2, the text ef.
    count = Clamp(count, 0, GetLength() - first);
    return CString(value.substr(first, count));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = Clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

int CString::Find(wchar_t unit, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    size_t found = value.find(unit, start);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::Find(const wchar_t *text, int start) const
{
    // start may equal the length; only an empty text is found there, and the answer is then start
    // itself.
    if (!text || start < 0 || start > GetLength())
        return -1;
    size_t found = value.find(text, start);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(wchar_t unit) const
{
    size_t found = value.rfind(unit);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

CString &CString::MakeUpper()
{
    MapCase(value, LCMAP_UPPERCASE);
    return *this;
}

CString &CString::TrimRight()
{
    size_t end = value.size();
    // A text of nothing but blanks runs down to 0 and becomes empty.
    while (end > 0 && IsBlank(value[end - 1]))
        --end;
    value.erase(end);
    return *this;
}

CString &CString::TrimLeft()
{
    size_t start = 0;
    while (start < value.size() && IsBlank(value[start]))
        ++start;
    value.erase(0, start);
    return *this;
}

void CString::Format(const wchar_t *format, ...)
{
    // _vsnwprintf keeps the wide conventions (%s is a wide text) whatever stdio is selected.
    std::wstring buffer(256, L'\0');
    // Tries 256 units, then doubles up to 1048576. The argument list is started anew for each try
    // because formatting uses it up.
    for (;;) {
        va_list arguments;
        va_start(arguments, format);
        int written = _vsnwprintf(buffer.data(), buffer.size(), format, arguments);
        va_end(arguments);
        // A result equal to the buffer size left no room for the terminator, so it is tried again
        // like a negative one. value is assigned only after formatting, so an argument may point
        // into this very text.
        if (written >= 0 && static_cast<size_t>(written) < buffer.size()) {
            buffer.resize(written);
            value = buffer;
            return;
        }
        if (buffer.size() >= 1 << 20) { // a format that never fits: keep what fitted
            buffer.resize(buffer.size() - 1);
            value = buffer;
            return;
        }
        buffer.assign(buffer.size() * 2, L'\0');
    }
}

wchar_t *CString::GetBuffer(int minLength)
{
    // The buffer is never shorter than the current text, which stays readable in it. Until
    // ReleaseBuffer the length counts the padding too: ab after GetBuffer(10) has length 10.
    size_t length = std::max<size_t>(value.size(), std::max(minLength, 0));
    value.resize(length);
    return value.data(); // std::wstring keeps a terminator after size()
}

void CString::ReleaseBuffer(int newLength)
{
    // Without a length the padding is cut at the first zero. A given length is capped at the
    // buffer's size, so it can shorten the text but not extend it.
    if (newLength < 0)
        value.resize(wcsnlen(value.c_str(), value.size()));
    else
        value.resize(std::min<size_t>(newLength, value.size()));
}

CString &CString::operator=(const wchar_t *text)
{
    value = text ? text : L"";
    return *this;
}

CString &CString::operator+=(const CString &text)
{
    value += text.value;
    return *this;
}

CString &CString::operator+=(const wchar_t *text)
{
    // Null appends nothing, so the operator+ forms that end in a null pointer return a copy of
    // their left side.
    if (text)
        value += text;
    return *this;
}

CString &CString::operator+=(wchar_t unit)
{
    value += unit;
    return *this;
}

CString operator+(const CString &a, const CString &b)
{
    return CString(a.value + b.value);
}

CString operator+(const CString &a, const wchar_t *b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const wchar_t *a, const CString &b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString &a, wchar_t b)
{
    CString result(a);
    result += b;
    return result;
}

int CString::Compare(const wchar_t *text) const
{
    // The result is negative, zero or positive; only its sign has a meaning.
    return value.compare(text ? text : L"");
}
