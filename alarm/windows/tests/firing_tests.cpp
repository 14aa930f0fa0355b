/*
 * Runs the alarm application's start words against recorded services and checks the notifications,
 * program starts, registrations and message boxes that come out. A case writes alarm sections to
 * the test profile, sets the clock, runs the app and then reads the recorders, so the sections
 * must be in place before the run. Profile and recorders outlive a run, which lets one case run
 * the app twice and see what the first run left for the second. The profile is shared between
 * cases, so it is reset before and after each.
 */
#include "message_box_recorder.h"
#include "program_testing.h"
#include "resource.h"
#include "zone_scope.h"

#include <gtest/gtest.h>

namespace {

// The members are built before the constructor body and destroyed after the destructor body, so
// both resets happen with the zone in force. The zone stands first to cover the other members, and
// the services come before the app that is given them.
class Firing : public testing::TestWithParam<const char *> {
protected:
    Firing() { ResetAlarmProfile(); }
    ~Firing() override { ResetAlarmProfile(); }

    void FireAt(int month, int day, int hour, int minute, int second = 0)
    {
        // The clock needs a name: an unnamed temporary would be gone before the run starts.
        ClockAt clock(2002, month, day, hour, minute, second);
        app.Run(L"AppRunAtTime");
    }

    ZoneScope zone{GetParam()};
    MessageBoxRecorder boxes;
    RecordingServices services;
    TestAlarmApp app{services};
};

// An alarm of the time type at 07:00, dated 2002-04-01 where the type has a date, doing what
// `actions` says.
SectionValues At7(DWORD timeType, SectionValues actions = {})
{
    actions.timeType = timeType;
    // Types 1 to 3 get the date; from 4 on the date fields keep their defaults.
    if (timeType <= 3) {
        actions.year = 2002;
        actions.month = 4;
        actions.day = 1;
    }
    actions.hour = 7;
    return actions;
}

// Monday 2002-04-01, 07:00: list one-shots, then added one-shots, then daily, then Monday.
TEST_P(Firing, DueAlarmsFireInListOrderWithTheirActions)
{
    WriteSection(L"0", At7(1, {.sound = 1}));
    WriteSection(L"1", At7(1, {.sound = 2})); // not a flag: does nothing
    WriteSection(L"2", At7(4, {.dialog = 1, .message = L"時間がたちましたよ～"}));
    WriteSection(L"3", At7(5, {.light = 1}));
    // Type 6 belongs to Tuesday, so on this Monday it is silent and only counts towards the next
    // registration.
    WriteSection(L"4", At7(6, {.sound = 1}));
    WriteSection(L"ADD_0",
                 At7(1, {.handle = 2,
                         .execute = 1,
                         .program = L"\\Windows\\pword.exe \"\\My Documents\\memo.pwd\""}));
    WriteSection(L"ADD_1", At7(2, {.handle = 2, .sound = 1, .light = 1}));

    FireAt(4, 1, 7, 0);

    // In firing order: section 0 notifies, ADD_0 only starts its program, ADD_1, 2 and 3 notify,
    // and the registration comes last. Sections 1 and 4 add nothing, which leaves four
    // notifications.
    EXPECT_EQ(services.events, (std::vector<std::string>{"notify", "start", "notify", "notify",
                                                         "notify", "register"}));
    ASSERT_EQ(services.notifications.size(), 4u);
    const RecordingServices::Notification &first = services.notifications[0];
    // The flags add up by action: sound gives 0x18, light 0x01 and dialog 0x04, so sound with
    // light is 0x19 below.
    EXPECT_EQ(first.flags, 0x18u);
    EXPECT_EQ(first.sound, L"\\windows\\Alarm1.wav");
    EXPECT_FALSE(first.titleSet);
    EXPECT_FALSE(first.textSet);
    EXPECT_EQ(first.appName, L"\\Windows\\Alarm.exe");
    EXPECT_EQ(Registered(first.time), "2002-04-01 07:00");
    EXPECT_EQ(first.time.wSecond, 0);
    EXPECT_EQ(first.maxSound, 0u);
    EXPECT_EQ(first.reserved, 0u);
    EXPECT_EQ(services.notifications[1].flags, 0x19u); // the today alarm fires at its date
    const RecordingServices::Notification &dialog = services.notifications[2];
    EXPECT_EQ(dialog.flags, 0x04u);
    EXPECT_EQ(dialog.title, L"時間ですよ。");
    EXPECT_EQ(dialog.text, L"時間がたちましたよ～");
    EXPECT_FALSE(dialog.soundSet);
    EXPECT_EQ(services.notifications[3].flags, 0x01u);
    ASSERT_EQ(services.starts.size(), 1u);
    EXPECT_EQ(services.starts[0].path, L"\\Windows\\pword.exe");
    EXPECT_EQ(services.starts[0].arguments, L"\\My Documents\\memo.pwd");
    // Next: the daily and the Tuesday alarm, tomorrow at 07:00.
    ASSERT_EQ(services.registrations.size(), 1u);
    EXPECT_EQ(Registered(services.registrations[0]), "2002-04-02 07:00");
    // The request is also kept in the profile; its day matches the registered 2002-04-02.
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"DAY"), 2u);
    EXPECT_TRUE(boxes.Boxes().empty());
    // Firing writes nothing else: the fired one-shot stays in its section.
    EXPECT_EQ(ProfileDword(L"0", L"HANDLE"), 1u);
}

TEST_P(Firing, WeeklyAlarmsFireOnlyOnTheirDay)
{
    WriteSection(L"0", At7(4, {.sound = 1}));
    WriteSection(L"1", At7(5, {.light = 1}));
    // 2002-04-02 is a Tuesday, so the Monday alarm stays silent. The daily alarm is next on 04-03,
    // well before Monday 04-08.
    FireAt(4, 2, 7, 0);
    ASSERT_EQ(services.notifications.size(), 1u);
    EXPECT_EQ(services.notifications[0].flags, 0x18u);
    EXPECT_EQ(Registered(services.registrations.at(0)), "2002-04-03 07:00");
}

TEST_P(Firing, NothingFiresInALaterMinute)
{
    WriteSection(L"0", At7(1, {.sound = 1}));
    WriteSection(L"1", At7(4, {.sound = 1}));
    // No run came before this one, so the 07:00 alarms are not caught up. The next case differs by
    // a run at 06:59.
    FireAt(4, 1, 7, 1);
    EXPECT_TRUE(services.notifications.empty());
    EXPECT_EQ(Registered(services.registrations.at(0)), "2002-04-02 07:00");
}

// Fault: a firing went off only for the alarms of its own minute, so every alarm whose minute
// passed without a firing was dropped without a word.
TEST_P(Firing, AlarmsSinceTheLastFiringGoOffLateOnce)
{
    WriteSection(L"0", At7(1, {.sound = 1}));
    WriteSection(L"1", At7(4, {.dialog = 1, .message = L"毎日"}));
    // Fires nothing, but leaves the mark from which the run at 07:05 looks back and finds 07:00.
    FireAt(4, 1, 6, 59);
    ASSERT_TRUE(services.notifications.empty());
    FireAt(4, 1, 7, 5);
    ASSERT_EQ(services.notifications.size(), 2u);
    const RecordingServices::Notification &late = services.notifications[0];
    // The sound's 0x18 plus the dialog's 0x04: the dialog is added to carry the late notice,
    // though the alarm asked for sound alone.
    EXPECT_EQ(late.flags, 0x1Cu) << "a late alarm says when it was due";
    EXPECT_EQ(late.title, L"時間ですよ。");
    EXPECT_EQ(late.text, L"2002年4月1日7時0分のアラームを遅れてお知らせしています。");
    EXPECT_EQ(Registered(late.time), "2002-04-01 07:00");
    // An alarm with its own message keeps it, and the notice follows on a new line.
    EXPECT_EQ(services.notifications[1].text,
              L"毎日\n2002年4月1日7時0分のアラームを遅れてお知らせしています。");
    EXPECT_EQ(Registered(services.registrations.back()), "2002-04-02 07:00");
    FireAt(4, 1, 7, 5);
    EXPECT_EQ(services.notifications.size(), 2u) << "each once";
}

TEST_P(Firing, AFiredOneShotLeavesNothingToRegister)
{
    WriteSection(L"ADD_0", At7(1, {.light = 1}));
    // The 40 seconds do not matter, as the minute decides. With the one-shot spent and nothing
    // else pending, no "register" event follows.
    FireAt(4, 1, 7, 0, 40);
    EXPECT_EQ(services.events, (std::vector<std::string>{"notify"}));
}

TEST_P(Firing, TwoOneShotsOfTheSameMinuteBothFire)
{
    // Written first but fired second: the list section goes before the added one whatever the
    // order of writing.
    WriteSection(L"ADD_0", At7(1, {.dialog = 1, .message = L"一"}));
    WriteSection(L"0", At7(1, {.dialog = 1, .message = L"二"}));
    // Due 30 minutes after 07:00, so it stays silent now and becomes the 07:30 registration.
    WriteSection(L"1", At7(3, {.afterMinutes = 30, .sound = 1}));
    FireAt(4, 1, 7, 0);
    ASSERT_EQ(services.notifications.size(), 2u);
    EXPECT_EQ(services.notifications[0].text, L"二");
    EXPECT_EQ(services.notifications[1].text, L"一");
    EXPECT_EQ(Registered(services.registrations.at(0)), "2002-04-01 07:30");
}

TEST_P(Firing, FailuresAreShownAndFiringGoesOn)
{
    WriteSection(L"0", At7(1, {.sound = 1, .execute = 1, .program = L"webview.exe"}));
    WriteSection(L"1", At7(4, {.light = 1}));
    services.failNotification = true;
    services.failStart = true;
    services.failRegistration = true;
    FireAt(4, 1, 7, 0);
    // Section 0 fails to notify and then to start its program, section 1 still gets its try and
    // fails to notify, and the registration fails last: four boxes in that order.
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"PegSetUserNotification NG");
    EXPECT_EQ(boxes.Boxes()[1].text, L"Exec Ap NG");
    EXPECT_EQ(boxes.Boxes()[2].text, L"PegSetUserNotification NG");
    EXPECT_EQ(boxes.Boxes()[3].text, L"PegRunAppAtTime Error");
    EXPECT_EQ(services.starts.at(0).path, L"webview.exe");
    EXPECT_EQ(services.starts.at(0).arguments, L"");
    EXPECT_TRUE(ProfileEntries(L"RepeatRequest").empty()) << "a refused start is not trusted";
}

INSTANTIATE_TEST_SUITE_P(Zones, Firing, testing::Values(kJapanZone, kDaylightZone));

// Daylight saving starts on Sunday 2026-03-08: the daily alarm keeps 07:00 on both sides.
TEST(FiringDaylight, DailyAlarmFiresAtItsHourOnTheDayOfTheChange)
{
    ZoneScope zone(kDaylightZone);
    ResetAlarmProfile();
    MessageBoxRecorder boxes;
    RecordingServices services;
    TestAlarmApp app{services};
    WriteSection(L"0", At7(4, {.sound = 1}));
    {
        // The block ends this clock before the second one is set up.
        ClockAt clock(2026, 3, 7, 7, 0);
        app.Run(L"AppRunAtTime");
    }
    // Only 23 hours lie between the two firings, as the night skips one. Adding a flat 24 hours
    // would give 08:00.
    EXPECT_EQ(Registered(services.registrations.at(0)), "2026-03-08 07:00");
    {
        ClockAt clock(2026, 3, 8, 7, 0);
        app.Run(L"AppRunAtTime");
    }
    EXPECT_EQ(services.notifications.size(), 2u);
    ResetAlarmProfile();
}

class StartWords : public testing::Test {
protected:
    StartWords() { ResetAlarmProfile(); }
    ~StartWords() override { ResetAlarmProfile(); }

    MessageBoxRecorder boxes;
    RecordingServices services;
    TestAlarmApp app{services};
};

TEST_F(StartWords, OnlyTheExactWordsStartAJob)
{
    WriteSection(L"0", {.timeType = 4, .hour = 7, .sound = 1});
    ClockAt clock(2002, 4, 1, 7, 0);
    // Wrong case, an extra letter, foreign words and a cut-off word are all refused; trailing
    // blanks, tried below, are accepted. Run returns FALSE either way, so the events tell the two
    // apart.
    for (const wchar_t *line : {L"apprunattime", L"AppRunAtTimeX", L"Other words", L"AppRunAt"})
        EXPECT_FALSE(app.Run(line));
    EXPECT_TRUE(services.events.empty());
    EXPECT_FALSE(app.Run(L"AppRunAtTime   "));
    EXPECT_EQ(services.events, (std::vector<std::string>{"notify", "register"}));
}

TEST_F(StartWords, NotificationAnswerBesideAnOpenAlarmWindowDoesNothing)
{
    // A hidden popup titled "Alarm" is enough to make the run stop before it handles the
    // notification.
    HWND other = CreateWindowExW(0, L"STATIC", L"Alarm", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(other);
    EXPECT_FALSE(app.Run(L"AppRunToHandleNotification 12"));
    // Destroyed before the last check, so that it cannot be found by a later case.
    DestroyWindow(other);
    EXPECT_TRUE(services.events.empty());
}

TEST_F(StartWords, NotificationAnswerDismissesAndShowsTheList)
{
    // The refused call must show its box and still let the list open.
    services.failHandle = true;
    bool listShown = false;
    // The script has to exist before Run, which blocks in the list's modal loop until the step
    // presses IDCANCEL.
    DialogScript script({[&](HWND list) {
        listShown = GetDlgItem(list, IDC_ALARM_LIST) != nullptr;
        Press(list, IDCANCEL);
    }});
    app.Run(L"AppRunToHandleNotification 12");
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(services.handled, std::vector<std::wstring>{L"\\Windows\\Alarm.exe"});
    EXPECT_EQ(boxes.OnlyText(), L"PegHandleAppNotifications Error");
}

} // namespace
