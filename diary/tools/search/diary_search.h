#pragma once
#include <windows.h>
#include "messages.h"
#include "search_result.h"

// Where the diary finds the search library. It is named by its full path so that no other
// file of that name (in the data folder, for one) is loaded in its place.
inline constexpr wchar_t kSearchLibraryPath[] = L"\\Windows\\SearchString.DLL";

// The text of the previous search, offered again by the search dialog.
extern wchar_t lastSearchText[255];

// Finds the days whose entries hold a text: the selection of the focused pane, searched with
// case, or what the search dialog asks for. Returns 0 with the records of the result file when
// the result list is to be shown; any other value when the user cancelled, nothing was found
// or the search failed (each already told to the user).
StatusCode DiarySearch(MatchList *matches);
