#include "alarm_record.h"
#include "alarm_zone.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramText, SplitsPathAndQuotedArguments)
{
    struct Case {
        const wchar_t *text, *path, *arguments;
    };
    const Case cases[] = {
        {L"webview.exe", L"webview.exe", L""},
        {L"\\Windows\\pword.exe \"\\My Documents\\a.pwd\"", L"\\Windows\\pword.exe",
         L"\\My Documents\\a.pwd"},
        {L"prog.exe   \"x\"   ", L"prog.exe", L"x"},
        {L"prog.exe \"\"", L"prog.exe", L""},
        {L"prog.exe \"", L"prog.exe", L""},
        {L"", L"", L""},
    };
    for (const Case &c : cases) {
        ProgramCommand command = SplitProgramText(c.text);
        EXPECT_EQ(command.path, c.path) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(command.arguments, c.arguments) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(RecordTimes, OneShotTypesOnly)
{
    ZoneScope zone(kJapanZone);
    AlarmRecord record;
    record.timeType = TT_AFTER;
    record.year = 2002;
    record.month = 4;
    record.day = 3;
    record.hour = 23;
    record.minute = 50;
    record.afterMinutes = 15;
    EXPECT_EQ(Show(RecordTime(record)), "2002-04-04 00:05:00");
    record.timeType = TT_TODAY;
    EXPECT_EQ(Show(RecordTime(record)), "2002-04-03 23:50:00");
    record.timeType = TT_DAILY;
    EXPECT_EQ(RecordTime(record), -1);
}

} // namespace
