#pragma once
#include <cstddef>

// The link command reads at most this many characters of the selection, terminator included.
constexpr size_t kLinkSelectionCapacity = 520;

// A text beginning with "http://" or "https://" is opened by the browser of the settings record,
// which gets the whole text as its command line; "file://" and a path starts that program with
// no arguments. Anything else does nothing. Failures are told in a message box.
void LaunchLink(const wchar_t *text);
