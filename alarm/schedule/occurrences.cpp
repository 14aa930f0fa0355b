#include "occurrences.h"
#include "local_times.h"

namespace {

constexpr int kDaysInWeek = 7;

bool Repeats(const AlarmRecord &record)
{
    return record.timeType == TT_DAILY || IsWeekly(record.timeType);
}

bool HasTime(const AlarmRecord &record)
{
    return record.Readable() && (IsOneShot(record.timeType) || Repeats(record)) &&
           HasValidTime(record);
}

// Days from the moment's weekday forward to the alarm's weekday (0 to 6); 0 for daily alarms.
int DaysForward(const AlarmRecord &record, time_t moment)
{
    if (record.timeType == TT_DAILY)
        return 0;
    int target = (WeeklyIndex(record.timeType) + 1) % kDaysInWeek; // 0 Sunday ... 6 Saturday
    return (target - WeekdayOf(moment) + kDaysInWeek) % kDaysInWeek;
}

int Period(const AlarmRecord &record)
{
    return record.timeType == TT_DAILY ? 1 : kDaysInWeek;
}

} // namespace

std::optional<time_t> NextOccurrence(const AlarmRecord &record, time_t after)
{
    if (!HasTime(record))
        return std::nullopt;
    if (IsOneShot(record.timeType)) {
        time_t time = RecordTime(record);
        return time > after ? std::optional<time_t>(time) : std::nullopt;
    }
    time_t time = AddDays(TodayAt(after, record.hour, record.minute), DaysForward(record, after));
    if (time <= after)
        time = AddDays(time, Period(record));
    return time;
}

std::optional<time_t> LatestOccurrence(const AlarmRecord &record, time_t upTo)
{
    if (!HasTime(record))
        return std::nullopt;
    if (IsOneShot(record.timeType)) {
        time_t time = RecordTime(record);
        return time <= upTo ? std::optional<time_t>(time) : std::nullopt;
    }
    int back = (kDaysInWeek - DaysForward(record, upTo)) % kDaysInWeek;
    time_t time = AddDays(TodayAt(upTo, record.hour, record.minute), -back);
    if (time > upTo)
        time = AddDays(time, -Period(record));
    return time;
}

std::optional<time_t> NextStart(const std::vector<AlarmRecord> &alarms, time_t after)
{
    std::optional<time_t> earliest;
    for (const AlarmRecord &record : alarms) {
        std::optional<time_t> time = NextOccurrence(record, after);
        if (time && (!earliest || *time < *earliest))
            earliest = time;
    }
    return earliest;
}
