#pragma once
#include "alarm_program_support.h"
#include "diary_window_fixture.h"

// The diary in-process with the real alarm program: the device clock, which the alarm program
// reads, agrees with the diary's.
class AlarmProgramTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        CleanAlarmProgram();
        ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2002, 4, 3, 10, 0)));
    }

    void TearDown() override
    {
        DiaryWindowTest::TearDown();
        CleanAlarmProgram();
    }
};
