#include "alarm_request_line.h"
#include "calendar.h"
#include "requests.h"
#include "zone_scope.h"

#include <gtest/gtest.h>

#include <string>

// The diary's request lines read by Alarm's parser, on one table: what the user asks of the
// diary, the line the diary sends (or the message by which it refuses), and the alarm Alarm
// stores from that line. The clock of every row: Wednesday 2002-04-03 10:00:30, the alarm on
// that day.

namespace {

struct RoundTrip {
    const char *what;
    // A timed alarm's selection; null for an interval alarm of the next three fields.
    const wchar_t *selection;
    int minutes, actions;
    const wchar_t *intervalMessage;
    // The line the diary sends; null when it sends none, with its refusal for a timed alarm.
    const wchar_t *line;
    // A row may end after the line or the refusal: the fields it leaves out are not checked.
    MessageCode refusal = 0;
    // What Alarm does with the line, and the alarm it stores.
    RequestResult result = RequestResult::Accepted;
    int hour = 0, minute = 0, afterMinutes = 0;
    int sound = 0, light = 0, dialog = 0;
    const wchar_t *message = nullptr;
};

constexpr RequestResult kStored = RequestResult::Accepted;
constexpr RequestResult kPast = RequestResult::PastTime;
const std::wstring kLong(250, L'長');
const std::wstring kLongLine = L"-f200204031230 -AM \"" + kLong + L"\"";
const std::wstring kLongSelection = L"12:30 " + kLong;

const RoundTrip kTable[] = {
    {"time and message", L"12:30 会議", 0, 0, nullptr, L"-f200204031230 -AM \"会議\"", 0, kStored,
     12, 30, 0, 1, 0, 1, L"会議"},
    {"time alone", L"12:30", 0, 0, nullptr, L"-f200204031230 -A", 0, kStored, 12, 30, 0, 1, 0, 0,
     L""},
    {"minutes before", L"12:30@10 会議", 0, 0, nullptr, L"-b20020403123010 -AM \"会議\"", 0,
     kStored, 12, 20, 0, 1, 0, 1, L"会議"},
    {"quotation marks in the message", L"12:30 \"会議\" 室", 0, 0, nullptr,
     L"-f200204031230 -AM \"＂会議＂ 室\"", 0, kStored, 12, 30, 0, 1, 0, 1, L"＂会議＂ 室"},
    {"a quotation mark at the end", L"12:30 会議\"", 0, 0, nullptr,
     L"-f200204031230 -AM \"会議＂\"", 0, kStored, 12, 30, 0, 1, 0, 1, L"会議＂"},
    {"blanks inside the message kept", L"12:30   会議  室  ", 0, 0, nullptr,
     L"-f200204031230 -AM \"会議  室  \"", 0, kStored, 12, 30, 0, 1, 0, 1, L"会議  室  "},
    {"lines of a selection", L"12:30 会議\r\n13:00 昼", 0, 0, nullptr,
     L"-f200204031230 -AM \"会議\r\n13:00 昼\"", 0, kStored, 12, 30, 0, 1, 0, 1,
     L"会議\r\n13:00 昼"},
    {"a long message", kLongSelection.c_str(), 0, 0, nullptr, kLongLine.c_str(), 0, kStored, 12,
     30, 0, 1, 0, 1, kLong.c_str()},
    {"the last minute of the day", L"23:59 夜", 0, 0, nullptr, L"-f200204032359 -AM \"夜\"", 0,
     kStored, 23, 59, 0, 1, 0, 1, L"夜"},
    {"hour 24 like the other hours out of range", L"24:00", 0, 0, nullptr, nullptr,
     kMsgHourTooLarge},
    {"the current minute is Alarm's to refuse", L"10:00 今", 0, 0, nullptr,
     L"-f200204031000 -AM \"今\"", 0, kPast},
    {"interval with sound", nullptr, 120, kAlarmSound, L"", L"-a120 -A", 0, kStored, 10, 0, 120,
     1, 0, 0, L""},
    {"interval with light and message", nullptr, 15, kAlarmLight | kAlarmMessage,
     L"時間がたちましたよ～", L"-a15 -LM \"時間がたちましたよ～\"", 0, kStored, 10, 0, 15, 0, 1,
     1, L"時間がたちましたよ～"},
    {"interval message in quotation marks", nullptr, 30, kAlarmMessage, L"\"休憩\"",
     L"-a30 -M \"＂休憩＂\"", 0, kStored, 10, 0, 30, 0, 0, 1, L"＂休憩＂"},
    {"interval with every action", nullptr, 180, kAlarmSound | kAlarmLight | kAlarmMessage, L"x",
     L"-a180 -ALM \"x\"", 0, kStored, 10, 0, 180, 1, 1, 1, L"x"},
    {"interval message ticked and empty", nullptr, 15, kAlarmMessage, L"", nullptr},
};

DayNumber Today()
{
    return DayNumberFromDate(DiaryDate{2002, 4, 3, 3, 0});
}

TEST(RequestRoundTrip, WhatTheDiarySendsAlarmStoresAsAsked)
{
    ZoneScope zone(kJapanZone);
    time_t now = At(2002, 4, 3, 10, 0, 30);
    for (const RoundTrip &row : kTable) {
        SCOPED_TRACE(row.what);
        wchar_t line[kRequestCapacity] = L"";
        bool built;
        if (row.selection) {
            MessageCode code =
                TimedAlarmLine(row.selection, Today(), Today(), 10, 0, line, kRequestCapacity);
            EXPECT_EQ(code, row.refusal);
            built = code == kRequestBuilt;
        } else {
            built = IntervalAlarmLine(row.minutes, row.actions, row.intervalMessage, line,
                                      kRequestCapacity);
        }
        ASSERT_EQ(built, row.line != nullptr);
        if (!built)
            continue;
        EXPECT_EQ(std::wstring(line), row.line);

        AlarmRequest request = ParseRequest(line, now);
        ASSERT_EQ(request.result, row.result);
        if (request.result != kStored)
            continue;
        EXPECT_EQ(request.time->hour, row.hour);
        EXPECT_EQ(request.time->minute, row.minute);
        EXPECT_EQ(request.time->afterMinutes, row.afterMinutes);
        EXPECT_EQ(request.sound, row.sound);
        EXPECT_EQ(request.light, row.light);
        EXPECT_EQ(request.dialog, row.dialog);
        EXPECT_EQ(request.message, row.message);
    }
}

} // namespace
