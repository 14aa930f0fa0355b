/*
 * Checks that minute stamps are parsed, formatted and ordered as the times they stand for. A stamp
 * is the digits of year, month, day, hour and minute run together, 200204031230 for 2002-04-03
 * 12:30, so comparing numbers compares times.
 */
#include "minute_stamp.h"

#include "device_testing.h"

#include <gtest/gtest.h>

TEST(MinuteStamp, StoredTextIsReadOnlyWhenItNamesAnExistingMinute)
{
    // The refused texts each break one rule: a day, month, hour or minute out of range, a wrong
    // length, a wrong separator or a letter among the digits. 2004 is a leap year and 2003 is not.
    struct Case {
        const wchar_t *text;
        bool valid;
        MinuteStamp stamp;
    } cases[] = {
        {L"2002-04-03 12:30", true, 200204031230ULL},
        {L"2004-02-29 00:00", true, 200402290000ULL},
        {L"2003-02-29 00:00", false, 0},
        {L"2002-13-01 10:00", false, 0},
        {L"2002-04-31 10:00", false, 0},
        {L"2002-04-03 24:00", false, 0},
        {L"2002-04-03 12:60", false, 0},
        {L"2002-04-03 12:3", false, 0},
        {L"2002-04-03 12:300", false, 0},
        {L"2002/04/03 12:30", false, 0},
        {L"2002-04-03 1a:30", false, 0},
        {L"", false, 0},
    };
    for (const Case &c : cases) {
        MinuteStamp stamp = 0;
        EXPECT_EQ(ParseMinuteStamp(c.text, &stamp), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(stamp, c.stamp) << c.text;
        }
    }
}

TEST(MinuteStamp, TimeRoundTripsThroughTheStoredTextWithoutSeconds)
{
    MinuteStamp stamp = 0;
    // The 45 seconds are dropped here, so the time converted back has 0.
    ASSERT_TRUE(MinuteStampFromTime(MakeLocalTime(2030, 12, 31, 23, 59, 45), &stamp));
    EXPECT_EQ(FormatMinuteStamp(stamp), L"2030-12-31 23:59");
    MinuteStamp parsed = 0;
    ASSERT_TRUE(ParseMinuteStamp(FormatMinuteStamp(stamp), &parsed));
    EXPECT_EQ(parsed, stamp);
    SYSTEMTIME back = TimeFromMinuteStamp(stamp);
    EXPECT_EQ(back.wYear, 2030);
    EXPECT_EQ(back.wMonth, 12);
    EXPECT_EQ(back.wDay, 31);
    EXPECT_EQ(back.wHour, 23);
    EXPECT_EQ(back.wMinute, 59);
    EXPECT_EQ(back.wSecond, 0);
}

TEST(MinuteStamp, StampsOrderLikeTheTimes)
{
    MinuteStamp lastOfYear = 0, firstOfNext = 0, sameMinute = 0;
    ASSERT_TRUE(ParseMinuteStamp(L"2002-12-31 23:59", &lastOfYear));
    ASSERT_TRUE(ParseMinuteStamp(L"2003-01-01 00:00", &firstOfNext));
    // One second before midnight still belongs to minute 23:59, hence the equality below.
    ASSERT_TRUE(MinuteStampFromTime(MakeLocalTime(2002, 12, 31, 23, 59, 59), &sameMinute));
    EXPECT_LT(lastOfYear, firstOfNext);
    EXPECT_EQ(lastOfYear, sameMinute);
}
