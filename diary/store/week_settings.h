#pragma once
#include <cstdint>
#include "calendar.h"
#include "status_codes.h"

// Label colour state of a day: 0 black, 1 blue, 2 red. Other values come only from a week
// settings file and are shown without colour.
using DayColorState = int32_t;

// Colour states of the week shown, Monday first.
extern DayColorState dayColors[7];

// Reads the week's colours from its settings file, or takes the defaults. A file that is not
// Shift-JIS text gives 35 and the colours that could be read, defaults for the others.
StatusCode LoadDayColors(DayNumber weekStart);
// The status of the last LoadDayColors: a week not read with 0 keeps its file as it is, and a
// change of its colours cannot be saved.
StatusCode DayColorsReadStatus();
// Writes the week's colours into its settings file when they differ from those loaded; a week
// with default colours and no file (or an empty one) gets none, and a week whose file could not
// be read at load is not written.
StatusCode SaveDayColors(DayNumber weekStart);
// The colours of any week, Monday first, read and written by the rules above but without the
// comparison with those loaded; a file that is not Shift-JIS text is never written over (35).
StatusCode ReadWeekColors(DayNumber weekStart, DayColorState *colors);
StatusCode WriteWeekColors(DayNumber weekStart, const DayColorState *colors);

// Whether the weekly memo carry-over has been done for the week: the digit of its mark, or 0.
// A file that is not Shift-JIS text gives 35 and is not marked: the week is not carried into.
StatusCode ReadCarryOverMark(DayNumber weekStart, int *value);
StatusCode SetCarryOverMark(DayNumber weekStart);

// Carries the open lines of last week's memo into the memo of the week that holds today,
// once per week: the week is marked only when the copy succeeded, and a failed copy (a memo
// held by another program) leaves both memos as they were. Callers run it only while the
// carry-over setting is on. memoChanged, when given, tells whether lines were put at the top of
// that week's memo file.
StatusCode RunCarryOver(DayNumber today, bool *memoChanged = nullptr);
// Puts the open lines of the memo of the week before weekStart at the top of weekStart's memo.
StatusCode CarryOverMemo(DayNumber weekStart, bool *memoChanged = nullptr);
