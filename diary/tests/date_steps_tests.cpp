/*
 * Runs the month and year steps on chosen days and compares the day each one lands on, printing
 * the starting date when one is wrong.
 */
#include "date_steps.h"

#include <gtest/gtest.h>

namespace {

DayNumber Day(int year, int month, int day)
{
    return DayNumberFromDate(DiaryDate{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                                       static_cast<uint16_t>(day), 0, 0});
}

TEST(DateSteps, ClampToTheLastDayAndStopBefore1993)
{
    // A day the target month lacks becomes its last day: 29 February 2004 steps to 28 February
    // 2005. A step that would go back beyond 1993 returns its start unchanged, so 20 January 1993
    // stays and does not become 1 January; day number 0 stays 0 too.
    const struct {
        DayNumber (*step)(DayNumber);
        DayNumber from, to;
    } cases[] = {
        {PreviousMonth, Day(2002, 3, 31), Day(2002, 2, 28)},
        {PreviousMonth, Day(2004, 3, 31), Day(2004, 2, 29)},
        {NextMonth, Day(2004, 1, 31), Day(2004, 2, 29)},
        {NextMonth, Day(2002, 8, 31), Day(2002, 9, 30)},
        {NextMonth, Day(2002, 12, 15), Day(2003, 1, 15)},
        {PreviousMonth, Day(2003, 1, 15), Day(2002, 12, 15)},
        {PreviousMonth, Day(1993, 1, 20), Day(1993, 1, 20)},
        {PreviousMonth, Day(1993, 2, 20), Day(1993, 1, 20)},
        {NextYear, Day(2004, 2, 29), Day(2005, 2, 28)},
        {NextYear, Day(2003, 2, 28), Day(2004, 2, 28)},
        {PreviousYear, Day(2004, 2, 29), Day(2003, 2, 28)},
        {PreviousYear, Day(1993, 12, 31), Day(1993, 12, 31)},
        {PreviousYear, Day(1994, 1, 1), Day(1993, 1, 1)},
        {PreviousYear, 0, 0},
        {PreviousMonth, 0, 0},
    };
    for (const auto &c : cases) {
        DiaryDate from = DateFromDayNumber(c.from);
        EXPECT_EQ(c.step(c.from), c.to) << from.year << "/" << from.month << "/" << from.day;
    }
}

} // namespace
