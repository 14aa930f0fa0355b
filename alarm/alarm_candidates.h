#pragma once
#include "alarm_record.h"

#include <array>
#include <optional>
#include <vector>

// The alarms that can come due, sorted by kind, each list holding its own copies.
class CandidateLists {
public:
    std::vector<AlarmRecord> m_oneShot;                // one-shot alarms
    std::vector<AlarmRecord> m_daily;                  // every day
    std::array<std::vector<AlarmRecord>, 7> m_weekday; // index 0 Monday ... 6 Sunday

    // Puts a copy of the record into its list; one-shot alarms only when they are not earlier
    // than the reference.
    void FillCandidates(const AlarmRecord &record, time_t reference);

    std::optional<time_t> NextOneShot(time_t reference) const;
    std::optional<time_t> NextDaily(time_t reference) const;
    std::optional<time_t> NextWeekly(time_t reference) const;
    // The weekday list for the weekday of a time.
    const std::vector<AlarmRecord> &WeekdayList(time_t time) const;

private:
    // The list of a time type; null for types without a time.
    std::vector<AlarmRecord> *ListFor(int timeType);
};

// The earliest next time of all lists, one-shot before daily before weekly on equal times.
// One-shot alarms that all lie in the past are dropped from their list on the way.
std::optional<time_t> EarliestStart(CandidateLists &lists, time_t reference);

// When a newly made alarm is next due: today or later, the same minute counting as today.
// Nothing for a record without a time type.
std::optional<time_t> FirstTimeOfNew(const AlarmRecord &record, time_t now);
