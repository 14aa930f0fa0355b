#pragma once
#include <cstdint>

// Day numbers: day 1 is 1 January 1993; weeks run Monday to Sunday.
using DayNumber = int32_t;

struct DiaryDate {
    uint16_t year;
    uint16_t month;       // 1-12
    uint16_t day;         // 1-31
    uint16_t weekday;     // 0 = Sunday
    uint16_t weekOfMonth;
};

int DaysInMonth(int year, int month);
bool IsValidDate(const DiaryDate &date);
int WeekdayOf(int year, int month, int day);
DayNumber DayNumberFromDate(const DiaryDate &date);
DiaryDate DateFromDayNumber(DayNumber n);
DayNumber WeekStartOf(DayNumber n);
