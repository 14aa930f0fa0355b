/*
 * Checks the steps by a month or a year from one day number to another. A day the target month
 * lacks becomes that month's last day, and a step that would leave 1993 backwards returns the day
 * it was given.
 */
#include "date_steps.h"
#include "diary_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(DateSteps, ClampToTheLastDayAndStopBefore1993)
{
    // Only a missing day is changed: 29 February 2004 goes to 28 February 2005, but 28 February
    // 2003 stays the 28th in 2004 although that month has 29 days. Day 0, before the calendar's
    // start, stays 0.
    const struct {
        DayNumber (*step)(DayNumber);
        DayNumber from, to;
    } cases[] = {
        {PreviousMonth, DayNumberOf(2002, 3, 31), DayNumberOf(2002, 2, 28)},
        {PreviousMonth, DayNumberOf(2004, 3, 31), DayNumberOf(2004, 2, 29)},
        {NextMonth, DayNumberOf(2004, 1, 31), DayNumberOf(2004, 2, 29)},
        {NextMonth, DayNumberOf(2002, 8, 31), DayNumberOf(2002, 9, 30)},
        {NextMonth, DayNumberOf(2002, 12, 15), DayNumberOf(2003, 1, 15)},
        {PreviousMonth, DayNumberOf(2003, 1, 15), DayNumberOf(2002, 12, 15)},
        {PreviousMonth, DayNumberOf(1993, 1, 20), DayNumberOf(1993, 1, 20)},
        {PreviousMonth, DayNumberOf(1993, 2, 20), DayNumberOf(1993, 1, 20)},
        {NextYear, DayNumberOf(2004, 2, 29), DayNumberOf(2005, 2, 28)},
        {NextYear, DayNumberOf(2003, 2, 28), DayNumberOf(2004, 2, 28)},
        {PreviousYear, DayNumberOf(2004, 2, 29), DayNumberOf(2003, 2, 28)},
        {PreviousYear, DayNumberOf(1993, 12, 31), DayNumberOf(1993, 12, 31)},
        {PreviousYear, DayNumberOf(1994, 1, 1), DayNumberOf(1993, 1, 1)},
        {PreviousYear, 0, 0},
        {PreviousMonth, 0, 0},
    };
    for (const auto &c : cases) {
        DiaryDate from = DateFromDayNumber(c.from);
        EXPECT_EQ(c.step(c.from), c.to) << from.year << "/" << from.month << "/" << from.day;
    }
}

} // namespace
