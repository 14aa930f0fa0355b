/*
 * Works out when alarms next come due. Records are first copied into lists by kind; each list then
 * gives its earliest time strictly after a reference, and EarliestStart takes the smallest of
 * these. FirstTimeOfNew answers for a single record without using the lists, and there a time
 * equal to now still counts.
 */
#include "alarm_candidates.h"
#include "alarm_time.h"

namespace {

constexpr int kDaysInWeek = 7;

// The earliest today-at time of the records, optionally only among those strictly later than
// the reference.
std::optional<time_t> EarliestTodayAt(const std::vector<AlarmRecord> &records, time_t reference,
                                      bool laterOnly)
{
    std::optional<time_t> earliest;
    for (const AlarmRecord &record : records) {
        time_t time = TodayAt(reference, record.hour, record.minute);
        // With a reference of 08:30 and alarms at 07:00 and 08:30, laterOnly finds nothing;
        // without it the result is 07:00, although that has passed.
        if (laterOnly && time <= reference)
            continue;
        if (!earliest || time < *earliest)
            earliest = time;
    }
    return earliest;
}

int WeekdayIndexOf(time_t time)
{
    // WeekdayOf counts from Sunday as 0, the lists from Monday: Sunday gives (0 + 6) % 7 = 6,
    // Monday (1 + 6) % 7 = 0.
    return (WeekdayOf(time) + 6) % kDaysInWeek;
}

} // namespace

std::vector<AlarmRecord> *CandidateLists::ListFor(int timeType)
{
    if (IsOneShot(timeType))
        return &m_oneShot;
    if (timeType == TT_DAILY)
        return &m_daily;
    if (IsWeekly(timeType))
        return &m_weekday[WeeklyIndex(timeType)];
    return nullptr;
}

void CandidateLists::FillCandidates(const AlarmRecord &record, time_t reference)
{
    if (IsOneShot(record.timeType)) {
        time_t time = RecordTime(record);
        // A time of -1 could not be worked out. One exactly at the reference is kept here, though
        // NextOneShot passes over it.
        if (time == -1 || time < reference)
            return;
    }
    if (std::vector<AlarmRecord> *list = ListFor(record.timeType))
        list->push_back(record);
}

std::optional<time_t> CandidateLists::NextOneShot(time_t reference) const
{
    std::optional<time_t> earliest;
    for (const AlarmRecord &record : m_oneShot) {
        time_t time = RecordTime(record);
        if (time > reference && (!earliest || time < *earliest))
            earliest = time;
    }
    return earliest;
}

std::optional<time_t> CandidateLists::NextDaily(time_t reference) const
{
    if (m_daily.empty())
        return std::nullopt;
    if (std::optional<time_t> today = EarliestTodayAt(m_daily, reference, true))
        return today;
    // Nothing is left today, so the earliest time of day moves to tomorrow: alarms at 07:00 and
    // 09:00 seen from 10:00 give 07:00 tomorrow. The list is not empty, so there is a value to
    // dereference.
    return AddDays(*EarliestTodayAt(m_daily, reference, false), 1);
}

std::optional<time_t> CandidateLists::NextWeekly(time_t reference) const
{
    int today = WeekdayIndexOf(reference);
    const std::vector<AlarmRecord> &todayList = m_weekday[today];
    if (std::optional<time_t> later = EarliestTodayAt(todayList, reference, true))
        return later;
    // The nearest following day with an alarm wins, whatever its hour. From a Wednesday (index 2),
    // a Friday list is reached at k = 2.
    for (int k = 1; k < kDaysInWeek; ++k) {
        const std::vector<AlarmRecord> &list = m_weekday[(today + k) % kDaysInWeek];
        if (!list.empty())
            return AddDays(*EarliestTodayAt(list, reference, false), k);
    }
    if (todayList.empty())
        return std::nullopt;
    // Only today's weekday has alarms and all have passed or are at the reference, so the next is
    // a full week away.
    return AddDays(*EarliestTodayAt(todayList, reference, false), kDaysInWeek);
}

const std::vector<AlarmRecord> &CandidateLists::WeekdayList(time_t time) const
{
    return m_weekday[WeekdayIndexOf(time)];
}

std::optional<time_t> EarliestStart(CandidateLists &lists, time_t reference)
{
    std::optional<time_t> earliest;
    auto consider = [&](std::optional<time_t> time) {
        if (time && (!earliest || *time < *earliest))
            earliest = time;
    };
    if (!lists.m_oneShot.empty()) {
        std::optional<time_t> oneShot = lists.NextOneShot(reference);
        if (!oneShot)
            lists.m_oneShot.clear();
        consider(oneShot);
    }
    consider(lists.NextDaily(reference));
    consider(lists.NextWeekly(reference));
    return earliest;
}

std::optional<time_t> FirstTimeOfNew(const AlarmRecord &record, time_t now)
{
    if (IsOneShot(record.timeType)) {
        time_t time = RecordTime(record);
        return time == -1 ? std::nullopt : std::optional<time_t>(time);
    }
    time_t today = TodayAt(now, record.hour, record.minute);
    if (record.timeType == TT_DAILY)
        return today < now ? AddDays(today, 1) : today;
    if (!IsWeekly(record.timeType))
        return std::nullopt;
    int target = (WeeklyIndex(record.timeType) + 1) % kDaysInWeek; // 0 Sunday ... 6 Saturday
    // Adding 7 keeps the remainder from going negative: Tuesday (2) seen from Friday (5) gives (2
    // - 5 + 7) % 7 = 4 days. A result of 0 means today, which becomes 7 when the time has passed.
    int k = (target - WeekdayOf(now) + kDaysInWeek) % kDaysInWeek;
    if (k == 0 && today < now)
        k = kDaysInWeek;
    return AddDays(today, k);
}
