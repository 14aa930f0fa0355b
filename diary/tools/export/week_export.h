#pragma once
#include <windows.h>
#include "calendar.h"
#include "messages.h"

// Writes the eight panes of the week that begins on weekStart into one Shift-JIS text file:
// a header with today's date, then each day's heading and its text indented by a full-width
// space. An existing file is emptied first; a failure leaves what was written so far.
StatusCode ExportWeek(const wchar_t *path, DayNumber today, DayNumber weekStart);

// Puts the text on the clipboard as Unicode text.
void CopyPathToClipboard(const wchar_t *text);
