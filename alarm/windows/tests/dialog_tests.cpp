/*
 * Drives the alarm list and the time, action and file dialogs above it as a user would, at a fixed
 * moment. A test writes sections into the profile, gives OpenList one step for each turn of a
 * dialog, and afterwards compares the stored list, the message boxes and the recorded
 * registrations. A step receives the window of the dialog whose turn it is and ends by pressing a
 * button, which leads to the next step. The steps therefore have to follow the exact order in
 * which dialogs open, stay open and close, and the last one has to close the list.
 */
#include "device_testing.h"
#include "message_box_recorder.h"
#include "program_testing.h"
#include "registry_profile.h"
#include "resource.h"
#include "zone_scope.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

// The list dialog at Wednesday 2002-04-03 10:00:30, in Japan's time.
class AlarmDialogs : public testing::Test {
protected:
    // The profile outlives a test, so it is emptied before and after; a section left behind would
    // show up as a row in the next test.
    AlarmDialogs() { ResetAlarmProfile(); }
    ~AlarmDialogs() override { ResetAlarmProfile(); }

    // Opens the list and runs the steps inside it and the dialogs they open.
    void OpenList(std::vector<Step> steps, WORD second = 30)
    {
        ClockAt clock(2002, 4, 3, 10, 0, second);
        // The script has to be in place before Run, which shows the list and the dialogs above it
        // while the steps work in them. A step too many leaves the script unfinished and a step
        // too few leaves a dialog open; the two checks below catch both.
        DialogScript script(std::move(steps));
        app.Run(L"");
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.LeftOpen(), 0);
    }

    // Reads the sections from the profile, not the rows of the window, so the checks see what a
    // later run would find.
    std::vector<AlarmRecord> ListRecords() { return ReadListSections(app, kNotSetText); }

    ZoneScope zone{kJapanZone};
    MessageBoxRecorder boxes;
    RecordingServices services;
    TestAlarmApp app{services};
};

// A one-shot alarm in April 2002 that only sounds, on the 3rd unless told otherwise. With the
// clock at 10:00:30 on that day, Once(9, 0) is past and Once(11, 0) still to come; tests change
// single fields for the other kinds.
SectionValues Once(DWORD hour, DWORD minute, DWORD day = 3)
{
    SectionValues values;
    values.timeType = TT_DATE;
    values.year = 2002;
    values.month = 4;
    values.day = day;
    values.hour = hour;
    values.minute = minute;
    values.sound = 1;
    values.message = L"";
    values.program = L"";
    return values;
}

// Five alarms go in and three stay. The listed one at 9:00 and the request for 9:30 have passed
// and are dropped; the daily one stays, and ADD_0 and ADD_1 join the list behind it in that order.
TEST_F(AlarmDialogs, OpeningTakesOverAddedAlarmsAndDropsPastOnes)
{
    WriteSection(L"0", Once(9, 0));
    SectionValues daily{.timeType = TT_DAILY, .hour = 7, .light = 1, .message = L"",
                        .program = L""};
    WriteSection(L"1", daily);
    SectionValues request = Once(12, 30);
    request.handle = kRequestHandle;
    request.message = std::nullopt;
    request.program = std::nullopt;
    WriteSection(L"ADD_0", request);
    // The base time 10:00 lies before the clock's 10:00:30, but the alarm is due at 10:15, so it
    // must not be dropped as past.
    SectionValues after = request;
    after.timeType = TT_AFTER;
    after.hour = 10;
    after.minute = 0;
    after.afterMinutes = 15;
    after.sound = 0;
    after.dialog = 1;
    after.message = L"時間がたちましたよ～";
    WriteSection(L"ADD_1", after);
    WriteSection(L"ADD_2", Once(9, 30));

    std::vector<std::vector<std::wstring>> rows;
    RECT placed{};
    bool withIcons = false;
    // Everything about the window is gathered inside the step, because the list is gone once
    // OpenList returns.
    OpenList({[&](HWND list) {
        GetWindowRect(list, &placed);
        withIcons = SendMessageW(list, WM_GETICON, ICON_BIG, 0) &&
                    SendMessageW(list, WM_GETICON, ICON_SMALL, 0);
        for (int row = 0; row < RowCount(list, IDC_ALARM_LIST); ++row) {
            std::vector<std::wstring> texts;
            for (int column = 0; column < 5; ++column)
                texts.push_back(RowText(list, IDC_ALARM_LIST, row, column));
            rows.push_back(texts);
        }
        Press(list, IDCANCEL);
    }});

    // Rows run opposite to the stored order: the request taken over last is at the top, the daily
    // alarm at the bottom. The columns are time, sound, light, message and program, with a circle
    // for a chosen action.
    std::vector<std::vector<std::wstring>> expected = {
        {L"今日の10時 0分から15分後", L"", L"", L"時間がたちましたよ～", L""},
        {L"2002年4月3日12時30分", L"○", L"", L"", L""},
        {L"毎日 7時 0分", L"", L"○", L"", L""},
    };
    EXPECT_EQ(rows, expected);
    // The list is placed in the top left corner of the screen.
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_TRUE(withIcons);
    std::vector<AlarmRecord> stored = ListRecords();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].timeType, TT_DAILY);
    // A request taken over keeps its own handle value; it is not turned into that of an alarm made
    // in the list.
    EXPECT_EQ(stored[1].handle, kRequestHandle);
    EXPECT_EQ(stored[2].message, L"時間がたちましたよ～");
    // A section taken over, or dropped as past, keeps a bare HANDLE entry and nothing else. That
    // counts as free, so the next request starts again at ADD_0.
    for (const wchar_t *section : {L"ADD_0", L"ADD_1", L"ADD_2"})
        EXPECT_EQ(ProfileEntries(section), std::vector<std::wstring>{L"HANDLE"});
    EXPECT_EQ(FirstFreeAddedSection(app), L"ADD_0");
}

TEST_F(AlarmDialogs, NewestRowFirstAndDeleteRemovesTheSelectedOne)
{
    WriteSection(L"0", Once(11, 0));
    WriteSection(L"1", Once(12, 0));
    WriteSection(L"2", Once(13, 0));
    std::vector<std::wstring> times;
    // With nothing selected neither button may open a dialog or remove a row: the next step still
    // gets the list and finds three rows in it.
    OpenList({[&](HWND list) {
                  for (int row = 0; row < 3; ++row)
                      times.push_back(RowText(list, IDC_ALARM_LIST, row, 0));
                  // Nothing selected: change and delete do nothing.
                  Press(list, IDC_ALARM_CHANGE);
                  Press(list, IDC_ALARM_DELETE);
              },
              [&](HWND list) {
                  EXPECT_EQ(RowCount(list, IDC_ALARM_LIST), 3);
                  // Row 1 of three shows record 3 - 1 - 1 = 1, the alarm at 12:00; those at 11:00
                  // and 13:00 have to remain, in their stored order.
                  SelectRow(list, IDC_ALARM_LIST, 1);
                  Press(list, IDC_ALARM_DELETE);
              },
              [&](HWND list) {
                  EXPECT_EQ(RowCount(list, IDC_ALARM_LIST), 2);
                  Press(list, IDCANCEL);
              }});
    EXPECT_EQ(times, (std::vector<std::wstring>{L"2002年4月3日13時0分", L"2002年4月3日12時0分",
                                                L"2002年4月3日11時0分"}));
    std::vector<AlarmRecord> stored = ListRecords();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].hour, 11);
    EXPECT_EQ(stored[1].hour, 13);
    // Rescheduled without the deleted alarm.
    EXPECT_EQ(Registered(services.registrations.back()), "2002-04-03 11:00");
}

TEST_F(AlarmDialogs, DeletingTheOnlyAlarmCancelsTheRegistration)
{
    WriteSection(L"0", {.timeType = TT_MON, .hour = 7, .sound = 1, .message = L"",
                        .program = L""});
    // The registered start is the alarm's own next time: 8 April 2002 is the Monday after the
    // clock's Wednesday.
    WriteProfileDword(L"RepeatRequest", L"YEAR", 2002);
    WriteProfileDword(L"RepeatRequest", L"MONTH", 4);
    WriteProfileDword(L"RepeatRequest", L"DAY", 8);
    WriteProfileDword(L"RepeatRequest", L"HOUR", 7);
    WriteProfileDword(L"RepeatRequest", L"MINUTE", 0);
    OpenList({[&](HWND list) {
                  SelectRow(list, IDC_ALARM_LIST, 0);
                  Press(list, IDC_ALARM_DELETE);
              },
              PressIn(IDOK)});
    // One cancellation in all: the delete makes it, and OK finds neither an alarm nor a registered
    // start and does not cancel again.
    EXPECT_EQ(services.events, std::vector<std::string>{"cancel"});
    EXPECT_TRUE(ListRecords().empty());
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"YEAR"), 0u) << "no start is registered";
}

// Each change of the list registers anew; a refusal is shown and the list goes on.
TEST_F(AlarmDialogs, RefusedRegistrationsAreShown)
{
    WriteSection(L"0", Once(12, 0));
    services.failRegistration = true;
    // Row 0 is the newest record, so the first call removes the alarm just added and the second
    // the one from section 0.
    auto deleteNewest = [](HWND list) {
        SelectRow(list, IDC_ALARM_LIST, 0);
        Press(list, IDC_ALARM_DELETE);
    };
    // Four attempts, all refused: registering the new alarm at 11:00, registering 12:00 once that
    // alarm is deleted, cancelling when the list has become empty, and cancelling again on OK. The
    // wording depends on the occasion: a refusal after a delete that leaves an alarm says Error,
    // the others NG.
    OpenList({PressIn(IDC_ALARM_NEW), EnterDate(L"2002", L"4", L"3", L"11", L"0"), deleteNewest,
              deleteNewest, PressIn(IDOK)});
    // A refused cancellation leaves a start the system may still hold: OK cancels again.
    EXPECT_EQ(services.events,
              (std::vector<std::string>{"register", "register", "cancel", "cancel"}));
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"PegRunAppAtTime NG");    // the new alarm
    EXPECT_EQ(boxes.Boxes()[1].text, L"PegRunAppAtTime Error"); // the rest after a delete
    EXPECT_EQ(boxes.Boxes()[2].text, L"PegRunAppAtTime NG");    // the cancellation
    EXPECT_EQ(boxes.Boxes()[3].text, L"PegRunAppAtTime NG");    // and on OK
    EXPECT_TRUE(ListRecords().empty());
}

TEST_F(AlarmDialogs, NewAlarmDatesAreChecked)
{
    struct Case {
        const wchar_t *year, *month, *day;
        const wchar_t *message; // null: accepted
    };
    // 29 February exists in 2004 and 2040 but not in 2003, and April has no 31st. The date has to
    // exist and to lie after the clock; a day that does not exist gets its own message.
    const Case cases[] = {
        {L"2002", L"4", L"3", L"SETTIME OLD"}, // 10:00, not later than 10:00:30
        {L"2003", L"2", L"29", L"SET TIME NG"},
        {L"2004", L"2", L"29", nullptr},
        {L"2002", L"4", L"31", L"SET TIME NG"},
        {L"2002", L"5", L"31", nullptr},
        {L"2040", L"2", L"29", nullptr}, // past the 32-bit time
        {L"2999", L"12", L"31", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.year) + L"-" + c.month + L"-" + c.day));
        ResetAlarmProfile();
        boxes.Clear();
        services.registrations.clear();
        // The fourth character tells the two messages apart: T in "SETTIME OLD", a blank in "SET
        // TIME NG". Only the case that has to be past is entered as 10:00; the others get 12:00,
        // so that nothing but the date can be refused.
        const wchar_t *hour = c.message && c.message[3] == L'T' ? L"10" : L"12";
        // The same three steps serve both outcomes: after a refused date the time dialog is closed
        // too, and the last OK goes to the list. A field out of range, by contrast, keeps the time
        // dialog open.
        OpenList({PressIn(IDC_ALARM_NEW), EnterDate(c.year, c.month, c.day, hour, L"0"),
                  PressIn(IDOK)});
        if (c.message) {
            EXPECT_EQ(boxes.OnlyText(), c.message);
            EXPECT_TRUE(ListRecords().empty());
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
            ASSERT_EQ(ListRecords().size(), 1u);
            AlarmRecord record = ListRecords()[0];
            EXPECT_EQ(record.handle, kListHandle);
            EXPECT_EQ(record.timeType, TT_DATE);
            EXPECT_EQ(record.hour, 12);
            // Without the action dialog a new alarm only sounds.
            EXPECT_EQ(record.sound, 1);
            // A sum of zero means that none of the three other actions is set.
            EXPECT_EQ(record.light + record.dialog + record.execute, 0);
            EXPECT_EQ(services.registrations.size(), 1u);
        }
    }
}

// Fault: the time column cut "今日の17時55分から…" short with the device's fonts.
TEST_F(AlarmDialogs, TimeColumnShowsTheWidestTimesWhole)
{
    // One record for each form of time text, with its numbers at or near their longest: a minutes
    // alarm of today with 120 minutes, a date with two digits in each part after the year, and a
    // weekly time.
    WriteSection(L"0", {.timeType = TT_AFTER, .year = 2002, .month = 4, .day = 3, .hour = 17,
                        .minute = 55, .afterMinutes = 120, .sound = 1});
    WriteSection(L"1", {.timeType = TT_DATE, .year = 2002, .month = 12, .day = 31, .hour = 23,
                        .minute = 59, .sound = 1});
    WriteSection(L"2", {.timeType = TT_WED, .hour = 23, .minute = 59, .sound = 1});
    std::vector<std::pair<int, int>> widths; // of each row's time text, and of the column
    OpenList({[&](HWND list) {
        HWND rows = GetDlgItem(list, IDC_ALARM_LIST);
        int column = static_cast<int>(SendMessageW(rows, LVM_GETCOLUMNWIDTH, 0, 0));
        for (int row = 0; row < RowCount(list, IDC_ALARM_LIST); ++row) {
            std::wstring text = RowText(list, IDC_ALARM_LIST, row, 0);
            // The list view measures the text itself, so the width is in the font its rows are
            // drawn with.
            widths.push_back({static_cast<int>(SendMessageW(rows, LVM_GETSTRINGWIDTHW, 0,
                                                            reinterpret_cast<LPARAM>(text.c_str()))),
                              column});
        }
        Press(list, IDOK);
    }});
    ASSERT_EQ(widths.size(), 3u);
    for (auto [text, column] : widths)
        EXPECT_LE(text + 12, column) << "the list view leaves 12 pixels around a text";
}

// Records that do not read are listed as they are stored, never scheduled, and can be deleted.
TEST_F(AlarmDialogs, RecordsThatDoNotReadAreListedAndCanBeDeleted)
{
    WriteSection(L"0", Once(12, 0));
    // Two ways not to read: 30 February as a date, and below it hour 25 together with a HANDLE
    // that is a text where a number belongs.
    WriteSection(L"1", {.timeType = TT_DATE, .year = 2002, .month = 2, .day = 30, .hour = 10});
    WriteSection(L"2", {.timeType = TT_DAILY, .hour = 25});
    WriteProfileText(L"2", L"HANDLE", L"x");
    std::vector<std::wstring> shown;
    OpenList({[&](HWND list) {
                  for (int row = 0; row < RowCount(list, IDC_ALARM_LIST); ++row)
                      shown.push_back(RowText(list, IDC_ALARM_LIST, row, 0));
                  // Row 1 is the record with 30 February, between section 2 at the top and section
                  // 0 at the bottom.
                  SelectRow(list, IDC_ALARM_LIST, 1);
                  Press(list, IDC_ALARM_DELETE);
              },
              PressIn(IDOK)});
    ASSERT_EQ(shown.size(), 3u);
    // The entries are shown raw so that the user can recognise the record: numbers bare, a value
    // stored as text in quotes.
    EXPECT_EQ(shown[0], L"読めない記録: HANDLE=\"x\" TIMETYPE=4 YEAR=0 MONTH=0 DAY=0 HOUR=25 "
                        L"MINUTE=0 AFTERMINUTE=0 ALARM=0 LIGTH=0 DIALOG=0 EXECAP=0");
    EXPECT_EQ(shown[1].find(L"読めない記録: HANDLE=1 TIMETYPE=1 YEAR=2002 MONTH=2 DAY=30"), 0u);
    EXPECT_EQ(shown[2], L"2002年4月3日12時0分");
    std::vector<AlarmRecord> left = ListRecords();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].hour, 12);
    EXPECT_FALSE(left[1].Readable());
    // The delete closed the gap, so what was section 2 is now section 1. It is written back with
    // its odd HANDLE intact, not put right or dropped.
    EXPECT_EQ(ProfileText(L"1", L"HANDLE"), L"x") << "kept as stored";
    // However often the list registers, the start is that of the one readable alarm.
    for (const std::optional<SYSTEMTIME> &registration : services.registrations)
        EXPECT_EQ(Registered(registration), "2002-04-03 12:00");
}

TEST_F(AlarmDialogs, NewAlarmIsPrefilledWithNow)
{
    std::map<int, std::wstring> fields;
    bool dateKind = false;
    OpenList({PressIn(IDC_ALARM_NEW),
              [&](HWND time) {
                  // The fields of all three kinds are read: each kind is filled in beforehand,
                  // though only the date kind is chosen.
                  for (int id : {IDC_YEAR, IDC_MONTH, IDC_DAY, IDC_HOUR, IDC_MINUTE,
                                 IDC_AFTER_MINUTES, IDC_REPEAT_HOUR, IDC_REPEAT_MINUTE})
                      fields[id] = Text(time, id);
                  dateKind = Checked(time, IDC_KIND_DATE);
                  fields[IDC_REPEAT_CHOICE] = Text(time, IDC_REPEAT_CHOICE);
                  Press(time, IDCANCEL);
              },
              PressIn(IDOK)});
    EXPECT_TRUE(dateKind);
    EXPECT_EQ(fields[IDC_YEAR], L"2002");
    EXPECT_EQ(fields[IDC_MONTH], L"4");
    EXPECT_EQ(fields[IDC_DAY], L"3");
    EXPECT_EQ(fields[IDC_HOUR], L"10");
    // The minute under way is offered as it is, with the 30 seconds dropped, so pressing OK
    // unchanged would ask for a time already past.
    EXPECT_EQ(fields[IDC_MINUTE], L"0");
    EXPECT_EQ(fields[IDC_AFTER_MINUTES], L"1");
    EXPECT_EQ(fields[IDC_REPEAT_HOUR], L"10");
    EXPECT_EQ(fields[IDC_REPEAT_CHOICE], L"毎日");
}

TEST_F(AlarmDialogs, EveryTimeFieldIsValidatedInOrder)
{
    struct Case {
        int id;
        const wchar_t *text;
        const wchar_t *message;
    };
    // Letters and an empty field get the general message, numbers out of range the one that names
    // the limits. The limits are included: 2999 is a valid year and 120 a valid wait, 3000 and 121
    // are not.
    const Case cases[] = {
        {IDC_MONTH, L"13", L"Please enter an integer between 1 and 12."},
        {IDC_YEAR, L"3000", L"Please enter an integer between 1970 and 2999."},
        {IDC_YEAR, L"abc", L"Please enter a positive integer."},
        {IDC_AFTER_MINUTES, L"", L"Please enter a positive integer."},
        {IDC_AFTER_MINUTES, L"121", L"Please enter an integer between 1 and 120."},
        {IDC_REPEAT_MINUTE, L"60", L"Please enter an integer between 0 and 59."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        boxes.Clear();
        bool focused = false;
        bool stillOpen = false;
        OpenList({PressIn(IDC_ALARM_NEW),
                  [&](HWND time) {
                      // The repeat kind is chosen, yet a wrong month, year or wait is still
                      // refused: the check covers the fields of the other kinds too.
                      Check(time, IDC_KIND_REPEAT, true);
                      SetText(time, c.id, c.text);
                      Press(time, IDOK);
                  },
                  [&](HWND time) {
                      // IDC_ACTIONS belongs to the time dialog, so finding it proves that this
                      // step received the same dialog again and not the list.
                      stillOpen = GetDlgItem(time, IDC_ACTIONS) != nullptr;
                      // After the message the focus is on the field that was refused, ready to be
                      // corrected.
                      focused = GetFocus() == GetDlgItem(time, c.id);
                      Press(time, IDCANCEL);
                  },
                  PressIn(IDOK)});
        EXPECT_EQ(boxes.OnlyText(), c.message);
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(focused);
        EXPECT_TRUE(ListRecords().empty());
    }
}

TEST_F(AlarmDialogs, NewAlarmReplacesTheRegistrationOnlyWhenItComesFirst)
{
    WriteSection(L"0", {.timeType = TT_DAILY, .hour = 7, .sound = 1, .message = L"",
                        .program = L""});
    // At 10:00:30 today's 7:00 has passed, so the daily alarm's registered start is 4 April 7:00.
    WriteProfileDword(L"RepeatRequest", L"YEAR", 2002);
    WriteProfileDword(L"RepeatRequest", L"MONTH", 4);
    WriteProfileDword(L"RepeatRequest", L"DAY", 4);
    WriteProfileDword(L"RepeatRequest", L"HOUR", 7);
    WriteProfileDword(L"RepeatRequest", L"MINUTE", 0);
    // The alarm on the 5th comes after the registered start and leaves it alone; the one on the
    // 3rd at 12:00 comes before it and replaces it. Three alarms are listed in the end, but only
    // one registration is made.
    OpenList({PressIn(IDC_ALARM_NEW), EnterDate(L"2002", L"4", L"5", L"12", L"0"),
              PressIn(IDC_ALARM_NEW), EnterDate(L"2002", L"4", L"3", L"12", L"0"),
              PressIn(IDOK)});
    ASSERT_EQ(services.registrations.size(), 1u);
    EXPECT_EQ(Registered(services.registrations[0]), "2002-04-03 12:00");
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"DAY"), 3u);
    EXPECT_EQ(ListRecords().size(), 3u);
}

TEST_F(AlarmDialogs, RepeatAlarmFromTheDialog)
{
    OpenList({PressIn(IDC_ALARM_NEW),
              [](HWND time) {
                  Check(time, IDC_KIND_REPEAT, true);
                  // Choice 0 is daily and 1 to 7 are Monday to Sunday, so 7 stands for Sundays;
                  // the first one after the clock's Wednesday is 7 April.
                  SendDlgItemMessageW(time, IDC_REPEAT_CHOICE, CB_SETCURSEL, 7, 0);
                  SetText(time, IDC_REPEAT_HOUR, L"6");
                  SetText(time, IDC_REPEAT_MINUTE, L"45");
                  Press(time, IDOK);
              },
              [](HWND list) {
                  EXPECT_EQ(RowText(list, IDC_ALARM_LIST, 0, 0), L"毎週日曜日 6時45分");
                  Press(list, IDCANCEL);
              }});
    std::vector<AlarmRecord> stored = ListRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].timeType, TT_SUN);
    // A repeating alarm is stored without a date.
    EXPECT_EQ(stored[0].year, 0);
    EXPECT_EQ(Registered(services.registrations.at(0)), "2002-04-07 06:45");
}

// A repeating alarm for the current minute once its first second has passed is set for its
// next time, as a one-shot for that minute is refused.
TEST_F(AlarmDialogs, AlarmForTheMinuteUnderWayIsSetForItsNextTime)
{
    struct Case {
        int choice; // of the repeat kind; -1: the date kind
        WORD second;
        const char *registered; // null: refused
    };
    const Case cases[] = {
        {0, 30, "2002-04-04 10:00"},  // daily: tomorrow
        {3, 30, "2002-04-10 10:00"},  // Wednesdays: next week
        {-1, 30, nullptr},
        {0, 0, "2002-04-03 10:00"},   // within the first second the minute is still to come
        {3, 0, "2002-04-03 10:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.choice << " second " << c.second);
        ResetAlarmProfile();
        boxes.Clear();
        services.registrations.clear();
        services.notifications.clear();
        // The date kind is what a new alarm starts with, so EnterDate serves as it is; the repeat
        // cases replace the whole step.
        Step time = EnterDate(L"2002", L"4", L"3", L"10", L"0");
        if (c.choice >= 0) {
            time = [choice = c.choice](HWND dialog) {
                Check(dialog, IDC_KIND_REPEAT, true);
                SendDlgItemMessageW(dialog, IDC_REPEAT_CHOICE, CB_SETCURSEL, choice, 0);
                SetText(dialog, IDC_REPEAT_HOUR, L"10");
                SetText(dialog, IDC_REPEAT_MINUTE, L"0");
                Press(dialog, IDOK);
            };
        }
        OpenList({PressIn(IDC_ALARM_NEW), time, PressIn(IDOK)}, c.second);
        if (!c.registered) {
            EXPECT_EQ(boxes.OnlyText(), L"SETTIME OLD");
            EXPECT_TRUE(ListRecords().empty());
            // A refused alarm leaves nothing that a start could ring.
            continue;
        }
        EXPECT_TRUE(boxes.Boxes().empty());
        ASSERT_EQ(services.registrations.size(), 1u);
        EXPECT_EQ(Registered(services.registrations[0]), c.registered);
        // A start within the minute rings it only when it was set for it.
        ClockAt later(2002, 4, 3, 10, 0, 45);
        app.Run(L"AppRunAtTime");
        EXPECT_EQ(services.notifications.size(), c.second == 0 ? 1u : 0u);
    }
}

TEST_F(AlarmDialogs, ChangingAMinutesAfterAlarmSetsItAnewFromNow)
{
    // Due at 10:20, which is still to come, so the list keeps the alarm when it opens.
    SectionValues after = Once(9, 50);
    after.timeType = TT_AFTER;
    after.afterMinutes = 30;
    after.sound = 0;
    after.light = 1;
    after.dialog = 1;
    after.message = L"休憩";
    WriteSection(L"0", after);
    bool minutesKind = false;
    std::wstring minutes, year;
    OpenList({[](HWND list) {
                  SelectRow(list, IDC_ALARM_LIST, 0);
                  Press(list, IDC_ALARM_CHANGE);
              },
              [&](HWND time) {
                  minutesKind = Checked(time, IDC_KIND_AFTER);
                  minutes = Text(time, IDC_AFTER_MINUTES);
                  year = Text(time, IDC_YEAR);
                  Press(time, IDOK);
              },
              PressIn(IDCANCEL)});
    EXPECT_TRUE(minutesKind);
    EXPECT_EQ(minutes, L"30");
    EXPECT_EQ(year, L"2002");
    // The list was left with Cancel, yet the change is there: each change is written when it is
    // made, and closing the list does not undo it.
    std::vector<AlarmRecord> stored = ListRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].timeType, TT_AFTER);
    // OK starts the 30 minutes again from the present minute: the base moves from 9:50 to 10:00
    // and the start from 10:20 to 10:30. The actions are carried over, since the action dialog was
    // never opened.
    EXPECT_EQ(stored[0].hour, 10);
    EXPECT_EQ(stored[0].minute, 0);
    EXPECT_EQ(stored[0].afterMinutes, 30);
    EXPECT_EQ(stored[0].light, 1);
    EXPECT_EQ(stored[0].message, L"休憩");
    EXPECT_EQ(stored[0].handle, kListHandle);
    EXPECT_EQ(Registered(services.registrations.back()), "2002-04-03 10:30");
}

TEST_F(AlarmDialogs, ChangingATodayAlarmOffersItsDate)
{
    SectionValues today = Once(12, 0);
    // The time dialog has no choice of its own for this kind. It offers such an alarm as a date
    // with the same hour, and pressing OK stores it as the date kind.
    today.timeType = TT_TODAY;
    WriteSection(L"0", today);
    std::wstring hour;
    OpenList({[](HWND list) {
                  EXPECT_EQ(RowText(list, IDC_ALARM_LIST, 0, 0), L"今日の12時 0分");
                  SelectRow(list, IDC_ALARM_LIST, 0);
                  Press(list, IDC_ALARM_CHANGE);
              },
              [&](HWND time) {
                  EXPECT_TRUE(Checked(time, IDC_KIND_DATE));
                  hour = Text(time, IDC_HOUR);
                  Press(time, IDOK);
              },
              PressIn(IDCANCEL)});
    EXPECT_EQ(hour, L"12");
    ASSERT_EQ(ListRecords().size(), 1u);
    EXPECT_EQ(ListRecords()[0].timeType, TT_DATE);
}

TEST_F(AlarmDialogs, ChangingARecordWithoutTimeTypeOffersNoKind)
{
    // Without a kind the record has no date either; the time dialog shows the zeros it finds and
    // ticks none of the three kinds.
    WriteSection(L"0", {.timeType = 0, .sound = 1, .message = L"", .program = L""});
    std::wstring year;
    bool anyKind = true;
    OpenList({[](HWND list) {
                  SelectRow(list, IDC_ALARM_LIST, 0);
                  Press(list, IDC_ALARM_CHANGE);
              },
              [&](HWND time) {
                  year = Text(time, IDC_YEAR);
                  anyKind = Checked(time, IDC_KIND_DATE) || Checked(time, IDC_KIND_AFTER) ||
                            Checked(time, IDC_KIND_REPEAT);
                  Press(time, IDOK);
              },
              PressIn(IDCANCEL), PressIn(IDCANCEL)});
    EXPECT_EQ(year, L"0");
    EXPECT_FALSE(anyKind);
    // Year 0 is out of range as well, but the message is the month's: the month is checked first.
    // The time dialog stays open after it, which is why the script cancels twice, once there and
    // once in the list.
    EXPECT_EQ(boxes.OnlyText(), L"Please enter an integer between 1 and 12.");
}

TEST_F(AlarmDialogs, ActionDialogOkFollowsTheTickedActions)
{
    std::vector<bool> okStates;
    bool soundTicked = false, othersTicked = true;
    LRESULT messageLimit = 0;
    CreateFolderPath(L"C:\\tests\\alarm-dialogs");
    // The browse step needs an existing file to choose; its content does not matter.
    WriteFileBytes(L"C:\\tests\\alarm-dialogs\\memo.exe", "MZ");
    std::wstring browsed;
    OpenList({PressIn(IDC_ALARM_NEW), PressIn(IDC_ACTIONS),
              [&](HWND actions) {
                  // A new alarm starts with the sound alone ticked, so OK is available at once.
                  soundTicked = Checked(actions, IDC_SOUND);
                  othersTicked = Checked(actions, IDC_LIGHT) ||
                                 Checked(actions, IDC_SHOW_MESSAGE) ||
                                 Checked(actions, IDC_EXECUTE);
                  okStates.push_back(Enabled(actions, IDOK));
                  Check(actions, IDC_SOUND, false);
                  okStates.push_back(Enabled(actions, IDOK));
                  Check(actions, IDC_LIGHT, true);
                  okStates.push_back(Enabled(actions, IDOK));
                  Check(actions, IDC_SHOW_MESSAGE, true);
                  okStates.push_back(Enabled(actions, IDOK));
                  SetText(actions, IDC_MESSAGE, L"会");
                  okStates.push_back(Enabled(actions, IDOK));
                  messageLimit = SendDlgItemMessageW(actions, IDC_MESSAGE, EM_GETLIMITTEXT, 0, 0);
                  Check(actions, IDC_EXECUTE, true);
                  okStates.push_back(Enabled(actions, IDOK));
                  Press(actions, IDC_BROWSE);
              },
              [](HWND files) {
                  SetText(files, 0x47c, L"C:\\tests\\alarm-dialogs\\memo.exe");
                  Press(files, IDOK);
              },
              [&](HWND actions) {
                  browsed = Text(actions, IDC_PROGRAM);
                  okStates.push_back(Enabled(actions, IDOK));
                  Press(actions, IDOK);
              },
              EnterDate(L"2002", L"4", L"3", L"12", L"0"), PressIn(IDOK)});
    // Removed before the checks, because a failed assertion ends the test early and would leave
    // the folder behind.
    RemoveFolderTree(L"C:\\tests\\alarm-dialogs");
    EXPECT_TRUE(soundTicked);
    EXPECT_FALSE(othersTicked);
    // In turn: sound alone, nothing ticked, light, a message without text, the message with text,
    // a program without a path, and the path filled in by browsing. OK needs at least one action,
    // and a text for each ticked action that takes one.
    EXPECT_EQ(okStates, (std::vector<bool>{true, false, true, false, true, false, true}));
    EXPECT_EQ(messageLimit, 20);
    EXPECT_EQ(browsed, L"C:\\tests\\alarm-dialogs\\memo.exe");
    std::vector<AlarmRecord> stored = ListRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sound, 0);
    EXPECT_EQ(stored[0].light, 1);
    EXPECT_EQ(stored[0].dialog, 1);
    EXPECT_EQ(stored[0].message, L"会");
    EXPECT_EQ(stored[0].execute, 1);
    EXPECT_EQ(stored[0].program, L"C:\\tests\\alarm-dialogs\\memo.exe");
}

TEST_F(AlarmDialogs, CancelledActionDialogKeepsThePreviousActions)
{
    // The first visit to the action dialog is confirmed, the second cancelled. The alarm has to
    // keep the state of the first, sound and light, with nothing of what was ticked or typed in
    // the second.
    OpenList({PressIn(IDC_ALARM_NEW), PressIn(IDC_ACTIONS),
              [](HWND actions) {
                  Check(actions, IDC_LIGHT, true);
                  Press(actions, IDOK);
              },
              PressIn(IDC_ACTIONS),
              [](HWND actions) {
                  // Opened again, the dialog shows the actions confirmed before, not the defaults
                  // of a new alarm.
                  EXPECT_TRUE(Checked(actions, IDC_SOUND));
                  EXPECT_TRUE(Checked(actions, IDC_LIGHT));
                  Check(actions, IDC_LIGHT, false);
                  Check(actions, IDC_SHOW_MESSAGE, true);
                  SetText(actions, IDC_MESSAGE, L"x");
                  Press(actions, IDCANCEL);
              },
              EnterDate(L"2002", L"4", L"3", L"12", L"0"), PressIn(IDOK)});
    std::vector<AlarmRecord> stored = ListRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sound, 1);
    EXPECT_EQ(stored[0].light, 1);
    EXPECT_EQ(stored[0].dialog, 0);
    EXPECT_EQ(stored[0].message, L"");
}

TEST_F(AlarmDialogs, ActionDialogForAChangeShowsTheRecordsActions)
{
    SectionValues record = Once(12, 0);
    record.sound = 0;
    record.execute = 1;
    record.program = L"webview.exe";
    // The message action is not set, so this text has no effect; the action dialog shows the field
    // empty instead of offering it.
    record.message = L"unused";
    WriteSection(L"0", record);
    OpenList({[](HWND list) {
                  SelectRow(list, IDC_ALARM_LIST, 0);
                  Press(list, IDC_ALARM_CHANGE);
              },
              PressIn(IDC_ACTIONS),
              [](HWND actions) {
                  EXPECT_FALSE(Checked(actions, IDC_SOUND));
                  EXPECT_TRUE(Checked(actions, IDC_EXECUTE));
                  EXPECT_EQ(Text(actions, IDC_PROGRAM), L"webview.exe");
                  EXPECT_EQ(Text(actions, IDC_MESSAGE), L"");
                  Press(actions, IDCANCEL);
              },
              PressIn(IDOK), PressIn(IDOK)});
    std::vector<AlarmRecord> stored = ListRecords();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].execute, 1);
    EXPECT_EQ(stored[0].program, L"webview.exe");
}

} // namespace
