/*
 * Checks the choice of the next start from a set of alarms. FillCandidates sorts records into
 * one-shot, daily and weekday lists, and EarliestStart searches those lists for the first time
 * strictly after a reference; FirstTimeOfNew answers for a single new alarm and treats the current
 * minute differently. Filling already depends on the reference, and a search may empty the
 * one-shot list, so the lists carry state from one call to the next. Expected times are compared
 * as local text, in a zone with daylight saving and in one without.
 */
#include "alarm_candidates.h"
#include "alarm_time.h"
#include "alarm_zone.h"

#include <gtest/gtest.h>

namespace {

// Fills only what a repeating alarm needs; the date fields keep their defaults, and OneShot sets
// them on top of this.
AlarmRecord Repeating(int timeType, int hour, int minute)
{
    AlarmRecord record;
    record.handle = kListHandle;
    record.timeType = static_cast<int16_t>(timeType);
    record.hour = static_cast<uint16_t>(hour);
    record.minute = static_cast<uint16_t>(minute);
    return record;
}

AlarmRecord OneShot(int year, int month, int day, int hour, int minute, int timeType = TT_DATE,
                    int afterMinutes = 0)
{
    AlarmRecord record = Repeating(timeType, hour, minute);
    record.year = static_cast<uint16_t>(year);
    record.month = static_cast<uint16_t>(month);
    record.day = static_cast<uint16_t>(day);
    record.afterMinutes = static_cast<uint16_t>(afterMinutes);
    return record;
}

CandidateLists Lists(std::initializer_list<AlarmRecord> records, time_t reference)
{
    CandidateLists lists;
    for (const AlarmRecord &record : records)
        lists.FillCandidates(record, reference);
    return lists;
}

// Uses one reference for filling and searching, as when the alarms are read and scheduled at the
// same moment. Returning text lets a failure show both dates.
std::string Next(std::initializer_list<AlarmRecord> records, time_t reference)
{
    CandidateLists lists = Lists(records, reference);
    std::optional<time_t> next = EarliestStart(lists, reference);
    return next ? Show(*next) : "(none)";
}

class Scheduling : public testing::TestWithParam<const char *> {
protected:
    ZoneScope zone{GetParam()};
};

// 2002-04-01 is a Monday.
TEST_P(Scheduling, NextStartOfEachKind)
{
    struct Case {
        const char *what;
        // The list only refers to its records. They live as long as the table because each case is
        // initialised in place, so a case must not be copied out of the test.
        std::initializer_list<AlarmRecord> records;
        time_t reference;
        const char *expected;
    };
    // Equal to the reference is too late: a daily 07:00 searched at 07:00 gives tomorrow, and a
    // Monday 10:00 searched on Monday at 10:00 gives the Monday after. The delay is added to the
    // stored time, not to the reference, so 09:50 and 120 minutes make 11:50. Types 0 and 12
    // belong to no list and give no start.
    const Case cases[] = {
        {"daily at the firing minute goes to tomorrow", {Repeating(TT_DAILY, 7, 0)},
         At(2002, 4, 1, 7, 0), "2002-04-02 07:00:00"},
        {"daily later today", {Repeating(TT_DAILY, 6, 0), Repeating(TT_DAILY, 22, 0)},
         At(2002, 4, 1, 7, 0), "2002-04-01 22:00:00"},
        {"daily earliest tomorrow", {Repeating(TT_DAILY, 22, 0), Repeating(TT_DAILY, 6, 0)},
         At(2002, 4, 1, 23, 0), "2002-04-02 06:00:00"},
        {"weekly later this week", {Repeating(TT_MON, 9, 0), Repeating(TT_WED, 8, 0)},
         At(2002, 4, 1, 10, 0), "2002-04-03 08:00:00"},
        {"weekly only today's, passed", {Repeating(TT_MON, 9, 0)}, At(2002, 4, 1, 10, 0),
         "2002-04-08 09:00:00"},
        {"weekly only today's, at the reference", {Repeating(TT_MON, 10, 0)},
         At(2002, 4, 1, 10, 0), "2002-04-08 10:00:00"},
        {"weekly today later", {Repeating(TT_MON, 10, 1), Repeating(TT_TUE, 0, 0)},
         At(2002, 4, 1, 10, 0), "2002-04-01 10:01:00"},
        {"weekly from Sunday to Monday", {Repeating(TT_MON, 6, 0)}, At(2002, 4, 7, 23, 0),
         "2002-04-08 06:00:00"},
        {"weekly wraps past the week end", {Repeating(TT_TUE, 6, 0), Repeating(TT_SAT, 6, 0)},
         At(2002, 4, 7, 23, 0), "2002-04-09 06:00:00"},
        {"one-shot: the past one is left out",
         {OneShot(2002, 4, 1, 9, 0), OneShot(2002, 4, 1, 11, 0)}, At(2002, 4, 1, 10, 0),
         "2002-04-01 11:00:00"},
        {"one-shot: strictly later than the minute of two due ones",
         {OneShot(2002, 4, 1, 10, 0), OneShot(2002, 4, 1, 10, 0), OneShot(2002, 4, 2, 8, 0)},
         At(2002, 4, 1, 10, 0), "2002-04-02 08:00:00"},
        {"minutes after", {OneShot(2002, 4, 1, 9, 50, TT_AFTER, 120)}, At(2002, 4, 1, 10, 0),
         "2002-04-01 11:50:00"},
        {"today form fires at its stored date", {OneShot(2002, 4, 1, 12, 0, TT_TODAY)},
         At(2002, 4, 1, 10, 0), "2002-04-01 12:00:00"},
        {"one-shot, daily and weekly at the same minute",
         {Repeating(TT_DAILY, 12, 0), Repeating(TT_MON, 12, 0), OneShot(2002, 4, 1, 12, 0)},
         At(2002, 4, 1, 10, 0), "2002-04-01 12:00:00"},
        {"earliest of all kinds",
         {OneShot(2002, 4, 5, 12, 0), Repeating(TT_DAILY, 9, 0), Repeating(TT_MON, 11, 0)},
         At(2002, 4, 1, 10, 0), "2002-04-01 11:00:00"},
        {"nothing but past one-shots", {OneShot(2002, 4, 1, 9, 0)}, At(2002, 4, 1, 10, 0),
         "(none)"},
        {"types without a time", {Repeating(0, 9, 0), Repeating(12, 9, 0)}, At(2002, 4, 1, 10, 0),
         "(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Next(c.records, c.reference), c.expected);
    }
}

// Follows one set of lists through two searches. At 09:10 the search finds 09:30 and the passed
// 09:00 stays in the list; at 09:30 nothing lies strictly later, and the list is emptied.
TEST_P(Scheduling, OneShotsThatHavePassedAreDroppedWhenRescheduling)
{
    time_t opened = At(2002, 4, 1, 8, 0);
    CandidateLists lists = Lists({OneShot(2002, 4, 1, 9, 0), OneShot(2002, 4, 1, 9, 30)}, opened);
    ASSERT_EQ(lists.m_oneShot.size(), 2u);
    // The lists are passed as they are, not copied, so this search could already change what the
    // next one sees.
    EXPECT_EQ(Show(*EarliestStart(lists, At(2002, 4, 1, 9, 10))), "2002-04-01 09:30:00");
    EXPECT_EQ(lists.m_oneShot.size(), 2u);
    EXPECT_FALSE(EarliestStart(lists, At(2002, 4, 1, 9, 30)));
    EXPECT_TRUE(lists.m_oneShot.empty());
}

// Filling keeps a one-shot at exactly the reference, though a search from the same reference would
// pass over it: of 09:59 and 10:00 only 10:00 stays. Repeating alarms are kept even when today's
// time has passed, and type 0 is dropped.
TEST_P(Scheduling, FillingKeepsOneShotsNotEarlierThanTheReference)
{
    time_t reference = At(2002, 4, 1, 10, 0);
    CandidateLists lists =
        Lists({OneShot(2002, 4, 1, 9, 59), OneShot(2002, 4, 1, 10, 0), Repeating(TT_DAILY, 1, 0),
               Repeating(TT_SUN, 1, 0), Repeating(TT_MON, 1, 0), Repeating(0, 1, 0)},
              reference);
    EXPECT_EQ(lists.m_oneShot.size(), 1u);
    EXPECT_EQ(lists.m_daily.size(), 1u);
    // The weekday lists begin with Monday at 0 and end with Sunday at 6, unlike WeekdayOf, where 0
    // is Sunday.
    EXPECT_EQ(lists.m_weekday[0].size(), 1u);
    EXPECT_EQ(lists.m_weekday[6].size(), 1u);
    // The addresses are compared, so this proves that a Monday reference selects the first list
    // itself and not one with equal contents.
    EXPECT_EQ(&lists.WeekdayList(reference), &lists.m_weekday[0]);
}

TEST_P(Scheduling, NewAlarmsMoveOnOnlyWhenStrictlyEarlier)
{
    struct Case {
        const char *what;
        AlarmRecord record;
        time_t now;
        const char *expected;
    };
    // Unlike EarliestStart, a time equal to now still counts: daily 10:00 gives today at 10:00:00
    // and tomorrow at 10:00:30. A one-shot comes back as stored even when it is past, so the
    // caller has to compare it with now.
    const Case cases[] = {
        {"daily at this minute, second zero", Repeating(TT_DAILY, 10, 0), At(2002, 4, 1, 10, 0),
         "2002-04-01 10:00:00"},
        {"daily at this minute, second thirty", Repeating(TT_DAILY, 10, 0),
         At(2002, 4, 1, 10, 0, 30), "2002-04-02 10:00:00"},
        {"daily later", Repeating(TT_DAILY, 23, 59), At(2002, 4, 1, 10, 0), "2002-04-01 23:59:00"},
        {"weekly today at this minute", Repeating(TT_MON, 10, 0), At(2002, 4, 1, 10, 0),
         "2002-04-01 10:00:00"},
        {"weekly today, passed", Repeating(TT_MON, 9, 59), At(2002, 4, 1, 10, 0),
         "2002-04-08 09:59:00"},
        {"weekly on Sunday", Repeating(TT_SUN, 8, 0), At(2002, 4, 1, 10, 0),
         "2002-04-07 08:00:00"},
        {"weekly on Saturday from Sunday", Repeating(TT_SAT, 8, 0), At(2002, 4, 7, 10, 0),
         "2002-04-13 08:00:00"},
        {"one-shot even when past", OneShot(2002, 3, 1, 8, 0), At(2002, 4, 1, 10, 0),
         "2002-03-01 08:00:00"},
        {"no time type", Repeating(0, 8, 0), At(2002, 4, 1, 10, 0), "(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<time_t> next = FirstTimeOfNew(c.record, c.now);
        EXPECT_EQ(next ? Show(*next) : "(none)", c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, Scheduling, testing::Values(kJapanZone, kDaylightZone));

// Repeating alarms keep their wall-clock time across the change of daylight saving.
TEST(SchedulingDaylight, RepeatingAlarmsKeepTheirHourAcrossTheChange)
{
    ZoneScope zone(kDaylightZone);
    // Adding 86400 seconds to 07:00 on 7 March would give 08:00 on the 8th, the day the clock
    // moves forward, and 06:00 after the autumn change; only a step by calendar days keeps 07:00.
    EXPECT_EQ(Next({Repeating(TT_DAILY, 7, 0)}, At(2026, 3, 7, 23, 0)), "2026-03-08 07:00:00");
    EXPECT_EQ(Next({Repeating(TT_DAILY, 7, 0)}, At(2026, 10, 31, 23, 0)), "2026-11-01 07:00:00");
    // 7 March is a Saturday and 08:00 is past the alarm, so the search steps a whole week over the
    // change. The new Monday alarm below steps two days over it.
    EXPECT_EQ(Next({Repeating(TT_SAT, 7, 0)}, At(2026, 3, 7, 8, 0)), "2026-03-14 07:00:00");
    EXPECT_EQ(Show(*FirstTimeOfNew(Repeating(TT_MON, 7, 0), At(2026, 3, 7, 8, 0))),
              "2026-03-09 07:00:00");
    // Winter and summer times of the same wall-clock hour lie seven hours from UTC apart by one.
    EXPECT_EQ(At(2026, 3, 9, 7, 0) - At(2026, 3, 7, 7, 0), 2 * 86400 - 3600);
}

} // namespace
