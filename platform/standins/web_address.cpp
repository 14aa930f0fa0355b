/*
 * Judges a web address by its characters alone: http or https in any letter case, then a host, and
 * no double quote, blank or control character anywhere.
 */
#include "web_address.h"

#include <cwctype>

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool IsWebAddress(std::wstring_view text)
{
    std::wstring_view rest;
    if (StartsWithNoCase(text, L"http://"))
        rest = text.substr(7);
    else if (StartsWithNoCase(text, L"https://"))
        rest = text.substr(8);
    else
        return false;
    if (rest.empty() || rest[0] == L'/')
        return false;
    for (wchar_t c : rest) {
        if (c < 0x21 || c == L'"')
            return false;
    }
    return true;
}
