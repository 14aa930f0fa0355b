#include "firing.h"
#include "local_times.h"
#include "occurrences.h"
#include "zone_scope.h"

#include <gtest/gtest.h>

namespace {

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

std::string Next(std::vector<AlarmRecord> records, time_t after)
{
    std::optional<time_t> next = NextStart(records, after);
    return next ? Show(*next) : "(none)";
}

std::string Latest(const AlarmRecord &record, time_t upTo)
{
    std::optional<time_t> latest = LatestOccurrence(record, upTo);
    return latest ? Show(*latest) : "(none)";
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
        std::vector<AlarmRecord> records;
        time_t reference;
        const char *expected;
    };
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
        {"times that do not exist",
         {Repeating(TT_DAILY, 25, 0), Repeating(TT_MON, 9, 60), OneShot(2029, 2, 30, 10, 0),
          OneShot(2002, 4, 1, 24, 0)},
         At(2002, 4, 1, 10, 0), "(none)"},
        {"past 2038", {OneShot(2040, 2, 29, 12, 0), Repeating(TT_WED, 7, 0)},
         At(2040, 2, 28, 10, 0), "2040-02-29 07:00:00"},
        {"the last year", {OneShot(2999, 12, 31, 23, 59)}, At(2999, 12, 31, 10, 0),
         "2999-12-31 23:59:00"},
        {"types without a time", {Repeating(0, 9, 0), Repeating(12, 9, 0)}, At(2002, 4, 1, 10, 0),
         "(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Next(c.records, c.reference), c.expected);
    }
}

TEST_P(Scheduling, LatestTimeNotLaterThanTheMoment)
{
    struct Case {
        const char *what;
        AlarmRecord record;
        time_t upTo;
        const char *expected;
    };
    const Case cases[] = {
        {"daily at the moment", Repeating(TT_DAILY, 10, 0), At(2002, 4, 1, 10, 0),
         "2002-04-01 10:00:00"},
        {"daily a minute later", Repeating(TT_DAILY, 10, 1), At(2002, 4, 1, 10, 0),
         "2002-03-31 10:01:00"},
        {"weekly today", Repeating(TT_MON, 9, 0), At(2002, 4, 1, 10, 0), "2002-04-01 09:00:00"},
        {"weekly today, later", Repeating(TT_MON, 11, 0), At(2002, 4, 1, 10, 0),
         "2002-03-25 11:00:00"},
        {"weekly on Sunday", Repeating(TT_SUN, 8, 0), At(2002, 4, 1, 10, 0),
         "2002-03-31 08:00:00"},
        {"one-shot passed", OneShot(2002, 3, 1, 8, 0), At(2002, 4, 1, 10, 0),
         "2002-03-01 08:00:00"},
        {"one-shot to come", OneShot(2002, 4, 1, 10, 1), At(2002, 4, 1, 10, 0), "(none)"},
        {"no time type", Repeating(0, 8, 0), At(2002, 4, 1, 10, 0), "(none)"},
        {"hour 25", Repeating(TT_DAILY, 25, 0), At(2002, 4, 1, 10, 0), "(none)"},
        {"30 February", OneShot(2029, 2, 30, 10, 0), At(2029, 4, 1, 10, 0), "(none)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Latest(c.record, c.upTo), c.expected);
    }
}

// Monday 2002-04-01 10:00, the last firing at 07:00 on the day before.
TEST_P(Scheduling, FiringGoesOffForEverythingSinceTheLastFiringOnce)
{
    time_t minute = At(2002, 4, 1, 10, 0);
    time_t lastFiring = At(2002, 3, 31, 7, 0);
    std::vector<AlarmRecord> alarms = {
        OneShot(2002, 4, 1, 10, 0),  // on time
        OneShot(2002, 4, 1, 9, 30),  // late
        OneShot(2002, 3, 31, 10, 0), // just within the limit
        OneShot(2002, 3, 31, 9, 59), // missed
        OneShot(2002, 3, 31, 7, 0),  // gone off at the last firing
        OneShot(2002, 4, 1, 10, 1),  // to come
        Repeating(TT_DAILY, 8, 0),   // late once, for this morning only
        Repeating(TT_SUN, 7, 0),     // gone off at the last firing
        Repeating(TT_SUN, 8, 0),     // late
    };
    FiringPlan plan = PlanFiring(alarms, lastFiring, minute);
    std::vector<std::string> due, missed;
    for (const DueAlarm &alarm : plan.due)
        due.push_back(Show(alarm.due));
    for (const DueAlarm &alarm : plan.missed)
        missed.push_back(Show(alarm.due));
    EXPECT_EQ(due, (std::vector<std::string>{"2002-04-01 10:00:00", "2002-04-01 09:30:00",
                                             "2002-03-31 10:00:00", "2002-04-01 08:00:00",
                                             "2002-03-31 08:00:00"}));
    EXPECT_EQ(missed, std::vector<std::string>{"2002-03-31 09:59:00"});
    EXPECT_TRUE(PlanFiring(alarms, minute, minute).due.empty()) << "a second firing of the minute";
}

TEST_P(Scheduling, LateAndMissedAlarmsSayWhenTheyWereDue)
{
    time_t minute = At(2002, 4, 1, 10, 0);
    AlarmRecord meeting = OneShot(2002, 4, 1, 9, 30);
    meeting.dialog = 1;
    meeting.message = L"会議";
    EXPECT_EQ(NotificationText(meeting, At(2002, 4, 1, 10, 0), minute), L"会議");
    EXPECT_EQ(NotificationText(meeting, At(2002, 4, 1, 9, 30), minute),
              L"会議\n2002年4月1日9時30分のアラームを遅れてお知らせしています。");
    AlarmRecord soundOnly = OneShot(2002, 4, 1, 9, 30);
    soundOnly.sound = 1;
    std::wstring text = NotificationText(soundOnly, At(2002, 4, 1, 9, 30), minute);
    CE_USER_NOTIFICATION late = BuildNotification(soundOnly, true, text);
    EXPECT_EQ(late.ActionFlags, static_cast<DWORD>(PUN_SOUND | PUN_REPEAT | PUN_DIALOG));
    EXPECT_EQ(std::wstring(late.pwszDialogText), text);
    EXPECT_EQ(BuildNotification(soundOnly, false, text).ActionFlags,
              static_cast<DWORD>(PUN_SOUND | PUN_REPEAT));
    EXPECT_EQ(BuildNotification(OneShot(2002, 4, 1, 9, 30), true, text).ActionFlags, 0u)
        << "an alarm without actions does nothing, late or not";

    std::vector<DueAlarm> missed;
    for (int day = 1; day <= 12; ++day)
        missed.push_back({meeting, At(2002, 3, day, 9, 30)});
    std::wstring missedText = MissedText(missed);
    EXPECT_EQ(missedText.find(L"次のアラームは"), 0u);
    EXPECT_NE(missedText.find(L"\n2002年3月1日9時30分 会議\n"), std::wstring::npos);
    EXPECT_NE(missedText.find(L"\n2002年3月10日9時30分 会議\nほか2件"), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Zones, Scheduling, testing::Values(kJapanZone, kDaylightZone));

// Repeating alarms keep their wall-clock time across the change of daylight saving.
TEST(SchedulingDaylight, RepeatingAlarmsKeepTheirHourAcrossTheChange)
{
    ZoneScope zone(kDaylightZone);
    EXPECT_EQ(Next({Repeating(TT_DAILY, 7, 0)}, At(2026, 3, 7, 23, 0)), "2026-03-08 07:00:00");
    EXPECT_EQ(Next({Repeating(TT_DAILY, 7, 0)}, At(2026, 10, 31, 23, 0)), "2026-11-01 07:00:00");
    EXPECT_EQ(Next({Repeating(TT_SAT, 7, 0)}, At(2026, 3, 7, 8, 0)), "2026-03-14 07:00:00");
    EXPECT_EQ(Next({Repeating(TT_MON, 7, 0)}, At(2026, 3, 7, 8, 0)), "2026-03-09 07:00:00");
    EXPECT_EQ(Latest(Repeating(TT_DAILY, 7, 0), At(2026, 3, 8, 6, 0)), "2026-03-07 07:00:00");
    // Winter and summer times of the same wall-clock hour lie seven hours from UTC apart by one.
    EXPECT_EQ(At(2026, 3, 9, 7, 0) - At(2026, 3, 7, 7, 0), 2 * 86400 - 3600);
}

} // namespace
