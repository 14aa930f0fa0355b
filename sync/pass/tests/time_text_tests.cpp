/*
 * Checks the time texts and the copy decision built on them against literal values. The first two
 * tests take times to text and back, through calendar fields and through UTC file times. The last
 * two cover the pair that works together: a day count becomes a threshold text, and that text is
 * compared with the times of both sides.
 */
#include "device_testing.h"
#include "time_text.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeText, HasFixedWidthFieldsAndParsesBack)
{
    SYSTEMTIME written = MakeLocalTime(1998, 6, 15, 12, 10, 54);
    // Almost a full second, to show that milliseconds are cut off and not rounded up to 12:10:55.
    written.wMilliseconds = 999;
    EXPECT_EQ(TimeTextOf(written), L"1998 06/15 12:10:54");
    EXPECT_EQ(TimeTextOf(MakeLocalTime(2002, 4, 3, 9, 5, 7)), L"2002 04/03 09:05:07");

    SYSTEMTIME parsed;
    ASSERT_TRUE(ParseTimeText(L"1998 06/15 12:10:54", &parsed));
    EXPECT_EQ(TimeTextOf(parsed), L"1998 06/15 12:10:54");
    EXPECT_FALSE(ParseTimeText(L"", &parsed));
    EXPECT_FALSE(ParseTimeText(L"1998 06/15", &parsed));
}

TEST(TimeText, FileTimesRoundTripThroughLocalTime)
{
    FILETIME utc;
    ASSERT_TRUE(FileTimeOfTimeText(L"2002 04/03 12:30:00", &utc));
    EXPECT_EQ(TimeTextOf(utc), L"2002 04/03 12:30:00");
    // The device's milliseconds are dropped.
    ULARGE_INTEGER ticks{{utc.dwLowDateTime, utc.dwHighDateTime}};
    // 9990000 ticks of 100 ns are 999 ms, which stays inside the same second.
    ticks.QuadPart += 9990000;
    FILETIME later{ticks.LowPart, ticks.HighPart};
    EXPECT_EQ(TimeTextOf(later), L"2002 04/03 12:30:00");
}

TEST(RecentThreshold, CountsBackWholeDaysFromNow)
{
    SYSTEMTIME now = MakeLocalTime(1998, 6, 15, 12, 10, 54);
    // Leading digits alone count: "abc" gives 0 days and so today, "1x" gives 1. The twenty-digit
    // count reaches back before the first file time, so it sets no threshold, as the empty text
    // does.
    struct Case {
        const wchar_t *days;
        const wchar_t *threshold;
    } cases[] = {
        {L"", L"0000 00/00"},
        {L"30", L"1998 05/16"},
        {L"0", L"1998 06/15"},
        {L"abc", L"1998 06/15"},
        {L"1x", L"1998 06/14"},
        {L"365", L"1997 06/15"},
        {L"99999999999999999999", L"0000 00/00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecentThreshold(c.days, now), c.threshold) << c.days;
}

TEST(NeedsCopy, DifferentTimesUnlessNeitherIsRecent)
{
    const std::wstring none = L"0000 00/00";
    const std::wstring threshold = L"1998 05/16";
    // The empty text of a missing file sorts below every threshold, so it is never recent by
    // itself and the other side's time decides.
    struct Case {
        const wchar_t *pc;
        const wchar_t *device;
        const std::wstring &threshold;
        bool copy;
    } cases[] = {
        {L"1998 06/15 12:10:54", L"1998 06/15 12:10:54", none, false},
        {L"1998 06/15 12:10:54", L"1998 06/15 12:10:55", none, true},
        {L"", L"1990 01/01 00:00:00", none, true},
        {L"", L"", none, false},
        // The boundary day itself is recent, the day before it is not.
        {L"", L"1998 05/16 00:00:00", threshold, true},
        {L"", L"1998 05/15 23:59:59", threshold, false},
        {L"1998 05/01 10:00:00", L"1998 05/10 10:00:00", threshold, false},
        {L"1998 05/01 10:00:00", L"1998 06/10 10:00:00", threshold, true},
        {L"1998 06/10 10:00:00", L"", threshold, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NeedsCopy(c.pc, c.device, c.threshold), c.copy) << c.pc << L" | " << c.device;
}

} // namespace
