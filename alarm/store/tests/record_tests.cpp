/*
 * These tests check alarm records as values in memory: splitting program texts, computing times,
 * wording for display, action flags, and the conversion between stored entries and records. Most
 * are tables of cases run in a loop, with a trace or message that names the failing one.
 * DateSection supplies one valid section that the entry tests alter a little at a time, and
 * ListEntries and RecordFromEntries are checked as inverses of each other. Tests whose result
 * depends on local time hold a ZoneScope while they run.
 */
#include "entries.h"
#include "local_times.h"
#include "record.h"
#include "record_texts.h"
#include "zone_scope.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

namespace {

TEST(ProgramText, SplitsPathAndQuotedArguments)
{
    struct Case {
        const wchar_t *text, *path, *arguments;
    };
    // The quotes and the spaces around them belong to neither part. A single quote with no partner
    // still ends the path and gives empty arguments.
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
    // RecordTime works on local fields, so the zone is fixed to keep the result independent of the
    // machine.
    ZoneScope zone(kJapanZone);
    AlarmRecord record;
    record.timeType = TT_AFTER;
    record.year = 2002;
    record.month = 4;
    record.day = 3;
    record.hour = 23;
    record.minute = 50;
    record.afterMinutes = 15;
    // 23:50 plus 15 minutes passes midnight, so the date has to move on as well.
    EXPECT_EQ(Show(RecordTime(record)), "2002-04-04 00:05:00");
    // With the same fields, the 15 minutes count for TT_AFTER only.
    record.timeType = TT_TODAY;
    EXPECT_EQ(Show(RecordTime(record)), "2002-04-03 23:50:00");
    record.timeType = TT_DAILY;
    // A repeating alarm has no single moment, which is reported as -1.
    EXPECT_EQ(RecordTime(record), -1);
}

TEST(ListTexts, TimeTextOfEveryType)
{
    // All cases share the same fields, so the type alone decides which of them show: the date for
    // TT_DATE only, the 120 minutes for TT_AFTER only. Types 0 and 12 lie outside the known ones
    // and give an empty text.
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
    // Only the value 1 gets the mark; another nonzero flag is shown as off.
    EXPECT_EQ(FlagMark(2), L"");
    EXPECT_EQ(FlaggedText(0, L"text"), L"");
}

// Gives the entries of a valid one-shot alarm on 28 February 2029 at 10:00, with the changes
// applied. A change whose name is already there replaces that entry in place, whatever its kind,
// and any other is added at the end. The order therefore stays fixed, which the EntriesText check
// relies on.
std::vector<StoredEntry> DateSection(std::vector<StoredEntry> changes)
{
    std::vector<StoredEntry> entries = {
        DwordEntry(kHandleEntry, 1), DwordEntry(kTimeTypeEntry, TT_DATE),
        DwordEntry(kYearEntry, 2029), DwordEntry(kMonthEntry, 2), DwordEntry(kDayEntry, 28),
        DwordEntry(kHourEntry, 10), DwordEntry(kMinuteEntry, 0), DwordEntry(kAlarmEntry, 1),
        TextEntry(kDialogMessageEntry, L"会議")};
    for (const StoredEntry &change : changes) {
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const StoredEntry &e) { return e.name == change.name; });
        if (same != entries.end())
            *same = change;
        else
            entries.push_back(change);
    }
    return entries;
}

TEST(AlarmActions, TextsOfTheActionsOn)
{
    // Stored flags other than 0 and 1 come from other writers; only 1 counts as on.
    struct Case {
        AlarmActions given, inUse, on;
    };
    // WithTextsInUse leaves the flags alone and empties the text of any action whose flag is not
    // 1. ActionsOn also turns such flags into 0: in the last row sound 2 stays 2 in the second
    // column and becomes 0 in the third.
    const Case cases[] = {
        {{1, 0, 1, 1, L"m", L"p"}, {1, 0, 1, 1, L"m", L"p"}, {1, 0, 1, 1, L"m", L"p"}},
        {{0, 1, 0, 0, L"m", L"p"}, {0, 1, 0, 0, L"", L""}, {0, 1, 0, 0, L"", L""}},
        {{1, 0, 0, 1, L"m", L"p"}, {1, 0, 0, 1, L"", L"p"}, {1, 0, 0, 1, L"", L"p"}},
        {{2, 1, 2, 2, L"m", L"p"}, {2, 1, 2, 2, L"", L""}, {0, 1, 0, 0, L"", L""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.given.sound << c.given.light << c.given.dialog
                                        << c.given.execute);
        EXPECT_EQ(WithTextsInUse(c.given), c.inUse);
        EXPECT_EQ(ActionsOn(c.given), c.on);
    }
}

TEST(AlarmActions, CompleteWithAnActionAndTheTextsOfThoseOn)
{
    // An alarm needs at least one action, a message if the dialog is on and a program if execution
    // is on. The text of an action that is off does not help: a program alone does not complete a
    // dialog. The last row shows that a flag of 2 is enough to count as an action but asks for no
    // message.
    const std::pair<AlarmActions, bool> cases[] = {
        {{0, 0, 0, 0, L"m", L"p"}, false}, {{1, 0, 0, 0, L"", L""}, true},
        {{0, 1, 0, 0, L"", L""}, true},    {{0, 0, 1, 0, L"", L"p"}, false},
        {{0, 0, 1, 0, L"m", L""}, true},   {{0, 0, 0, 1, L"m", L""}, false},
        {{0, 0, 0, 1, L"", L"p"}, true},   {{0, 0, 2, 0, L"", L""}, true},
    };
    for (const auto &[actions, complete] : cases) {
        SCOPED_TRACE(testing::Message() << actions.sound << actions.light << actions.dialog
                                        << actions.execute);
        EXPECT_EQ(actions.Complete(), complete);
    }
}

TEST(AlarmRecords, MadeOfHandleTimeAndActionsAsTheirEntriesHoldThem)
{
    AlarmTime time{TT_AFTER, 2002, 4, 3, 23, 50, 15};
    AlarmActions actions{1, 0, 1, 1, L"会議", L"\\Windows\\pword.exe"};
    AlarmRecord record = MakeRecord(kRequestHandle, time, actions);
    EXPECT_EQ(record.handle, kRequestHandle);
    // The casts compare just the time part and just the action part of the record.
    EXPECT_EQ(static_cast<const AlarmTime &>(record), time);
    EXPECT_EQ(static_cast<const AlarmActions &>(record), actions);
    EXPECT_TRUE(record.Readable());
    EXPECT_EQ(RecordFromEntries(ListEntries(record), L"NOT SET"), record);
}

TEST(AlarmTimes, OfTheLocalFieldsOfAMoment)
{
    ZoneScope zone(kJapanZone);
    tm fields;
    ASSERT_TRUE(LocalFields(At(2002, 4, 3, 23, 50, 42), &fields));
    AlarmTime expected{TT_AFTER, 2002, 4, 3, 23, 50, 0};
    // The 42 seconds are dropped, since an alarm time goes down to the minute; the final 0 is the
    // minutes to wait.
    EXPECT_EQ(TimeOfFields(TT_AFTER, fields), expected);
}

TEST(SectionEntries, OnlyEntriesOfTheirKindWithTimesThatExistMakeAnAlarm)
{
    ZoneScope zone(kJapanZone);
    struct Case {
        const char *what;
        std::vector<StoredEntry> changes;
        bool readable;
    };
    // Right name but wrong kind: a minute has to be stored as a number.
    StoredEntry binaryMinute{L"MINUTE", REG_BINARY, {1, 2}};
    // The 17-bit year is 67565, whose low 16 bits are 2029, so the range has to be checked before
    // the value is narrowed. For a daily alarm the date is not checked but the hour still is, and
    // with time type 0 even month 13 passes.
    const Case cases[] = {
        {"as written", {}, true},
        {"30 February", {DwordEntry(kDayEntry, 30)}, false},
        {"hour 24", {DwordEntry(kHourEntry, 24)}, false},
        {"the year 3000", {DwordEntry(kYearEntry, 3000)}, false},
        {"a 17-bit year", {DwordEntry(kYearEntry, 0x10000 + 2029)}, false},
        {"daily at hour 25", {DwordEntry(kTimeTypeEntry, TT_DAILY), DwordEntry(kHourEntry, 25)},
         false},
        {"daily with a date that does not exist",
         {DwordEntry(kTimeTypeEntry, TT_DAILY), DwordEntry(kDayEntry, 0)}, true},
        {"a handle as text", {TextEntry(kHandleEntry, L"1")}, false},
        {"a number as text", {TextEntry(kAlarmEntry, L"1")}, false},
        {"a text as number", {DwordEntry(kDialogMessageEntry, 1)}, false},
        {"a binary minute", {binaryMinute}, false},
        {"no time type", {DwordEntry(kTimeTypeEntry, 0), DwordEntry(kMonthEntry, 13)}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StoredEntry> entries = DateSection(c.changes);
        // A section that cannot be read is still taken; treating it as free would let a new alarm
        // overwrite it.
        EXPECT_FALSE(SectionIsFree(entries));
        AlarmRecord record = RecordFromEntries(entries, L"NOT SET");
        EXPECT_EQ(record.Readable(), c.readable);
        if (record.Readable()) {
            // What a list section holds of it reads as the same record.
            EXPECT_EQ(RecordFromEntries(ListEntries(record), L"NOT SET"), record);
        } else {
            // One bad entry is enough to keep the whole section in raw form, including its good
            // entries, and ListEntries gives them back unchanged.
            EXPECT_EQ(record.unreadable.size(), entries.size()) << "every entry is kept";
            EXPECT_EQ(ListEntries(record), record.unreadable);
            EXPECT_EQ(AlarmTimeText(record).find(L"読めない記録: HANDLE="), 0u);
        }
    }
    EXPECT_TRUE(SectionIsFree({}));
    // Handle 0 frees a section even when all its other entries are still there.
    EXPECT_TRUE(SectionIsFree(DateSection({DwordEntry(kHandleEntry, 0)})));
    // Numbers appear in decimal and texts in quotes, while other kinds show only size and type; 3
    // is REG_BINARY.
    EXPECT_EQ(EntriesText(DateSection({TextEntry(kHandleEntry, L"x"), binaryMinute})),
              L"HANDLE=\"x\" TIMETYPE=1 YEAR=2029 MONTH=2 DAY=28 HOUR=10 MINUTE=(2 bytes of type 3) "
              L"ALARM=1 DIALOGMESSAGE=\"会議\"");
    EXPECT_EQ(RecordFromEntries(DateSection({}), L"NOT SET").program, L"NOT SET");
}

} // namespace
