#pragma once
#include "calendar.h"

// The national holidays of Japan by the law in force in the year asked (from 1993 on):
// the holidays themselves, substitute holidays and the rest day between two holidays.
bool IsHoliday(int year, int month, int day);

// Day of month of the second Monday of the month.
int SecondMonday(int year, int month);
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

// How a calendar cell shows a day: colour by kind, underlined when the day has an entry.
enum DayClass {
    kHolidayOrSunday = 0,
    kSaturday = 1,
    kWeekday = 2,
    kHolidayOrSundayWithEntry = 3,
    kSaturdayWithEntry = 4,
    kWeekdayWithEntry = 5,
};

// Classifies the days of a month in order; carry starts false for each month and marks the
// Monday after a Sunday holiday.
DayClass ClassifyDay(const DiaryDate &date, bool hasEntry, bool *carry);
