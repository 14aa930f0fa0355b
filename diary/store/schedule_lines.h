#pragma once
#include <windows.h>
#include "calendar.h"
#include "file_buffer.h"
#include "status_codes.h"

// The work lines of bulk schedule entry: "MM/DD", a colour mark, then the text. A line whose
// first character is "*" is a comment. Every generator makes lines from the given day to the end
// of that day's year, each ended by CR LF.

// Every week on a weekday (0 = Sunday ... 6 = Saturday), the given day included.
StatusCode GenerateWeekly(DayNumber from, int weekday, const wchar_t *text, ScratchBuffer &lines);
// Every month on a day of month (1-31); months without that day get no line.
StatusCode GenerateMonthly(DayNumber from, int dayOfMonth, const wchar_t *text, ScratchBuffer &lines);
// A run of days (2-14) from the start typed as "MM/DD" (or "M/D"; from when it is neither),
// numbered "[i/N]" and marked with arrows down the run.
StatusCode GenerateEveryDays(DayNumber from, const wchar_t *start, int length, const wchar_t *text,
                             ScratchBuffer &lines);

// The day of a line's "MM/DD" in the year; false when the date is not a real one.
bool ParseLineDate(const wchar_t *line, int year, DayNumber *day);

// What is done with a dated line: its day, its colour mark and its text, and whether the line
// ended with CR LF.
using ScheduleAction = StatusCode (*)(DayNumber day, wchar_t mark, const wchar_t *text, bool lineEnd);

// The text with every line break, CR LF, a lone LF or a lone CR (as files from other systems
// have them), written as CR LF.
StatusCode WithCrLfLineBreaks(const wchar_t *text, ScratchBuffer &lines);

// Walks the lines of a work text, split at any line break, dated in the year: empty lines and comments are dropped, each
// dated line goes to the action, and a line without a good date comes back as the comment
// "*" + line + "->日付が不正". The walk stops at the first line the action fails on (its day in
// failedDay); that line and all after it come back after the rejected ones, so nothing of the
// work text is lost. kept receives what goes back into the work box, its lines ended by CR LF.
StatusCode WalkScheduleLines(const wchar_t *work, int year, ScheduleAction action, ScratchBuffer &kept,
                             DayNumber *failedDay);
