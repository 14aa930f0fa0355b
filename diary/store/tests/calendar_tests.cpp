/*
 * Checks the diary's calendar arithmetic: dates to day numbers and back, month lengths, weekdays,
 * weeks of a month and the Monday a week starts on. Day number 1 is 1 January 1993. Hand-worked
 * cases come first, then dates out of range and the few days before 1993. A sweep up to the end of
 * 2100 then compares the calendar with DaysFromCivil, whose arithmetic shares nothing with the
 * code under test.
 */
#include "calendar.h"

#include <gtest/gtest.h>

namespace {

// Weekday and weekOfMonth stay 0, so the day numbers expected below have to come from year, month
// and day alone.
DiaryDate Date(int year, int month, int day)
{
    DiaryDate date{};
    date.year = static_cast<uint16_t>(year);
    date.month = static_cast<uint16_t>(month);
    date.day = static_cast<uint16_t>(day);
    return date;
}

// Days since 1 March of year 0, computed independently of the diary's own loops.
long DaysFromCivil(int year, int month, int day)
{
    // January and February count to the year before, which puts a leap day at the very end of its
    // year, where it shifts no other month.
    year -= month <= 2;
    long era = year / 400;
    long yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: April gives
    // 155 / 5 = 31, May 308 / 5 = 61.
    long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    // No term for the 400-year leap day is needed: it is the last day of year 399 of the era, day
    // 146096 counted from 0.
    long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

// 31 December 1992 is day number 0, so subtracting this turns a civil count into a DayNumber.
const long kDay0 = DaysFromCivil(1992, 12, 31);

TEST(CalendarTest, KnownDays)
{
    // Weekday 0 is Sunday. April 2002 begins on a Monday, so its weeks change on Tuesdays: the 1st
    // is in week 1, the 3rd in week 2, and Monday the 8th still in week 2.
    struct Case {
        int year, month, day;
        DayNumber number;
        int weekday, weekOfMonth;
    } cases[] = {
        {1993, 1, 1, 1, 5, 1},
        {2002, 4, 3, 3380, 3, 2},
        {2002, 4, 1, 3378, 1, 1},
        {2002, 4, 8, 3385, 1, 2},
        {2002, 9, 2, 3532, 1, 1},  // September 2002 begins on a Sunday
        {2002, 6, 3, 3441, 1, 2},  // June 2002 begins on a Saturday
        {2002, 4, 29, 3406, 1, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(DayNumberFromDate(Date(c.year, c.month, c.day)), c.number);
        DiaryDate date = DateFromDayNumber(c.number);
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.day, c.day);
        EXPECT_EQ(date.weekday, c.weekday);
        EXPECT_EQ(date.weekOfMonth, c.weekOfMonth);
    }
}

// Day and month may lie outside their ranges; the surplus carries over. Day 0 is the last day of
// the month before, month 0 the December before, and 62 January passes 31 + 28 days to reach 3
// March.
TEST(CalendarTest, OutOfRangeDatesNormalise)
{
    EXPECT_EQ(DayNumberFromDate(Date(2002, 2, 29)), DayNumberFromDate(Date(2002, 3, 1)));
    EXPECT_EQ(DayNumberFromDate(Date(2002, 3, 0)), DayNumberFromDate(Date(2002, 2, 28)));
    EXPECT_EQ(DayNumberFromDate(Date(2004, 3, 0)), DayNumberFromDate(Date(2004, 2, 29)));
    EXPECT_EQ(DayNumberFromDate(Date(2002, 1, 0)), DayNumberFromDate(Date(2001, 12, 31)));
    EXPECT_EQ(DayNumberFromDate(Date(2002, 13, 5)), DayNumberFromDate(Date(2003, 1, 5)));
    EXPECT_EQ(DayNumberFromDate(Date(2002, 0, 5)), DayNumberFromDate(Date(2001, 12, 5)));
    EXPECT_EQ(DayNumberFromDate(Date(2002, 1, 62)), DayNumberFromDate(Date(2002, 3, 3)));
    EXPECT_EQ(DayNumberFromDate(Date(1993, 1, 0)), 0);
}

TEST(CalendarTest, MonthLengthsAndLeapYears)
{
    // A century year is a leap year only when 400 divides it: 2000 is, 2100 is not.
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2004, 2), 29);
    EXPECT_EQ(DaysInMonth(2002, 2), 28);
    EXPECT_EQ(DaysInMonth(2002, 4), 30);
    EXPECT_EQ(DaysInMonth(2002, 12), 31);
    // A month outside 1 to 12 has length 0.
    EXPECT_EQ(DaysInMonth(2002, 0), 0);
    EXPECT_EQ(DaysInMonth(2002, 13), 0);
    EXPECT_TRUE(IsValidDate(Date(2004, 2, 29)));
    EXPECT_FALSE(IsValidDate(Date(2005, 2, 29)));
    EXPECT_FALSE(IsValidDate(Date(2002, 4, 31)));
}

TEST(CalendarTest, WeekStart)
{
    DayNumber sunday = DayNumberFromDate(Date(2002, 4, 7));
    DayNumber monday = DayNumberFromDate(Date(2002, 4, 1));
    // Sunday closes its week, so 7 April goes back six days to Monday 1 April.
    EXPECT_EQ(WeekStartOf(sunday), sunday - 6);
    EXPECT_EQ(WeekStartOf(monday), monday);
    EXPECT_EQ(WeekStartOf(1), -3);  // Friday 1 January 1993 lies in the week of 28 December 1992
    EXPECT_EQ(WeekStartOf(0), -3);
}

TEST(CalendarTest, DaysBefore1993KeepTheirWeekdayAndLowBits)
{
    // These four days are the part of the first week that lies before day 1.
    for (DayNumber n = -3; n <= 0; ++n) {
        DiaryDate date = DateFromDayNumber(n);
        EXPECT_EQ(date.year, 1993);
        EXPECT_EQ(date.month, 1);
        // The day field is unsigned and 16 bits wide, so -3 is held as 65533; the cast brings the
        // sign back.
        EXPECT_EQ(static_cast<int16_t>(date.day), n);
        EXPECT_EQ(date.weekday, (n + 3 + 1) % 7) << n;  // day -3 is a Monday
    }
}

// Every day of the diary's range against an independent day count.
TEST(CalendarTest, EveryDayFrom1993To2100)
{
    // Advanced in the innermost loop's header and never reset, so it runs on across months and
    // years.
    DayNumber expected = 1;
    int failures = 0;
    for (int year = 1993; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            int firstWeekday = static_cast<int>((DaysFromCivil(year, month, 1) + 3) % 7);
            int length = static_cast<int>(DaysFromCivil(month == 12 ? year + 1 : year,
                                                        month == 12 ? 1 : month + 1, 1) -
                                          DaysFromCivil(year, month, 1));
            ASSERT_EQ(DaysInMonth(year, month), length);
            // Weeks of a month change on Tuesdays when it begins on a Sunday or Monday,
            // otherwise on Mondays.
            int changeWeekday = firstWeekday <= 1 ? 2 : 1;
            int week = 1;
            int mondays = 0;
            for (int day = 1; day <= length; ++day, ++expected) {
                long civil = DaysFromCivil(year, month, day);
                // Settles first that the running count is right, so that a later mismatch points
                // at the calendar functions.
                ASSERT_EQ(civil - kDay0, expected);
                int weekday = static_cast<int>((civil + 3) % 7);  // 1 March of year 0 was a Wednesday
                if (day > 1 && weekday == changeWeekday)
                    ++week;
                if (weekday == 1)
                    ++mondays;
                DayNumber n = DayNumberFromDate(Date(year, month, day));
                DiaryDate date = DateFromDayNumber(expected);
                // (weekday + 6) % 7 is the distance back to Monday: 0 for a Monday, 6 for a
                // Sunday.
                DayNumber monday = expected - (weekday + 6) % 7;
                // The last condition checks the week number a second way. On a Monday it equals
                // the count of Mondays so far, plus one unless the month began on a Sunday or
                // Monday: 29 April 2002 is the fifth Monday and in week 5, 3 June 2002 the first
                // and in week 2.
                bool ok = n == expected && date.year == year && date.month == month &&
                          date.day == day && date.weekday == weekday &&
                          WeekdayOf(year, month, day) == weekday && date.weekOfMonth == week &&
                          WeekStartOf(expected) == monday &&
                          (weekday != 1 || date.weekOfMonth == mondays + (firstWeekday <= 1 ? 0 : 1));
                // Every failure is counted but only the first five are printed, as one error could
                // otherwise report thousands of days.
                if (!ok && ++failures <= 5)
                    ADD_FAILURE() << year << "-" << month << "-" << day;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
