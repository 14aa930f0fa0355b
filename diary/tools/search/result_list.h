#pragma once

// Dialog 140 "検索結果": the days found, newest first, with the number of matches on each.
#define IDD_RESULT_LIST 140
#define IDC_RESULT_LIST 302

#ifndef RC_INVOKED
#include <windows.h>
#include "search_result.h"

// Creates the modeless list over the owner with a row per day of the records (which it no
// longer needs once this returns) and shows it. Picking a row shows that day's week. The list
// is remembered in diary.searchDialog until it is destroyed. Returns null when it cannot be
// created.
HWND OpenResultList(HINSTANCE instance, HWND owner, const MatchList &matches);

// The row text of a day: "2002年04月03日".
void FormatResultDay(DayNumber day, wchar_t *text, size_t capacity);
#endif
