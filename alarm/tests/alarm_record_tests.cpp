/*
 * These tests check how an alarm record is interpreted and shown: the split of a program text into
 * path and arguments, the moment a one-shot alarm falls due, and the wording of each time type.
 * They work from tables or from one record changed step by step, and fix the zone where a local
 * time is converted.
 */
#include "alarm_list_text.h"
#include "alarm_record.h"
#include "alarm_zone.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramText, SplitsPathAndQuotedArguments)
{
    struct Case {
        const wchar_t *text, *path, *arguments;
    };
    // Only what stands between the quotes becomes the arguments, without the padding spaces. An
    // empty pair, an unmatched quote and no quote at all give empty arguments.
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
    // The expected texts are local times, so the conversion both ways must run in one known zone.
    ZoneScope zone(kJapanZone);
    AlarmRecord record;
    record.timeType = TT_AFTER;
    record.year = 2002;
    record.month = 4;
    record.day = 3;
    record.hour = 23;
    record.minute = 50;
    record.afterMinutes = 15;
    // 15 minutes after 23:50 on the 3rd is 00:05 on the 4th.
    EXPECT_EQ(Show(RecordTime(record)), "2002-04-04 00:05:00");
    record.timeType = TT_TODAY;
    EXPECT_EQ(Show(RecordTime(record)), "2002-04-03 23:50:00");
    record.timeType = TT_DAILY;
    // A daily alarm has no one date to compute, and -1 stands for that.
    EXPECT_EQ(RecordTime(record), -1);
}

TEST(ListTexts, TimeTextOfEveryType)
{
    // Two values outside the known types, 0 and 12, check that an unknown type gives an empty
    // text.
    const std::pair<int, const wchar_t *> cases[] = {
        {TT_DATE, L"2002年4月3日9時5分"},     {TT_TODAY, L"今日の 9時 5分"},
        {TT_AFTER, L"今日の 9時 5分から120分後"}, {TT_DAILY, L"毎日 9時 5分"},
        {TT_MON, L"毎週月曜日 9時 5分"},      {TT_WED, L"毎週水曜日 9時 5分"},
        {TT_SAT, L"毎週土曜日 9時 5分"},      {TT_SUN, L"毎週日曜日 9時 5分"},
        {0, L""},                             {12, L""},
    };
    for (const auto &[timeType, text] : cases) {
        AlarmRecord record;
        record.timeType = static_cast<int16_t>(timeType);
        record.year = 2002;
        record.month = 4;
        record.day = 3;
        record.hour = 9;
        record.minute = 5;
        record.afterMinutes = 120;
        EXPECT_EQ(AlarmTimeText(record), text) << timeType;
    }
    EXPECT_EQ(FlagMark(1), L"○");
    // A flag of 2 is not shown as on.
    EXPECT_EQ(FlagMark(2), L"");
    EXPECT_EQ(FlaggedText(0, L"text"), L"");
}

} // namespace
