#pragma once
#include <string>
#include <string_view>

// Where a link of a help page leads. Only help pages open in the viewer and only web addresses
// go to the browser: a link never starts a program or opens another kind of file.
enum class LinkKind { kPage, kWeb, kRefused };

struct LinkTarget {
    LinkKind kind = LinkKind::kRefused;
    std::wstring address;  // the page's path or the web address
};

// A page's link is a device path ("\Voredod\vemo_about.htp") or relative to the folder of the
// page it is on, never climbing above it; a part after "#" is left out. Links with a drive
// ("Z:\…") or to the network ("\\host\share\…") are refused.
LinkTarget ResolveLink(std::wstring_view link, std::wstring_view currentPage);
