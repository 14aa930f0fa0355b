#pragma once
#include "calendar.h"

// Steps of the week view's date menu. A day past the end of the new month becomes its last day
// (29 February becomes 28 February in a common year); a step before 1993 changes nothing.
DayNumber NextYear(DayNumber day);
DayNumber PreviousYear(DayNumber day);
DayNumber NextMonth(DayNumber day);
DayNumber PreviousMonth(DayNumber day);
