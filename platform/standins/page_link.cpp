#include "page_link.h"

#include "web_address.h"

#include <algorithm>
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

// Whether ".." segments climb above the folder the path starts from. Windows drops trailing dots
// and spaces from a name, so any name of dots and spaces but "." is taken as a climb.
bool ClimbsOut(std::wstring_view path)
{
    int depth = 0;
    while (!path.empty()) {
        size_t end = path.find(L'\\');
        std::wstring_view segment = path.substr(0, end);
        path = end == std::wstring_view::npos ? std::wstring_view() : path.substr(end + 1);
        bool dotsOnly = segment.find_first_not_of(L". ") == std::wstring_view::npos;
        if (!dotsOnly)
            ++depth;
        else if (std::count(segment.begin(), segment.end(), L'.') > 1 && --depth < 0)
            return true;
    }
    return false;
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
    std::wstring path(link.substr(0, link.find(L'#')));
    for (wchar_t &c : path) {
        if (c == L'/')
            c = L'\\';
    }
    if (path.empty())
        return LinkTarget{LinkKind::kPage, std::wstring(currentPage)};
    // Help stays in the device's help: any other scheme ("mailto:", "file:"), a drive, a stream
    // name, a network path or a climb out of the page's folder is refused, as is any file but a page.
    bool network = path.rfind(L"\\\\", 0) == 0;
    if (path.find(L':') != std::wstring::npos || network || ClimbsOut(path) || !IsPageName(path))
        return LinkTarget{};
    if (path[0] != L'\\') {
        size_t folderEnd = currentPage.find_last_of(L"\\/");
        std::wstring_view folder = folderEnd == std::wstring_view::npos ? L"" : currentPage.substr(0, folderEnd + 1);
        path = std::wstring(folder) + path;
    }
    return LinkTarget{LinkKind::kPage, path};
}
