/*
 * Checks which days count as Japanese holidays and which display class each day gets. IsHoliday is
 * compared with full lists for sample years, and the equinox and second-Monday helpers with single
 * values. ClassifyDay is run through whole months in day order, because it hands a flag from a
 * Sunday holiday on to the Monday after it. ClassesOfMonth does that walk for the class tests.
 */
#include "holidays.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The holidays of each year as the cabinet office announced them (month * 100 + day),
// substitute holidays and rest days between two holidays included, with their number.
struct HolidayYear {
    int year;
    // Entered separately from the list, so that a date dropped or added by mistake in days is
    // noticed.
    size_t count;
    std::vector<int> days;
};

// The years differ in their rules. In 2026, 3 May is a Sunday and its substitute passes over the
// holidays of the 4th and 5th to the 6th, while 22 September is free because it lies between two
// holidays. 2019 has 1 May and 22 October as extra days, and 30 April and 2 May as the days beside
// the first of these.
const HolidayYear kYears[] = {
    {1993, 16, {101, 115, 211, 320, 429, 503, 504, 505, 609, 915, 923, 1010, 1011, 1103, 1123, 1223}},
    {1996, 19, {101, 115, 211, 212, 320, 429, 503, 504, 505, 506, 720, 915, 916, 923, 1010, 1103,
                1104, 1123, 1223}},
    {1999, 17, {101, 115, 211, 321, 322, 429, 503, 504, 505, 720, 915, 923, 1010, 1011, 1103, 1123,
                1223}},
    {2000, 15, {101, 110, 211, 320, 429, 503, 504, 505, 720, 915, 923, 1009, 1103, 1123, 1223}},
    {2003, 15, {101, 113, 211, 321, 429, 503, 505, 721, 915, 923, 1013, 1103, 1123, 1124, 1223}},
    {2005, 16, {101, 110, 211, 320, 321, 429, 503, 504, 505, 718, 919, 923, 1010, 1103, 1123, 1223}},
    {2006, 16, {101, 102, 109, 211, 321, 429, 503, 504, 505, 717, 918, 923, 1009, 1103, 1123, 1223}},
    {2007, 19, {101, 108, 211, 212, 321, 429, 430, 503, 504, 505, 716, 917, 923, 924, 1008, 1103,
                1123, 1223, 1224}},
    {2009, 17, {101, 112, 211, 320, 429, 503, 504, 505, 506, 720, 921, 922, 923, 1012, 1103, 1123,
                1223}},
    {2015, 17, {101, 112, 211, 321, 429, 503, 504, 505, 506, 720, 921, 922, 923, 1012, 1103, 1123,
                1223}},
    {2016, 17, {101, 111, 211, 320, 321, 429, 503, 504, 505, 718, 811, 919, 922, 1010, 1103, 1123,
                1223}},
    {2018, 20, {101, 108, 211, 212, 321, 429, 430, 503, 504, 505, 716, 811, 917, 923, 924, 1008,
                1103, 1123, 1223, 1224}},
    {2019, 22, {101, 114, 211, 321, 429, 430, 501, 502, 503, 504, 505, 506, 715, 811, 812, 916,
                923, 1014, 1022, 1103, 1104, 1123}},
    {2020, 18, {101, 113, 211, 223, 224, 320, 429, 503, 504, 505, 506, 723, 724, 810, 921, 922,
                1103, 1123}},
    {2021, 17, {101, 111, 211, 223, 320, 429, 503, 504, 505, 722, 723, 808, 809, 920, 923, 1103,
                1123}},
    {2026, 18, {101, 112, 211, 223, 320, 429, 503, 504, 505, 506, 720, 811, 921, 922, 923, 1012,
                1103, 1123}},
    {2050, 17, {101, 110, 211, 223, 320, 321, 429, 503, 504, 505, 718, 811, 919, 923, 1010, 1103,
                1123}},
};

TEST(HolidayTest, EveryDayOfTheSampleYearsFollowsTheLawOfItsYear)
{
    for (const HolidayYear &sample : kYears) {
        // Stops at a list that disagrees with its own count, before it is used as the measure.
        ASSERT_EQ(sample.days.size(), sample.count) << sample.year;
        std::set<int> expected(sample.days.begin(), sample.days.end());
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(sample.year, month); ++day) {
                // Both answers are compared for every day of the year, so a holiday too many fails
                // just as a missing one does.
                EXPECT_EQ(IsHoliday(sample.year, month, day), expected.count(month * 100 + day) == 1)
                    << sample.year << "-" << month << "-" << day;
            }
        }
    }
}

TEST(HolidayTest, EquinoxDaysAndSecondMondays)
{
    // The equinox days move between years: the vernal one falls on the 20th or 21st here, the
    // autumnal one on the 22nd or 23rd. Each must also be a holiday in its year.
    struct Case {
        int year, vernal, autumnal;
    } equinoxes[] = {{2001, 20, 23}, {2002, 21, 23}, {2003, 21, 23}, {2004, 20, 23},
                     {2012, 20, 22}, {2016, 20, 22}, {2020, 20, 22}, {2023, 21, 23}};
    for (const Case &c : equinoxes) {
        EXPECT_EQ(VernalEquinoxDay(c.year), c.vernal) << c.year;
        EXPECT_EQ(AutumnalEquinoxDay(c.year), c.autumnal) << c.year;
        EXPECT_TRUE(IsHoliday(c.year, 3, c.vernal)) << c.year;
        EXPECT_TRUE(IsHoliday(c.year, 9, c.autumnal)) << c.year;
    }
    EXPECT_EQ(SecondMonday(2001, 1), 8);
    // The first Monday is the 2nd, so the second is the 9th.
    EXPECT_EQ(SecondMonday(2002, 9), 9);   // the month begins on a Sunday
    EXPECT_EQ(SecondMonday(2002, 4), 8);   // on a Monday
    EXPECT_EQ(SecondMonday(2002, 6), 10);  // on a Saturday
    // Coming-of-Age Day was 15 January up to 1999 and is the second Monday of January from 2000
    // on; each year must follow its own rule and not the other.
    EXPECT_TRUE(IsHoliday(2001, 1, 8));
    EXPECT_FALSE(IsHoliday(2001, 1, 15));
    EXPECT_TRUE(IsHoliday(1999, 1, 15));
    EXPECT_FALSE(IsHoliday(1999, 1, 11));
}

// Returns the classes of a month with day d at index d - 1. The default entryDay of 0 matches no
// day, so no day is given an entry.
std::vector<DayClass> ClassesOfMonth(int year, int month, int entryDay = 0)
{
    std::vector<DayClass> classes;
    // Starts false for each month, so a holiday on the last Sunday of the month before has no
    // effect here. One flag serves the whole loop, as ClassifyDay both reads and changes it.
    bool carry = false;
    for (int day = 1; day <= DaysInMonth(year, month); ++day) {
        // The weekday must be filled in, since the class depends on it; weekOfMonth is left 0.
        DiaryDate date{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                       static_cast<uint16_t>(day), static_cast<uint16_t>(WeekdayOf(year, month, day)), 0};
        classes.push_back(ClassifyDay(date, day == entryDay, &carry));
    }
    return classes;
}

TEST(HolidayTest, ClassesMarkHolidaysSundaysAndSaturdays)
{
    struct Case {
        int year, month, day;
        DayClass expected;
    } cases[] = {
        {2001, 9, 23, kHolidayOrSunday},   // the equinox on a Sunday
        {2001, 9, 24, kHolidayOrSunday},   // and the Monday after it
        {2001, 9, 25, kWeekday},
        {2004, 3, 20, kHolidayOrSunday},   // a holiday on a Saturday is red, not blue
        {2004, 3, 27, kSaturday},
        {2009, 5, 6, kHolidayOrSunday},    // substitute for 3 May, after two holidays
        {2019, 4, 30, kHolidayOrSunday},
        {2019, 12, 23, kWeekday},          // no emperor's birthday in 2019
        {2002, 12, 23, kHolidayOrSunday},
        {2020, 2, 23, kHolidayOrSunday},
        {2026, 7, 20, kHolidayOrSunday},   // 海の日, which the old table lacked
        {2026, 9, 22, kHolidayOrSunday},   // between two holidays
    };
    for (const Case &c : cases) {
        // The whole month is classified to look at one day, so that the flag has passed through
        // the days before it.
        EXPECT_EQ(ClassesOfMonth(c.year, c.month)[c.day - 1], c.expected)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(HolidayTest, EntriesUnderlineEveryKindOfDay)
{
    // Index 6 is Sunday 7 April. A holiday on a weekday, Monday 29 April below, shares its class.
    EXPECT_EQ(ClassesOfMonth(2002, 4, 7)[6], kHolidayOrSundayWithEntry);
    EXPECT_EQ(ClassesOfMonth(2002, 4, 29)[28], kHolidayOrSundayWithEntry);
    EXPECT_EQ(ClassesOfMonth(2002, 4, 6)[5], kSaturdayWithEntry);
    EXPECT_EQ(ClassesOfMonth(2002, 4, 3)[2], kWeekdayWithEntry);
    // The entry on the 3rd must not mark the 4th.
    EXPECT_EQ(ClassesOfMonth(2002, 4, 3)[3], kWeekday);
}

TEST(HolidayTest, CarryMarksOnlyTheMondayAfterASundayHoliday)
{
    // A Sunday that is no holiday sets nothing for the Monday after it.
    DiaryDate sunday{2002, 4, 7, 0, 0};
    // The fourth field is the weekday, 1 for Monday.
    DiaryDate monday{2002, 4, 8, 1, 0};
    bool carry = false;
    ClassifyDay(sunday, false, &carry);
    EXPECT_EQ(ClassifyDay(monday, false, &carry), kWeekday);
    // A carry left from a Sunday holiday marks the next Monday that comes, once.
    carry = true;
    // 8 April is no holiday itself, so only the flag can give it this class.
    EXPECT_EQ(ClassifyDay(monday, false, &carry), kHolidayOrSunday);
    EXPECT_FALSE(carry);
    // The flag was used up on the 8th, so the Monday a week later is an ordinary weekday again.
    EXPECT_EQ(ClassifyDay(DiaryDate{2002, 4, 15, 1, 0}, false, &carry), kWeekday);
}

} // namespace
