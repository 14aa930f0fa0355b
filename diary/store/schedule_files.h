#pragma once
#include <windows.h>
#include "calendar.h"
#include "status_codes.h"

// What bulk schedule entry does to the day files.

// Appends the text to a day file, created when missing, with CR LF when lineEnd. The text
// starts a line of its own: an old last line without CR LF gets one first. The new content
// replaces the file in one step, so a failed write leaves the old file. 0, or 51 (or a
// conversion's).
StatusCode AppendToDayFile(const wchar_t *path, const wchar_t *text, bool lineEnd);

// Takes every line equal to the text, and every empty line, out of a day file; a kept line
// keeps its CR LF, a last line without one stays without. The new content replaces the file in
// one step, so a failed write leaves the old file. A missing file, and a file that would keep
// every byte, are left alone.
StatusCode RemoveFromDayFile(const wchar_t *path, const wchar_t *text);

// Colours a day red ("R") or blue ("B") in its week's settings file; any other mark does
// nothing. A colour that cannot be read or written is skipped.
void SetDayColour(DayNumber day, wchar_t mark);
