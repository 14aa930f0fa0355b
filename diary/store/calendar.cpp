/*
 * Converts between dates and a running day count and derives weekdays and weeks from it.
 * DayNumberFromDate first brings out-of-range parts into a real date and then adds up the days;
 * DateFromDayNumber takes off whole years, then whole months. Nothing is stored between calls.
 */
#include "calendar.h"

namespace {

constexpr int kFirstYear = 1993;
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// For common years; a leap day is added separately through the leap year count.
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInYear(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

// Leap years from 1993 up to and including the given year.
int LeapYearsSince1993(int lastYear)
{
    int count = 0;
    for (int year = kFirstYear; year <= lastYear; ++year)
        if (IsLeapYear(year))
            ++count;
    return count;
}

int WeekOfMonth(int year, int month, int day)
{
    int firstWeekday = WeekdayOf(year, month, 1);
    int boundary = firstWeekday == 0 ? 2 : firstWeekday == 1 ? 1 : 8 - firstWeekday;
    int week = 1;
    while (day > boundary) {
        ++week;
        boundary += 7;
    }
    return week;
}

} // namespace

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    return kMonthLengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool IsValidDate(const DiaryDate &date)
{
    // A month outside 1-12 has length 0, so every day from 1 up fails.
    return date.day <= DaysInMonth(date.year, date.month);
}

int WeekdayOf(int year, int month, int day)
{
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // last. For 1 January 1993: 1992 + 498 - 19 + 4 + 35 + 1 = 2511, remainder 5, a Friday.
    int sum = year + year / 4 - year / 100 + year / 400 + (13 * month + 8) / 5 + day;
    // Days before the first of January 1993 come in as zero or negative day numbers.
    return (sum % 7 + 7) % 7;
}

DayNumber DayNumberFromDate(const DiaryDate &date)
{
    int year = date.year;
    int month = date.month;
    int day = date.day;
    // Each pass mends one part and checks again: 31 April becomes 1 May, day 0 the last day of the
    // month before. The month is mended first, as DaysInMonth gives 0 outside 1-12.
    for (;;) {
        if (month > 12) {
            year += 1;
            month -= 12;
        } else if (month == 0) {
            year -= 1;
            month = 12;
        } else if (day == 0) {
            month -= 1;
            if (month == 0) {
                month = 12;
                year -= 1;
            }
            day = DaysInMonth(year, month);
        } else if (day > DaysInMonth(year, month)) {
            day -= DaysInMonth(year, month);
            month += 1;
        } else {
            break;
        }
    }
    // The year's own leap day counts only from March on. 1 March 1996 is 3 * 365 + 59 + 1 + 1 =
    // 1156.
    int leapYears = LeapYearsSince1993(month >= 3 ? year : year - 1);
    return (year - kFirstYear) * 365 + kDaysBeforeMonth[month - 1] + leapYears + day;
}

DiaryDate DateFromDayNumber(DayNumber n)
{
    int year = kFirstYear;
    int month = 1;
    int day = n;
    // Below 1 both loops are skipped and the day stays signed for WeekdayOf, so day 0 still comes
    // out as a Thursday.
    if (n >= 1) {
        while (day > DaysInYear(year)) {
            day -= DaysInYear(year);
            ++year;
        }
        while (day > DaysInMonth(year, month)) {
            day -= DaysInMonth(year, month);
            ++month;
        }
    }
    DiaryDate date{};
    date.year = static_cast<uint16_t>(year);
    date.month = static_cast<uint16_t>(month);
    date.day = static_cast<uint16_t>(day);  // low 16 bits for days before 1993
    date.weekday = static_cast<uint16_t>(WeekdayOf(year, month, day));
    date.weekOfMonth = static_cast<uint16_t>(WeekOfMonth(year, month, day));
    return date;
}

DayNumber WeekStartOf(DayNumber n)
{
    int weekday = DateFromDayNumber(n).weekday;
    // Sunday closes its week: day 10 gives 4, as does Wednesday 6. Days 1 to 3 give -3, so a week
    // start can be negative.
    return weekday == 0 ? n - 6 : n - weekday + 1;
}
