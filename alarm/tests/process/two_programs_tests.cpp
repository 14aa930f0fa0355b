#include "device_clock.h"
#include "device_testing.h"
#include "message_box_recorder.h"
#include "notify_client.h"
#include "process_support.h"
#include "program_testing.h"
#include "record_texts.h"
#include "registry_profile.h"
#include "resource.h"
#include "service_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <vector>

// The list open in one process while other processes store requests, as when the diary asks for
// alarms with the list on the screen. After every sequence the system's registration is the
// earliest alarm of the whole profile, and no request is lost.

namespace {

constexpr wchar_t kDiaryExe[] = L"C:\\Voredod\\Davrelo.exe";
constexpr wchar_t kDiaryClass[] = L"VemoDialy";

// The list in this process with the system's services, on Monday 2030-01-07 from 10:00.
class ListBesideRequests : public testing::Test {
protected:
    ListBesideRequests()
    {
        CleanAlarmEnvironment();
        EXPECT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2030, 1, 7, 10, 0)));
    }
    ~ListBesideRequests() override { CleanAlarmEnvironment(); }

    void OpenList(std::vector<Step> steps)
    {
        DialogScript script(std::move(steps));
        list.Run(L"");
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.LeftOpen(), 0);
        EXPECT_TRUE(boxes.Boxes().empty()) << Narrow(boxes.Boxes()[0].text);
    }

    // Every stored alarm, list and added sections alike, by its list text, sorted.
    std::vector<std::wstring> StoredAlarms()
    {
        std::vector<std::wstring> texts;
        for (const AlarmRecord &record : ReadListSections(list, kEmptyText))
            texts.push_back(AlarmTimeText(record));
        for (const AlarmRecord &record : ReadAddedSections(list, kEmptyText))
            texts.push_back(AlarmTimeText(record));
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    MessageBoxRecorder boxes;
    TestAlarmApp list{SystemAlarmServices()};
};

SectionValues DateAlarm(DWORD day, DWORD hour, DWORD minute)
{
    return {.timeType = TT_DATE, .year = 2030, .month = 1, .day = day, .hour = hour,
            .minute = minute, .sound = 1, .message = L"", .program = L""};
}

std::wstring DateText(int day, int hour, int minute)
{
    wchar_t text[64];
    swprintf(text, std::size(text), L"2030年1月%d日%d時%d分", day, hour, minute);
    return text;
}

std::wstring DateRequest(int day, int hour, int minute, const std::wstring &options = L"-A")
{
    wchar_t time[32];
    swprintf(time, std::size(time), L"-f203001%02d%02d%02d ", day, hour, minute);
    return time + options;
}

Step Request(std::wstring line)
{
    return [line](HWND) { RunAlarm(line); };
}

Step SelectAndPress(std::wstring rowText, int button)
{
    return [rowText, button](HWND dialog) {
        int row = RowWithText(dialog, IDC_ALARM_LIST, rowText);
        EXPECT_GE(row, 0) << Narrow(rowText) << " is not listed";
        SelectRow(dialog, IDC_ALARM_LIST, row);
        Press(dialog, button);
    };
}

std::optional<MinuteStamp> Start(MinuteStamp stamp)
{
    return stamp;
}

// Fault: a request stored while the list is open, then the list's alarm deleted, left the next
// request trusting a start that had been cancelled.
TEST_F(ListBesideRequests, DeletingTheListsAlarmKeepsTheRequestsStoredMeanwhileRegistered)
{
    WriteSection(L"0", DateAlarm(7, 13, 0));
    OpenList({Request(DateRequest(7, 10, 5)), SelectAndPress(DateText(7, 13, 0), IDC_ALARM_DELETE),
              Request(DateRequest(7, 11, 0)), PressIn(IDOK)});
    EXPECT_EQ(RegisteredAlarmStart(), Start(203001071005));
    EXPECT_EQ(StoredAlarms(), (std::vector<std::wstring>{DateText(7, 10, 5), DateText(7, 11, 0)}));
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"MINUTE"), 5u);
}

// A cancelled start is not trusted afterwards: a request for the same minute registers it.
TEST_F(ListBesideRequests, RequestAfterTheLastAlarmWasDeletedIsRegistered)
{
    WriteSection(L"0", DateAlarm(7, 13, 0));
    RunAlarm(DateRequest(7, 13, 0));
    ASSERT_EQ(RegisteredAlarmStart(), Start(203001071300));
    OpenList({SelectAndPress(DateText(7, 13, 0), IDC_ALARM_DELETE),
              SelectAndPress(DateText(7, 13, 0), IDC_ALARM_DELETE), PressIn(IDOK)});
    EXPECT_EQ(RegisteredAlarmStart(), std::nullopt);
    EXPECT_TRUE(StoredAlarms().empty());
    RunAlarm(DateRequest(7, 13, 0));
    EXPECT_EQ(RegisteredAlarmStart(), Start(203001071300));
}

// Fault: a list that opened empty registered its new alarm over an earlier request.
TEST_F(ListBesideRequests, NewAlarmOfAListThatOpenedEmptyLeavesAnEarlierRequestRegistered)
{
    OpenList({Request(DateRequest(7, 11, 0)), PressIn(IDC_ALARM_NEW),
              EnterDate(L"2030", L"1", L"7", L"12", L"0"), PressIn(IDOK)});
    EXPECT_EQ(RegisteredAlarmStart(), Start(203001071100));
    EXPECT_EQ(StoredAlarms(), (std::vector<std::wstring>{DateText(7, 11, 0), DateText(7, 12, 0)}));
}

// Fault: a second list took a request over and closed, then the first wrote its older list
// back over it.
TEST_F(ListBesideRequests, SecondListStartBringsTheOpenListForwardAndNothingIsLost)
{
    WriteSection(L"0", DateAlarm(7, 13, 0));
    bool secondListOpened = false;
    bool listInFront = false;
    HWND other = nullptr;
    OpenList({Request(DateRequest(7, 11, 0)),
              [&](HWND) {
                  other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0,
                                               0, 10, 10, nullptr, nullptr, nullptr, nullptr);
                  SetForegroundWindow(other);
                  EXPECT_EQ(GetForegroundWindow(), other);
                  PROCESS_INFORMATION second{};
                  ASSERT_TRUE(StartDeviceProgram(kAlarmExe, L"", &second));
                  HWND secondList = nullptr;
                  WaitUntil(
                      [&] {
                          secondList = WaitForProcessWindow(second.dwProcessId, kDialogClass,
                                                            kAlarmCaption, 0);
                          return secondList ||
                                 WaitForSingleObject(second.hProcess, 0) == WAIT_OBJECT_0;
                      },
                      kLimitMs);
                  secondListOpened = secondList != nullptr;
                  if (secondList)
                      PressDialogButton(secondList, IDOK);
                  EXPECT_TRUE(WaitForProcessEnd(second.hProcess, kLimitMs, nullptr));
                  CloseHandle(second.hThread);
                  CloseHandle(second.hProcess);
              },
              // The list comes forward once it has its message.
              [&](HWND listDialog) {
                  listInFront = GetForegroundWindow() == listDialog;
                  DestroyWindow(other);
                  Press(listDialog, IDOK);
              }});
    EXPECT_FALSE(secondListOpened);
    EXPECT_TRUE(listInFront);
    EXPECT_EQ(StoredAlarms(), (std::vector<std::wstring>{DateText(7, 11, 0), DateText(7, 13, 0)}));
    EXPECT_EQ(RegisteredAlarmStart(), Start(203001071100));
}

// Fault: the answer of a notification beside an open list left its light on for good, and
// the answered notification in the store.
TEST_F(ListBesideRequests, AnswerWhileTheListIsOpenEndsTheLightAndOpensNoSecondList)
{
    bool lightShown = false;
    bool lightEnded = false;
    OpenList({[&](HWND) {
                  SYSTEMTIME now;
                  GetDeviceLocalTime(&now);
                  CE_USER_NOTIFICATION request{PUN_LED | PUN_DIALOG, L"時間ですよ。", L"会議",
                                               nullptr, 0, 0};
                  ASSERT_NE(CeSetUserNotification(nullptr, L"\\Windows\\Alarm.exe", &now,
                                                  &request),
                            nullptr);
                  HWND dialog = WaitForWindowOfOthers(kDialogClass, L"時間ですよ。", kLimitMs);
                  ASSERT_NE(dialog, nullptr);
                  std::vector<HWND> lights = WindowsOfOthers(kIndicatorClass, L"通知ランプ");
                  lightShown = !lights.empty();
                  PressDialogButton(dialog, IDOK);
                  lightEnded = lightShown && WaitUntil([&] { return !IsWindowVisible(lights[0]); },
                                                       kLimitMs);
                  // The answer's run finds this list, handles the answer and ends.
                  EXPECT_TRUE(WaitUntil([] { return AlarmProcessIds().empty(); }, kLimitMs));
                  EXPECT_TRUE(WindowsOfOthers(kDialogClass, kAlarmCaption).empty());
                  EXPECT_TRUE(ReadUserNotifications().empty()) << "the answer leaves the store";
              },
              PressIn(IDOK)});
    EXPECT_TRUE(lightShown);
    EXPECT_TRUE(lightEnded);
}

// Fault: "変更" on an alarm whose request brought a long message could not be confirmed.
TEST_F(ListBesideRequests, LongMessageOfARequestSurvivesAChange)
{
    std::wstring message(100, L'会');
    RunAlarm(DateRequest(7, 11, 0, L"-AM \"" + message + L"\""));
    std::wstring shown;
    LRESULT limit = 0;
    OpenList({SelectAndPress(DateText(7, 11, 0), IDC_ALARM_CHANGE), PressIn(IDC_ACTIONS),
              [&](HWND actions) {
                  shown = Text(actions, IDC_MESSAGE);
                  limit = SendDlgItemMessageW(actions, IDC_MESSAGE, EM_GETLIMITTEXT, 0, 0);
                  Check(actions, IDC_LIGHT, true);
                  Press(actions, IDOK);
              },
              EnterDate(L"2030", L"1", L"7", L"11", L"30"), PressIn(IDOK)});
    EXPECT_EQ(shown, message);
    EXPECT_EQ(limit, 100);
    std::vector<AlarmRecord> stored = ReadListSections(list, kEmptyText);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].minute, 30);
    EXPECT_EQ(stored[0].light, 1);
    EXPECT_EQ(stored[0].message, message);
    EXPECT_EQ(RegisteredAlarmStart(), Start(203001071130));
}

// Fault: while no service ran, alarms were missed; every program of the suite now starts it.
TEST_F(ListBesideRequests, AlarmAndDiaryStartTheServiceAtTheirStart)
{
    ASSERT_FALSE(NotifyServiceRunning());
    RunAlarm(L"Other words"); // a start that does nothing else
    EXPECT_TRUE(WaitUntil(NotifyServiceRunning, kLimitMs)) << "Alarm";
    ASSERT_TRUE(StopNotifyService(15000));

    // A diary window here makes the started diary refuse to run beside it, touching no file.
    WNDCLASSW diaryClass{};
    diaryClass.lpfnWndProc = DefWindowProcW;
    diaryClass.hInstance = GetModuleHandleW(nullptr);
    diaryClass.lpszClassName = kDiaryClass;
    ASSERT_TRUE(RegisterClassW(&diaryClass));
    HWND running = CreateWindowExW(0, kDiaryClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   diaryClass.hInstance, nullptr);
    PROCESS_INFORMATION diary{};
    ASSERT_TRUE(StartDeviceProgram(kDiaryExe, L"", &diary));
    // Its message box, owned by the window here, asks this thread to disable and enable it.
    auto pumping = [](auto condition) {
        return [condition] {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            return condition();
        };
    };
    HWND refusal = nullptr;
    EXPECT_TRUE(WaitUntil(pumping([&] {
                              refusal = WaitForProcessWindow(diary.dwProcessId, kDialogClass,
                                                             nullptr, 0);
                              return refusal != nullptr;
                          }),
                          kLimitMs));
    if (refusal)
        PressDialogButton(refusal, IDOK);
    EXPECT_TRUE(WaitUntil(
        pumping([&] { return WaitForSingleObject(diary.hProcess, 0) == WAIT_OBJECT_0; }),
        kLimitMs));
    CloseHandle(diary.hThread);
    CloseHandle(diary.hProcess);
    DestroyWindow(running);
    UnregisterClassW(kDiaryClass, diaryClass.hInstance);
    EXPECT_TRUE(WaitUntil(NotifyServiceRunning, kLimitMs)) << "diary";
}

// Fifty requests from separate processes arrive while the user adds, changes and deletes rows.
TEST_F(ListBesideRequests, FiftyRequestsWhileTheListChangesLoseNothing)
{
    constexpr int kRequests = 50;
    WriteSection(L"0", DateAlarm(9, 9, 0));
    std::vector<PROCESS_INFORMATION> requests(kRequests);
    auto startRequests = [&](HWND) {
        for (int i = 0; i < kRequests; ++i)
            ASSERT_TRUE(StartDeviceProgram(kAlarmExe, DateRequest(8, 10, i + 1), &requests[i]))
                << "request " << i << ", error " << GetLastError();
    };
    auto waitForRequests = [&](HWND) { ExpectRunsEnded(requests); };
    int rowsAtTheEnd = 0;
    OpenList({startRequests,
              // An alarm before every request, changed, then deleted; another added and deleted.
              PressIn(IDC_ALARM_NEW), EnterDate(L"2030", L"1", L"8", L"9", L"0"),
              SelectAndPress(DateText(8, 9, 0), IDC_ALARM_CHANGE),
              EnterDate(L"2030", L"1", L"8", L"9", L"30"),
              PressIn(IDC_ALARM_NEW), EnterDate(L"2030", L"1", L"9", L"12", L"0"),
              SelectAndPress(DateText(9, 12, 0), IDC_ALARM_DELETE),
              SelectAndPress(DateText(8, 9, 30), IDC_ALARM_DELETE),
              // Once every request is stored, one is changed and one deleted.
              waitForRequests, PressIn(IDC_ALARM_NEW), EnterDate(L"2030", L"1", L"8", L"23", L"59"),
              SelectAndPress(DateText(8, 10, 2), IDC_ALARM_CHANGE),
              EnterDate(L"2030", L"1", L"10", L"8", L"0"),
              SelectAndPress(DateText(8, 10, 3), IDC_ALARM_DELETE),
              [&](HWND listDialog) {
                  rowsAtTheEnd = RowCount(listDialog, IDC_ALARM_LIST);
                  Press(listDialog, IDOK);
              }});

    std::vector<std::wstring> expected = {DateText(9, 9, 0), DateText(8, 23, 59),
                                          DateText(10, 8, 0), DateText(8, 10, 1)};
    for (int minute = 4; minute <= kRequests; ++minute)
        expected.push_back(DateText(8, 10, minute));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(StoredAlarms(), expected);
    EXPECT_EQ(rowsAtTheEnd, static_cast<int>(expected.size()));
    EXPECT_EQ(RegisteredAlarmStart(), Start(203001081001));
}

} // namespace
