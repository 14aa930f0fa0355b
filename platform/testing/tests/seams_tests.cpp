/*
 * Checks the two places where tests can step in for the device: the clock, which can be fixed or
 * shifted by a registry offset, and the message box, which a recorder answers. The clock is shared
 * by the whole process, so the fixture sets it back to the real one after each of its tests.
 */
#include "device_clock.h"
#include "device_message_box.h"
#include "device_testing.h"
#include "message_box_recorder.h"

#include <gtest/gtest.h>

namespace {

class DeviceClockTest : public testing::Test {
protected:
    void TearDown() override { SetDeviceClock(nullptr); }
};

TEST_F(DeviceClockTest, FixedClockGivesTheSetLocalTimeWithItsWeekday)
{
    SYSTEMTIME set = MakeLocalTime(2002, 4, 3, 12, 30);
    SetDeviceClock(&set);
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    EXPECT_EQ(now.wYear, 2002);
    EXPECT_EQ(now.wMonth, 4);
    EXPECT_EQ(now.wDay, 3);
    EXPECT_EQ(now.wHour, 12);
    EXPECT_EQ(now.wMinute, 30);
    // MakeLocalTime is given no weekday, so it has to be worked out from the date: 3 April 2002
    // was a Wednesday, day 3 counted from Sunday as 0.
    EXPECT_EQ(now.wDayOfWeek, 3);
}

TEST_F(DeviceClockTest, SecondsAndLocalTimeAgree)
{
    SYSTEMTIME set = MakeLocalTime(2002, 4, 3, 12, 30);
    SetDeviceClock(&set);
    time_t seconds = GetDeviceTime();
    struct tm local;
    ASSERT_EQ(localtime_s(&local, &seconds), 0);
    // The C library counts years from 1900 and months from 0, so this date arrives as 102 and 3.
    EXPECT_EQ(local.tm_year + 1900, 2002);
    EXPECT_EQ(local.tm_mon + 1, 4);
    EXPECT_EQ(local.tm_mday, 3);
    EXPECT_EQ(local.tm_hour, 12);
    EXPECT_EQ(local.tm_min, 30);
}

TEST_F(DeviceClockTest, RealClockFollowsTheEnvironmentOffset)
{
    time_t before = GetDeviceTime();
    // One day back in seconds, stored in an unsigned registry value as 4294880896.
    DWORD offset = static_cast<DWORD>(-86400);
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDeviceClockKey, kDeviceClockOffsetValue,
                              REG_DWORD, &offset, sizeof(offset)),
              ERROR_SUCCESS);
    time_t shifted = GetDeviceTime();
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kDeviceClockKey, kDeviceClockOffsetValue);
    // The difference is a day less the time that passed between the two readings, hence the
    // tolerance.
    EXPECT_NEAR(static_cast<double>(before - shifted), 86400.0, 5.0);
}

TEST(MessageBoxSeam, RecorderReadsTheBoxAndGivesTheQueuedAnswers)
{
    MessageBoxRecorder recorder;
    recorder.Answer(IDYES);
    EXPECT_EQ(ShowDeviceMessageBox(nullptr, L"保存しますか", L"題", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ShowDeviceMessageBox(nullptr, L"二つ目", L"題", MB_ICONSTOP), IDOK);
    ASSERT_EQ(recorder.Boxes().size(), 2u);
    EXPECT_EQ(recorder.Boxes()[0].text, L"保存しますか");
    EXPECT_EQ(recorder.Boxes()[0].caption, L"題");
    EXPECT_EQ(recorder.Boxes()[0].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(recorder.Boxes()[1].Icon(), static_cast<UINT>(MB_ICONSTOP));
}

} // namespace
