#pragma once
#include "calendar.h"

// Whether the day has an entry: its ".dat" file exists and is not empty. Every view that marks
// days with entries asks here.
bool DayHasEntry(DayNumber day);
