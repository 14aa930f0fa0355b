/*
 * Pins the exact text of the command lines built for interval alarms, and the refusal of lines
 * that cannot be sent whole. The tests call the line builders directly with a local buffer and
 * compare the result character by character.
 */
#include "alarm_request_line.h"
#include "diary_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(IntervalAlarmLine, OptionTokenAndMinutesFieldFollowTheActions)
{
    // The minutes follow -a unpadded, and the action letters come in the order A, L, M however the
    // bits are combined. Only the message bit adds the quoted text, so 180 with light alone gives
    // "-a180 -L" although a message is passed in.
    struct Case {
        int minutes;
        int actions;
        const wchar_t *line;
    } cases[] = {
        {120, kAlarmSound, L"-a120 -A"},
        {15, kAlarmLight | kAlarmMessage, L"-a15 -LM \"休憩\""},
        {15, kAlarmSound | kAlarmLight | kAlarmMessage, L"-a15 -ALM \"休憩\""},
        {30, kAlarmMessage, L"-a30 -M \"休憩\""},
        {60, kAlarmSound | kAlarmMessage, L"-a60 -AM \"休憩\""},
        {180, kAlarmLight, L"-a180 -L"},
        {100, kAlarmSound | kAlarmLight, L"-a100 -AL"},
    };
    for (const Case &c : cases) {
        wchar_t line[kRequestCapacity];
        ASSERT_TRUE(IntervalAlarmLine(c.minutes, c.actions, L"休憩", line, kRequestCapacity));
        EXPECT_EQ(std::wstring(line), c.line);
    }
}

// Fault: a quotation mark in the message ended the quoted text early, and a message bit with an
// empty message gave a line the alarm program refuses.
TEST(IntervalAlarmLine, MessageIsCarriedWholeOrNotAtAll)
{
    wchar_t line[kRequestCapacity];
    // The quotes inside the message turn into full-width ones, which leaves the two outer marks as
    // the only ASCII quotes.
    ASSERT_TRUE(IntervalAlarmLine(15, kAlarmMessage, L"\"休憩\"", line, kRequestCapacity));
    EXPECT_EQ(std::wstring(line), L"-a15 -M \"＂休憩＂\"");
    EXPECT_FALSE(IntervalAlarmLine(15, kAlarmMessage, L"", line, kRequestCapacity));
    EXPECT_TRUE(IntervalAlarmLine(15, kAlarmSound, L"", line, kRequestCapacity));
}

TEST(IntervalAlarmLine, TheLongestStoredMessageFitsWhole)
{
    std::wstring message(259, L'x');
    wchar_t line[kRequestCapacity];
    // This needs 12 characters before the message, 259 of message, a closing quote and the
    // terminator, so kRequestCapacity must be at least 273.
    ASSERT_TRUE(IntervalAlarmLine(180, kAlarmSound | kAlarmLight | kAlarmMessage, message.c_str(),
                                  line, kRequestCapacity));
    EXPECT_EQ(std::wstring(line), L"-a180 -ALM \"" + message + L"\"");
}

TEST(AlarmLines, ALineThatDoesNotFitItsBufferIsRefusedRatherThanCut)
{
    // Room for "-f200204031230 -A" and its terminator, but the quoted message brings the line to
    // 23 characters.
    wchar_t line[18];
    EXPECT_EQ(TimedAlarmLine(L"12:30 会議", DayNumberOf(2002, 4, 3), DayNumberOf(2002, 4, 3), 10,
                             0, line, std::size(line)),
              kMsgTimeInvalid);
    EXPECT_FALSE(IntervalAlarmLine(15, kAlarmMessage, L"休憩", line, 12));
    // "-a120 -A" has 8 characters, so 8 fails for want of the terminator and 9 is just enough.
    EXPECT_FALSE(IntervalAlarmLine(120, kAlarmSound, L"", line, 8));
    EXPECT_TRUE(IntervalAlarmLine(120, kAlarmSound, L"", line, 9));
}

} // namespace
