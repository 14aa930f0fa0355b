/*
 * Tests CTime, which holds a moment in whole seconds and converts it to and from local fields,
 * SYSTEMTIME, FILETIME and text. The local conversions depend on the C runtime's zone, so the test
 * that expects an absolute number fixes the zone with RuntimeZone, and the test of the current
 * time sets the device clock. The other tests compare times built in the same zone.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "device_clock.h"
#include "framework.h"

namespace {

// Sets the C runtime's zone for the conversions of one test.
class RuntimeZone {
public:
    explicit RuntimeZone(const wchar_t *zone)
    {
        if (const wchar_t *old = _wgetenv(L"TZ"))
            previous = old;
        _wputenv_s(L"TZ", zone);
        // The runtime takes over a changed TZ only when _tzset is called.
        _tzset();
    }
    ~RuntimeZone()
    {
        // If TZ was not set before, previous is still empty, and an empty value removes the
        // variable again.
        _wputenv_s(L"TZ", previous.c_str());
        _tzset();
    }

private:
    std::wstring previous;
};

TEST(Time, NowComesFromTheDeviceClock)
{
    // SYSTEMTIME has the weekday before the day, so the first 3 is Wednesday and the second the
    // day of the month.
    SYSTEMTIME clock{2002, 4, 3, 3, 12, 29, 45, 500};
    SetDeviceClock(&clock);
    CTime now = CTime::GetCurrentTime();
    SetDeviceClock(nullptr);
    EXPECT_EQ(now.GetYear(), 2002);
    EXPECT_EQ(now.GetMonth(), 4);
    EXPECT_EQ(now.GetDay(), 3);
    EXPECT_EQ(now.GetHour(), 12);
    EXPECT_EQ(now.GetMinute(), 29);
    EXPECT_EQ(now.GetSecond(), 45);
    EXPECT_EQ(now.GetWeekday(), 3); // Wednesday
    EXPECT_EQ(now.Format(L"%Y %m/%d %H:%M:%S"), L"2002 04/03 12:29:45");
}

TEST(Time, LocalFieldsConvertInTheRuntimeZone)
{
    // The sign in TZ counts westward, so JST-9 is nine hours ahead of UTC and 12:30 local is 03:30
    // UTC.
    RuntimeZone japan(L"JST-9");
    CTime time(2002, 4, 3, 12, 30, 0);
    EXPECT_EQ(time.GetTime(), 1017804600); // 2002-04-03 03:30:00 UTC
    EXPECT_EQ(time.Format(L"%Y %m/%d %H:%M:%S"), L"2002 04/03 12:30:00");
    SYSTEMTIME fields{};
    ASSERT_TRUE(time.GetAsSystemTime(&fields));
    EXPECT_EQ(fields.wHour, 12);
    EXPECT_EQ(fields.wDayOfWeek, 3);
    EXPECT_EQ(CTime(fields).GetTime(), time.GetTime());
}

TEST(Time, FieldsOutOfRangeNormaliseAsTheRuntimeDoes)
{
    // April has 30 days, so the 31st carries over into 1 May.
    EXPECT_EQ(CTime(2002, 4, 31, 10, 0, 0), CTime(2002, 5, 1, 10, 0, 0));
    EXPECT_EQ(CTime(2002, 12, 31, 23, 60, 0), CTime(2003, 1, 1, 0, 0, 0));
    EXPECT_EQ(CTime(2002, 4, 3, 12, 30, 0) + 15 * 60, CTime(2002, 4, 3, 12, 45, 0));
    EXPECT_EQ(CTime(2002, 4, 3, 12, 30, 0) - 10 * 60, CTime(2002, 4, 3, 12, 20, 0));
    // The difference of two times is in seconds: seven days give 604800.
    EXPECT_EQ(CTime(2002, 4, 10, 0, 0, 0) - CTime(2002, 4, 3, 0, 0, 0), 7 * 86400);
    EXPECT_LT(CTime(2002, 4, 3, 12, 29, 59), CTime(2002, 4, 3, 12, 30, 0));
}

TEST(Time, TimeBeforeTheRuntimeRangeIsInvalid)
{
    CTime early(1900, 1, 1, 0, 0, 0);
    EXPECT_FALSE(early.IsValid());
    EXPECT_EQ(early.Format(L"%Y"), L"");
    SYSTEMTIME fields;
    EXPECT_FALSE(early.GetAsSystemTime(&fields));
}

TEST(Time, FileTimesConvertBothWays)
{
    CTime time(1998, 6, 15, 12, 10, 54);
    FILETIME utc;
    ASSERT_TRUE(time.GetAsFileTime(&utc));
    EXPECT_EQ(CTime(utc), time);
    FILETIME local;
    SYSTEMTIME fields;
    // Converted by Windows instead of CTime, which shows that GetAsFileTime gives UTC and not
    // local time.
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    ASSERT_TRUE(FileTimeToSystemTime(&local, &fields));
    EXPECT_EQ(fields.wHour, 12);
    EXPECT_EQ(fields.wSecond, 54);
}

} // namespace
