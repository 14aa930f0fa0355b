/*
 * Builds alarm records and answers questions about them without touching the registry. A time, for
 * instance from TimeOfFields, and a set of actions are joined by MakeRecord. HasValidTime relies
 * on the type tests and on RecordTime to decide whether the time fields can be used. The functions
 * keep no state between calls and leave the records they are given unchanged.
 */
#include "record.h"
#include "local_times.h"

#include <cwctype>

bool AlarmActions::Complete() const
{
    return AnyFlag() && (dialog != 1 || !message.empty()) && (execute != 1 || !program.empty());
}

AlarmActions WithTextsInUse(const AlarmActions &actions)
{
    AlarmActions inUse = actions;
    if (actions.dialog != 1)
        inUse.message.clear();
    if (actions.execute != 1)
        inUse.program.clear();
    return inUse;
}

AlarmActions ActionsOn(const AlarmActions &actions)
{
    AlarmActions on = actions;
    // A flag counts as on only when it is exactly 1: a stored 2 becomes 0 here, and the text it
    // would use is dropped with it.
    for (int32_t AlarmActions::*flag :
         {&AlarmActions::sound, &AlarmActions::light, &AlarmActions::dialog, &AlarmActions::execute})
        on.*flag = actions.*flag == 1;
    return WithTextsInUse(on);
}

AlarmRecord MakeRecord(int32_t handle, const AlarmTime &time, const AlarmActions &actions)
{
    AlarmRecord record;
    static_cast<AlarmTime &>(record) = time;
    static_cast<AlarmActions &>(record) = actions;
    record.handle = handle;
    return record;
}

AlarmTime TimeOfFields(int16_t timeType, const tm &fields)
{
    AlarmTime time;
    time.timeType = timeType;
    time.year = static_cast<uint16_t>(fields.tm_year + 1900);
    time.month = static_cast<uint16_t>(fields.tm_mon + 1);
    time.day = static_cast<uint16_t>(fields.tm_mday);
    time.hour = static_cast<uint16_t>(fields.tm_hour);
    time.minute = static_cast<uint16_t>(fields.tm_min);
    return time;
}

bool IsOneShot(int timeType)
{
    return timeType >= TT_DATE && timeType <= TT_AFTER;
}

bool IsWeekly(int timeType)
{
    return timeType >= TT_MON && timeType <= TT_SUN;
}

// Meaningful only when IsWeekly holds: TT_WED gives 7 - 5 = 2.
int WeeklyIndex(int timeType)
{
    return timeType - TT_MON;
}

time_t RecordTime(const AlarmRecord &record)
{
    if (!IsOneShot(record.timeType))
        return -1;
    time_t time = LocalTimeValue(record.year, record.month, record.day, record.hour, record.minute);
    // This check has to come before the addition: -1 plus 10 minutes would give 599, which looks
    // like a real time.
    if (time == -1)
        return -1;
    if (record.timeType == TT_AFTER)
        time += static_cast<time_t>(record.afterMinutes) * 60;
    return time;
}

bool HasValidTime(const AlarmRecord &record)
{
    bool clock = record.hour <= 23 && record.minute <= 59;
    // The date is tested before the conversion because mktime accepts 31 April and turns it into 1
    // May.
    if (IsOneShot(record.timeType))
        return clock && IsAlarmYear(record.year) &&
               IsValidDate(record.year, record.month, record.day) && RecordTime(record) != -1;
    if (record.timeType == TT_DAILY || IsWeekly(record.timeType))
        return clock;
    return true;
}

std::wstring_view TrimTrailingSpace(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text calc.exe "a b" gives the path calc.exe and the arguments a b. Without a quotation mark
// the whole text is the path.
ProgramCommand SplitProgramText(std::wstring_view text)
{
    size_t quote = text.find(L'"');
    ProgramCommand command;
    command.path = TrimTrailingSpace(text.substr(0, quote));
    if (quote == std::wstring_view::npos)
        return command;
    std::wstring_view quoted = text.substr(quote);
    if (quoted.size() <= 2)
        return command;
    quoted = TrimTrailingSpace(quoted);
    if (quoted.size() >= 2)
        command.arguments = quoted.substr(1, quoted.size() - 2);
    return command;
}
