/*
 * Decides where a link leads from its text alone, without looking at the disk. ResolveLink tries
 * the trimmed link as a web address first, then treats it as a path: it drops the fragment, turns
 * the slashes, checks colon and ending, and joins a relative path to the current page's folder.
 * What fails a check comes back as a default LinkTarget, which means refused.
 */
#include "page_link.h"

#include "web_address.h"

#include <cwctype>

namespace {

// EndsWithNoCase lowers only the text it tests, so these must be in lower case.
constexpr std::wstring_view kPageEndings[] = {L".htp", L".htm", L".html"};

bool EndsWithNoCase(std::wstring_view text, std::wstring_view ending)
{
    if (text.size() < ending.size())
        return false;
    for (size_t i = 0; i < ending.size(); ++i) {
        if (std::towlower(text[text.size() - ending.size() + i]) != ending[i])
            return false;
    }
    return true;
}

bool IsPageName(std::wstring_view path)
{
    for (std::wstring_view ending : kPageEndings) {
        if (EndsWithNoCase(path, ending))
            return true;
    }
    return false;
}

bool HasDrive(std::wstring_view path)
{
    return path.size() >= 3 && std::iswalpha(path[0]) && path[1] == L':' && path[2] == L'\\';
}

std::wstring_view Trimmed(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

LinkTarget ResolveLink(std::wstring_view link, std::wstring_view currentPage)
{
    link = Trimmed(link);
    if (IsWebAddress(link))
        return LinkTarget{LinkKind::kWeb, std::wstring(link)};
    // Without a "#", find gives npos and substr takes the whole link.
    std::wstring path(link.substr(0, link.find(L'#')));
    for (wchar_t &c : path) {
        if (c == L'/')
            c = L'\\';
    }
    if (path.empty())
        return LinkTarget{LinkKind::kPage, std::wstring(currentPage)};
    // Any other scheme ("mailto:", "file:") or a stream name is refused, as is any file but a page.
    size_t colon = path.find(L':');
    if ((colon != std::wstring::npos && !(colon == 1 && HasDrive(path))) || !IsPageName(path))
        return LinkTarget{};
    // On "C:\Voredod\vemo.htp", "sub\page.html" gets "C:\Voredod\" put in front; the + 1 keeps the
    // backslash.
    if (path[0] != L'\\' && !HasDrive(path)) {
        size_t folderEnd = currentPage.find_last_of(L"\\/");
        std::wstring_view folder = folderEnd == std::wstring_view::npos ? L"" : currentPage.substr(0, folderEnd + 1);
        path = std::wstring(folder) + path;
    }
    return LinkTarget{LinkKind::kPage, path};
}
