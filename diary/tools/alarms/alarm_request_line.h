#pragma once
#include <cstddef>
#include "calendar.h"
#include "messages.h"

// Request lines for the alarm program, in its command-line grammar.

// A timed alarm reads at most this many characters of the selection, terminator included.
constexpr size_t kAlarmSelectionCapacity = 260;
// "-b", the date and time digits, " -AM " and a quoted message as long as a whole selection or
// the stored interval message: no line is ever cut.
constexpr size_t kRequestCapacity = 2 + 14 + 5 + 2 + kAlarmSelectionCapacity;

// The notification bits of an interval alarm.
constexpr int kAlarmSound = 0x1;
constexpr int kAlarmLight = 0x10;
constexpr int kAlarmMessage = 0x100;

// No message: the line was built.
constexpr MessageCode kRequestBuilt = 0;

// The line of an alarm on alarmDay from a selection "HH:MM" or "HH:MM@NN" (NN minutes before),
// optionally followed by blanks and a message. Times before the current minute of today are
// refused. kRequestBuilt, or the message code that says what is wrong with the selection.
MessageCode TimedAlarmLine(const wchar_t *selection, DayNumber alarmDay, DayNumber today,
                           int nowHour, int nowMinute, wchar_t *line, size_t capacity);

// The line of an alarm the given minutes from now, with the actions of the bit set; the message
// is quoted only when the message bit is set. False when the line does not fit.
bool IntervalAlarmLine(int minutes, int actions, const wchar_t *message, wchar_t *line,
                       size_t capacity);
