/*
 * Each step turns a day number into a calendar date, changes only its month or year and converts
 * it back. A shortened day is not remembered: 31 January steps to 28 February in a common year,
 * then to 28 March.
 */
#include "date_steps.h"

namespace {

constexpr int kFirstYear = 1993;

DayNumber ClampedDayNumber(DiaryDate date)
{
    if (!IsValidDate(date))
        date.day = static_cast<uint16_t>(DaysInMonth(date.year, date.month));
    return DayNumberFromDate(date);
}

} // namespace

DayNumber NextYear(DayNumber day)
{
    DiaryDate date = DateFromDayNumber(day);
    ++date.year;
    return ClampedDayNumber(date);
}

DayNumber PreviousYear(DayNumber day)
{
    DiaryDate date = DateFromDayNumber(day);
    if (date.year - 1 < kFirstYear)
        return day;
    --date.year;
    return ClampedDayNumber(date);
}

DayNumber NextMonth(DayNumber day)
{
    DiaryDate date = DateFromDayNumber(day);
    if (date.month == 12) {
        date.month = 1;
        ++date.year;
    } else {
        ++date.month;
    }
    return ClampedDayNumber(date);
}

DayNumber PreviousMonth(DayNumber day)
{
    DiaryDate date = DateFromDayNumber(day);
    if (date.month == 1) {
        // Only January can leave the first year: February 1993 still steps to January 1993, which
        // then stays put.
        if (date.year - 1 < kFirstYear)
            return day;
        date.month = 12;
        --date.year;
    } else {
        --date.month;
    }
    return ClampedDayNumber(date);
}
