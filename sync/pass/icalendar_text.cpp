/*
 * Turns text and times into the values of calendar properties and writes them out as folded lines.
 * EscapedText escapes first and converts to UTF-8 last, while AppendContentLine neither escapes
 * nor converts, so a text value has to go through EscapedText before it.
 */
#include "icalendar_text.h"

#include <cstdio>

namespace {

std::string Utf8Of(std::wstring_view text)
{
    // WideCharToMultiByte fails on a length of 0, so empty text is answered before the measuring
    // call and the filling call.
    if (text.empty())
        return {};
    int length = static_cast<int>(text.size());
    // A lone surrogate has no UTF-8 form: the text is left out rather than changed.
    int needed = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0,
                                     nullptr, nullptr);
    if (needed <= 0)
        return {};
    std::string utf8(needed, '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, utf8.data(), needed,
                            nullptr, nullptr) != needed)
        return {};
    return utf8;
}

bool IsContinuationByte(char c)
{
    // Bytes of the form 10xxxxxx: "é" is C3 A9, and A9 & C0 gives 80.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string EscapedText(std::wstring_view text)
{
    std::wstring escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            // CR LF is one break, so its second character is skipped; a lone CR or LF counts as
            // one too.
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            escaped += L"\\n";
            continue;
        }
        if (c == L'\\' || c == L';' || c == L',')
            escaped += L'\\';
        escaped += c;
    }
    return Utf8Of(escaped);
}

void AppendContentLine(std::string &out, std::string_view name, std::string_view value)
{
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append(1, ':').append(value);
    size_t at = 0;
    size_t room = kLongestContentLine;
    // A plain line of 200 octets is cut into 75, 74 and 51.
    while (line.size() - at > room) {
        size_t cut = at + room;
        // If the next piece would begin inside a character, the cut moves back to that character's
        // first byte.
        while (cut > at && IsContinuationByte(line[cut]))
            --cut;
        out.append(line, at, cut - at).append("\r\n ");
        at = cut;
        room = kLongestContentLine - 1; // the leading space counts
    }
    out.append(line, at, std::string::npos).append("\r\n");
}

std::string DateValue(const SYSTEMTIME &day)
{
    char text[16];
    snprintf(text, sizeof text, "%04u%02u%02u", day.wYear, day.wMonth, day.wDay);
    return text;
}

std::string LocalTimeValue(const SYSTEMTIME &time)
{
    char text[24];
    snprintf(text, sizeof text, "%04u%02u%02uT%02u%02u%02u", time.wYear, time.wMonth, time.wDay,
             time.wHour, time.wMinute, time.wSecond);
    return text;
}

std::string UtcTimeValue(const FILETIME &utc)
{
    SYSTEMTIME time{};
    FileTimeToSystemTime(&utc, &time);
    return LocalTimeValue(time) + "Z";
}
