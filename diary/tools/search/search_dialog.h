#pragma once

// Dialog 136 "検索": the search text and whether case counts.
#define IDD_SEARCH 136
#define IDC_CASE_SENSITIVE 1000
#define IDC_CASE_INSENSITIVE 1001
#define IDC_SEARCH_TEXT 1007

#ifndef RC_INVOKED
#include <windows.h>

// The longest search text the diary hands to the library.
constexpr int kSearchTextLength = 254;

// What the dialog asks for. The caller fills text with the text to offer; the dialog leaves
// the text typed (empty when cancelled) and the case choice.
struct SearchRequest {
    wchar_t text[kSearchTextLength + 1];
    bool caseSensitive;
};

// Runs dialog 136 modally over the owner; returns IDOK or IDCANCEL.
INT_PTR RunSearchDialog(HINSTANCE instance, HWND owner, SearchRequest *request);
#endif
