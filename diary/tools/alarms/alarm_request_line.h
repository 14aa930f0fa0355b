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

// A message is carried in quotation marks, which end it in the alarm program's grammar: a
// quotation mark of the message itself goes as the full-width ＂ (U+FF02).
constexpr wchar_t kCarriedQuotationMark = L'＂';

// The line of an alarm on alarmDay from a selection "HH:MM" or "HH:MM@NN" (NN minutes before),
// optionally followed by blanks and a message. Hours from 24 on, and times before the current
// minute of today, are refused. kRequestBuilt, or the message code that says what is wrong with
// the selection.
MessageCode TimedAlarmLine(const wchar_t *selection, DayNumber alarmDay, DayNumber today,
                           int nowHour, int nowMinute, wchar_t *line, size_t capacity);

// The line of an alarm the given minutes from now, with the actions of the bit set; the message
// is quoted only when the message bit is set. False when the line does not fit, or when the
// message bit is set and the message is empty (the alarm program refuses an empty text).
bool IntervalAlarmLine(int minutes, int actions, const wchar_t *message, wchar_t *line,
                       size_t capacity);
