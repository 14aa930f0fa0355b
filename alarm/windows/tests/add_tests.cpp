/*
 * Sends command-line requests to the alarm program at a fixed moment and checks where the outcome
 * shows: the added sections of the profile, the message boxes and the starts handed to the system.
 * The fixture puts recorders in place of the boxes and the system services, so a test runs the
 * program and then reads what they and the profile hold. Requests made one after another build on
 * the same profile, which is why the table-driven tests reset it for each case.
 */
#include "message_box_recorder.h"
#include "program_testing.h"
#include "registry_profile.h"
#include "zone_scope.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kParameterError[] = L"パラメータの指定に誤りがあります";
constexpr wchar_t kPast[] = L"過去の時刻は指定できません";

class AddRequests : public testing::TestWithParam<const char *> {
protected:
    // The profile outlives a test, so it is emptied at both ends: a section left behind would take
    // ADD_0 or count as another alarm.
    AddRequests() { ResetAlarmProfile(); }
    ~AddRequests() override { ResetAlarmProfile(); }

    // Runs the program with the request at Wednesday 2002-04-03 10:00:30.
    void Request(const wchar_t *line)
    {
        // Set anew for each request, so requests that follow one another in a test are all made at
        // the same moment.
        ClockAt clock(2002, 4, 3, 10, 0, 30);
        app.Run(line);
    }

    // Members are built in this order; app takes services and so has to come after it.
    ZoneScope zone{GetParam()};
    MessageBoxRecorder boxes;
    RecordingServices services;
    TestAlarmApp app{services};
};

TEST_P(AddRequests, StoresAcceptedRequestsAndRefusesTheOthers)
{
    struct Case {
        const wchar_t *line;
        const wchar_t *message; // the message shown, or null
        std::vector<std::wstring> entries; // of ADD_0, sorted
    };
    const std::vector<std::wstring> kTimeEntries = {L"AFTERMINUTE", L"DAY",  L"HOUR",
                                                    L"MINUTE",      L"MONTH", L"TIMETYPE",
                                                    L"YEAR"};
    std::vector<std::wstring> complete = kTimeEntries;
    complete.insert(complete.end(), {L"ALARM", L"DIALOG", L"EXECAP", L"HANDLE", L"LIGTH"});
    std::vector<std::wstring> withTexts = complete;
    // The two texts are entries of their own, present only when the request gives them.
    withTexts.insert(withTexts.end(), {L"DIALOGMESSAGE", L"EXECAPNAME"});
    // Letters after the second dash choose the actions and quoted texts follow: -ME takes a
    // message, then a program. An empty message, a request without an action and 31 April are
    // parameter errors. -a0 asks for 10:00 plus 0 minutes, which is past at 10:00:30. Three texts
    // are turned away without a box and with nothing stored, hence null beside an empty list.
    const Case cases[] = {
        {L"-f200204031230 -A", nullptr, complete},
        {L"-f200204031230 -ME \"時間がたちましたよ～\" \"webview.exe\"   ", nullptr, withTexts},
        {L"-f200204031230 -AX", kParameterError, {}},
        {L"-f200204031230 -AM \"\"", kParameterError, {}},
        {L"-a0 -A", kPast, {}},
        {L"-f200204031230", kParameterError, {}},
        {L"-f200204311230 -A", kParameterError, {}},
        {L"-f200204031230 -A \"a\" \"b\" \"c\"", nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        ResetAlarmProfile();
        boxes.Clear();
        Request(c.line);
        // Asserted rather than expected, because the checks after it index the first box.
        if (c.message) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.message);
            EXPECT_EQ(boxes.Boxes()[0].caption, L"Alarm");
            EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
        }
        // Both sides are sorted, so the order in which the entries are stored does not matter.
        std::vector<std::wstring> entries = ProfileEntries(L"ADD_0");
        std::sort(entries.begin(), entries.end());
        std::vector<std::wstring> expected = c.entries;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries, expected);
    }
}

TEST_P(AddRequests, RefusedRequestLeavesTheProfileAsItWas)
{
    // These fail at different points: an action lacking its text, a time not after 10:00:30, no
    // action at all, an unknown time option and one text too many.
    const wchar_t *refused[] = {
        L"-f200204031230 -AX",          L"-f200204031230 -ME \"only one\"",
        L"-a0 -A",                      L"-f200204031000 -A",
        L"-f200204031230",              L"-x200204031230 -A",
        L"-f200204031230 -A \"a\" \"b\" \"c\"",
    };
    for (const wchar_t *line : refused) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(line)));
        // A profile never decided on: the scheduler's own sections would be written first.
        ResetAlarmProfile();
        WriteSection(L"0", {.timeType = TT_DAILY, .hour = 7, .sound = 1, .message = L"",
                            .program = L""});
        // With ADD_0 taken, a refused request that was stored after all would add a section or
        // change this one; comparing whole snapshots shows either.
        WriteSection(L"ADD_0", {.handle = 2, .year = 2002, .month = 4, .day = 3, .hour = 11});
        std::map<std::wstring, std::vector<StoredEntry>> before = ProfileSnapshot();
        Request(line);
        EXPECT_EQ(ProfileSnapshot(), before);
        EXPECT_TRUE(services.registrations.empty());
    }
}

TEST_P(AddRequests, StoredValuesOfAnAcceptedRequest)
{
    // A minutes request is stored as the moment it was made, seconds dropped, plus the wait: 10:00
    // and 15. The due time 10:15 is not in ADD_0; it appears only in the registration and in
    // RepeatRequest.
    Request(L"-a15 -ALM \"時間がたちましたよ～\"");
    EXPECT_EQ(ProfileDword(L"ADD_0", L"HANDLE"), 2u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"TIMETYPE"), 3u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"YEAR"), 2002u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"MONTH"), 4u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"DAY"), 3u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"HOUR"), 10u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"MINUTE"), 0u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"AFTERMINUTE"), 15u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"ALARM"), 1u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"LIGTH"), 1u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"DIALOG"), 1u);
    EXPECT_EQ(ProfileDword(L"ADD_0", L"EXECAP"), 0u);
    EXPECT_EQ(ProfileText(L"ADD_0", L"DIALOGMESSAGE"), L"時間がたちましたよ～");
    // No program was given, so the entry is absent rather than empty.
    EXPECT_EQ(ProfileText(L"ADD_0", L"EXECAPNAME"), std::nullopt);
    ASSERT_EQ(services.registrations.size(), 1u);
    EXPECT_EQ(Registered(services.registrations[0]), "2002-04-03 10:15");
    EXPECT_EQ(services.registeredApps[0], L"\\Windows\\Alarm.exe");
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"MINUTE"), 15u);
}

TEST_P(AddRequests, RequestsFillTheAddedSectionsInTurn)
{
    // The second request lacks the text its action needs and is refused without using up a
    // section, so -L lands in ADD_1 and -E in ADD_2, while ADD_3 stays unused.
    Request(L"-f200204031230 -A");
    Request(L"-f200204031300 -AX");
    Request(L"-f200204031300 -L");
    Request(L"-f200204031400 -E \"webview.exe\"");
    EXPECT_EQ(ProfileDword(L"ADD_0", L"HOUR"), 12u);
    EXPECT_EQ(ProfileDword(L"ADD_1", L"LIGTH"), 1u);
    EXPECT_EQ(ProfileText(L"ADD_2", L"EXECAPNAME"), L"webview.exe");
    EXPECT_EQ(ProfileDword(L"ADD_3", L"HANDLE"), std::nullopt);
    // Only the first came before the start registered meanwhile.
    ASSERT_EQ(services.registrations.size(), 1u);
    EXPECT_EQ(Registered(services.registrations[0]), "2002-04-03 12:30");
}

TEST_P(AddRequests, NewAlarmReplacesTheRegistrationOnlyWhenItComesFirst)
{
    struct Case {
        const char *what;
        bool otherAlarm;
        int registeredHour, registeredMinute; // -1: never registered
        const wchar_t *line;
        bool registers;
    };
    // A registered start is kept only if another alarm exists, the start is still to come and the
    // new alarm is not earlier. At 10:00:30 a start at 12:00 gives way to 11:59 but not to 12:00
    // itself; one at 9:00 is over and no longer counts.
    const Case cases[] = {
        {"no other alarm", false, 12, 0, L"-f200204031300 -A", true},
        {"registered start first", true, 12, 0, L"-f200204031300 -A", false},
        {"registered start at the same minute", true, 12, 0, L"-f200204031200 -A", false},
        {"new alarm a minute earlier", true, 12, 0, L"-f200204031159 -A", true},
        {"registered start already past", true, 9, 0, L"-f200204031300 -A", true},
        {"never registered", true, -1, 0, L"-f200204031300 -A", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResetAlarmProfile();
        services.registrations.clear();
        if (c.otherAlarm)
            WriteSection(L"0", {.timeType = 4, .hour = 12, .minute = 0, .sound = 1});
        // Plays the start an earlier run registered; with -1 the section stays empty, as in a
        // profile where nothing was ever registered.
        if (c.registeredHour >= 0) {
            WriteProfileDword(L"RepeatRequest", L"YEAR", 2002);
            WriteProfileDword(L"RepeatRequest", L"MONTH", 4);
            WriteProfileDword(L"RepeatRequest", L"DAY", 3);
            WriteProfileDword(L"RepeatRequest", L"HOUR", c.registeredHour);
            WriteProfileDword(L"RepeatRequest", L"MINUTE", c.registeredMinute);
        }
        Request(c.line);
        EXPECT_EQ(services.registrations.size(), c.registers ? 1u : 0u);
        // The alarm is stored in every case; only the registration depends on the order of the
        // starts.
        EXPECT_EQ(ProfileDword(L"ADD_0", L"HANDLE"), 2u);
    }
}

// Fault: a request for the current minute made in its first second was accepted and never went
// off, or made the minute's other alarm go off twice.
TEST_P(AddRequests, RequestForTheCurrentMinuteGoesOffOnceBesideTheMinutesOtherAlarm)
{
    // At 10:01:00 the minute 10:01 still counts as to come, so the request is accepted although
    // this alarm is due in the same minute.
    WriteSection(L"0", {.timeType = 1, .year = 2002, .month = 4, .day = 3, .hour = 10,
                        .minute = 1, .dialog = 1, .message = L"一", .program = L""});
    ClockAt clock(2002, 4, 3, 10, 1, 0);
    app.Run(L"-f200204031001 -AM \"二\"");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Registered(services.registrations.at(0)), "2002-04-03 10:01");
    // The system may start the program more than once in a minute: two runs together give each
    // alarm one notification, the listed one before the added one.
    app.Run(L"AppRunAtTime");
    app.Run(L"AppRunAtTime");
    ASSERT_EQ(services.notifications.size(), 2u);
    EXPECT_EQ(services.notifications[0].text, L"一");
    EXPECT_EQ(services.notifications[1].text, L"二");
    // Once the minute has gone off, a request for it is past, even at its second zero.
    app.Run(L"-f200204031001 -A");
    EXPECT_EQ(boxes.OnlyText(), L"過去の時刻は指定できません");
    app.Run(L"AppRunAtTime");
    EXPECT_EQ(services.notifications.size(), 2u);
}

// Many sections are written and read once, in one zone.
class ManyRequests : public AddRequests {};

// Fault: with 2 000 sections a request took seconds; it must still see the earliest of them.
TEST_P(ManyRequests, RequestBesideTwoThousandAlarmsRegistersTheEarliest)
{
    std::vector<AlarmRecord> records(2000);
    for (size_t i = 0; i < records.size(); ++i) {
        AlarmRecord &record = records[i];
        record.handle = kListHandle;
        record.timeType = TT_DATE;
        record.year = 2002;
        record.month = 4;
        // One alarm a minute from 4 April 0:00: index 1999 gives day 4 + 1, hour 33 % 24 = 9 and
        // minute 19.
        record.day = 4 + static_cast<uint16_t>(i / 1440);
        record.hour = static_cast<uint16_t>(i / 60 % 24);
        record.minute = static_cast<uint16_t>(i % 60);
        record.sound = 1;
    }
    // The last record becomes the earliest, so it is found only by going through all of them.
    records.back().day = 3;
    records.back().hour = 11;
    records.back().minute = 0;
    SaveListSections(app, records, {});
    // Nothing is registered yet, so the whole profile decides and 11:00 wins over the requested
    // 12:00. The next request, for 10:30, comes before that start and replaces it.
    Request(L"-f200204031200 -A");
    ASSERT_EQ(services.registrations.size(), 1u);
    EXPECT_EQ(Registered(services.registrations[0]), "2002-04-03 11:00");
    Request(L"-f200204031030 -A");
    EXPECT_EQ(Registered(services.registrations.back()), "2002-04-03 10:30");
}

TEST_P(AddRequests, FailedRegistrationKeepsTheAlarm)
{
    // The alarm is stored even though the system refuses its start. RepeatRequest stays empty, the
    // state from which the "never registered" case above registers anew.
    services.failRegistration = true;
    Request(L"-f200204031230 -A");
    EXPECT_EQ(boxes.OnlyText(), L"PegRunAppAtTime NG");
    EXPECT_EQ(ProfileDword(L"ADD_0", L"HANDLE"), 2u);
    EXPECT_TRUE(ProfileEntries(L"RepeatRequest").empty()) << "a refused start is not trusted";
}

INSTANTIATE_TEST_SUITE_P(Zones, AddRequests, testing::Values(kJapanZone, kDaylightZone));
// ManyRequests is a suite of its own, so the two zones above do not apply to its test and the 2000
// sections are written only once.
INSTANTIATE_TEST_SUITE_P(Japan, ManyRequests, testing::Values(kJapanZone));

} // namespace
