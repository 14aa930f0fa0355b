/*
 * Drives the diary in this process against the real alarm program and checks what arrives there. A
 * command or dialog starts the program with a request, and the program stores it in its registry
 * profile under ADD_0, then ADD_1, which the tests poll because the diary does not wait. Commands
 * that open a modal dialog return only when it closes, so a DialogStep has to be set up before the
 * command.
 */
#include "alarm_program_fixture.h"
#include "alarm_requests.h"
#include "dialog_driver.h"
#include "interval_alarm_dialog.h"
#include "pane_edit_dialog.h"

#include <string>

namespace {

using AlarmRequestTest = AlarmProgramTest;

TEST_F(AlarmRequestTest, ControlAAndTheEditorsButtonStoreTheirAlarmsInTheAlarmProgram)
{
    ASSERT_TRUE(OpenDiary());
    ASSERT_EQ(FocusedPane(), 2);
    SetWindowTextW(panes[2].textEdit, L"朝礼\r\n12:30 会議\r\n");
    // Selects "12:30 会議" alone: the first line takes positions 0 to 3 with its CR LF, and the
    // eight characters wanted run from 4 up to 12.
    SendMessageW(panes[2].textEdit, EM_SETSEL, 4, 12);
    PressKeyWith(VK_CONTROL, 'A');
    ASSERT_TRUE(WaitForAlarmRequest(L"ADD_0"));
    // Time type 1 is an alarm at a clock time; the four numbers before the message are sound on,
    // light off, message on and nothing to execute.
    EXPECT_EQ(StoredIn(L"ADD_0"), (StoredAlarm{1, 2002, 4, 3, 12, 30, 0, 1, 0, 1, 0, L"会議"}));
    EXPECT_EQ(GetFocus(), panes[2].textEdit);

    DialogStep editor(L"2002/ 4/ 3", [](HWND dialog) {
        HWND text = GetDlgItem(dialog, IDC_PANE_EDIT_TEXT);
        SetWindowTextW(text, L"12:30@10 昼食の予約");
        SendMessageW(text, EM_SETSEL, 0, -1);
        SendMessageW(dialog, WM_COMMAND, IDC_PANE_EDIT_ALARM, 0);
        EXPECT_EQ(GetFocus(), text);
        // Cancel comes after the alarm was sent, so the request stands while the pane keeps its
        // old text, as checked below.
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_ALARM_REQUEST);
    ASSERT_TRUE(editor.Ran());
    ASSERT_TRUE(WaitForAlarmRequest(L"ADD_1"));
    // Ten minutes before 12:30 gives 12:20; the minutes are already taken off in the stored time,
    // so the field after it stays 0.
    EXPECT_EQ(StoredIn(L"ADD_1"), (StoredAlarm{1, 2002, 4, 3, 12, 20, 0, 1, 0, 1, 0, L"昼食の予約"}));
    EXPECT_EQ(WindowText(panes[2].textEdit), L"朝礼\r\n12:30 会議\r\n");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(AlarmRequestTest, IntervalAlarmIsStoredAndItsChoicesOutliveARestart)
{
    ASSERT_TRUE(OpenDiary());
    {
        // The block ends this step before the next one is made, as only one can be current.
        DialogStep choose(L"一定時間ｱﾗｰﾑ", [](HWND dialog) {
            SendDlgItemMessageW(dialog, IDC_INTERVAL_PERIOD, CB_SETCURSEL, 3, 0);
            // A click toggles the box, so the outcome depends on the starting state: here the
            // message goes off and the sound goes on. OK is refused while no action is ticked.
            SendMessageW(GetDlgItem(dialog, IDC_INTERVAL_SHOW_MESSAGE), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(dialog, IDC_INTERVAL_SOUND), BM_CLICK, 0, 0);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        Command(IDM_INTERVAL_ALARM);
        ASSERT_TRUE(choose.Ran());
    }
    ASSERT_TRUE(WaitForAlarmRequest(L"ADD_0"));
    // Time type 3 counts from now: the clock's 10:00 is stored with 120 minutes, which is list
    // entry 3.
    EXPECT_EQ(StoredIn(L"ADD_0"), (StoredAlarm{3, 2002, 4, 3, 10, 0, 120, 1, 0, 0, 0, L""}));
    EXPECT_EQ(GetFocus(), diary.focusedPane);

    CloseTheDiary();
    // A window class outlives its windows within a process, so it is removed for the diary to open
    // as in a fresh start.
    UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
    ASSERT_TRUE(OpenDiary());
    DialogStep look(L"一定時間ｱﾗｰﾑ", [](HWND dialog) {
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_INTERVAL_PERIOD, CB_GETCURSEL, 0, 0), 3);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_INTERVAL_SOUND), BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_INTERVAL_LIGHT), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_INTERVAL_SHOW_MESSAGE), BST_UNCHECKED);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_INTERVAL_MESSAGE)));
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_INTERVAL_ALARM);
    EXPECT_TRUE(look.Ran());
    EXPECT_FALSE(AlarmProfileNumber(L"ADD_1", L"HANDLE").has_value()) << "cancel sends nothing";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(AlarmRequestTest, StartAlarmShowsTheAlarmList)
{
    ASSERT_TRUE(OpenDiary());
    Command(IDM_START_ALARM);
    EXPECT_EQ(GetFocus(), diary.focusedPane);
    HWND list = WaitForOtherWindow(L"#32770", L"Alarm");
    ASSERT_TRUE(list);
    // The program's refusal box has the same class and title; the list view inside tells the alarm
    // list from it.
    EXPECT_TRUE(FindWindowExW(list, nullptr, L"SysListView32", nullptr));
    // Closes the list, since a run still waiting at clean-up fails the test.
    PressDialogButton(list, IDOK);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The alarm program reads what follows its own path: the request alone would lose its first
// word and be refused.
TEST_F(AlarmRequestTest, TheRequestFollowsTheProgramsPathOnItsCommandLine)
{
    std::wstring bare = L"-f200204031230 -AM \"会議\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    // With the program named separately, the command line holds the request alone, and its first
    // word, -f200204031230, is taken for the path. CreateProcessW may write to the command line,
    // hence the string's own buffer.
    ASSERT_TRUE(CreateProcessW(kAlarmExe, bare.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &started));
    HWND refusal = WaitForProcessWindow(started.dwProcessId, L"#32770", L"Alarm", 30000);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(DialogStaticTexts(refusal), L"パラメータの指定に誤りがあります");
    PressDialogButton(refusal, IDOK);
    EXPECT_TRUE(WaitForProcessEnd(started.hProcess, 30000, nullptr));
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    // A missing value compares unequal to 2, so this also holds when nothing was stored.
    EXPECT_FALSE(AlarmProfileNumber(L"ADD_0", L"HANDLE") == 2u);

    // The same request is accepted here, which shows that StartAlarm puts the path in front.
    StartAlarm(nullptr, bare.c_str());
    ASSERT_TRUE(WaitForAlarmRequest(L"ADD_0"));
    EXPECT_EQ(StoredIn(L"ADD_0"), (StoredAlarm{1, 2002, 4, 3, 12, 30, 0, 1, 0, 1, 0, L"会議"}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Puts the alarm program out of the way for the length of a test.
class AlarmProgramAway {
public:
    AlarmProgramAway() { moved = MoveFileW(kPath, kAway); }
    ~AlarmProgramAway()
    {
        // Moves the program back only if it was moved, also when an ASSERT leaves the test early.
        if (moved)
            MoveFileW(kAway, kPath);
    }
    bool Moved() const { return moved; }

private:
    static constexpr wchar_t kPath[] = L"C:\\windows\\Alarm.exe";
    static constexpr wchar_t kAway[] = L"C:\\windows\\Alarm.exe.away";
    bool moved = false;
};

TEST_F(AlarmRequestTest, EveryAlarmCommandSaysSoWhenTheAlarmProgramIsMissing)
{
    // Destroyed with the test body, so the program is back before TearDown runs.
    AlarmProgramAway away;
    ASSERT_TRUE(away.Moved());
    ASSERT_TRUE(OpenDiary());
    SetWindowTextW(panes[2].textEdit, L"12:30 会議");
    SendMessageW(panes[2].textEdit, EM_SETSEL, 0, -1);

    Command(IDM_ALARM_FROM_TEXT);
    Command(IDM_START_ALARM);
    {
        DialogStep ok(L"一定時間ｱﾗｰﾑ", [](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDOK, 0); });
        Command(IDM_INTERVAL_ALARM);
    }
    // Kept outside the step because the dialog is gone when the box's owner is compared; only the
    // handle's value is used.
    HWND editorWindow = nullptr;
    DialogStep editor(L"2002/ 4/ 3", [&](HWND dialog) {
        editorWindow = dialog;
        SendDlgItemMessageW(dialog, IDC_PANE_EDIT_TEXT, EM_SETSEL, 0, -1);
        SendMessageW(dialog, WM_COMMAND, IDC_PANE_EDIT_ALARM, 0);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_ALARM_REQUEST);

    // Four commands, four boxes, in order: text alarm, alarm list, interval alarm, editor button.
    // ASSERT guards the indexing below.
    ASSERT_EQ(boxes.Boxes().size(), 4u);
    for (const MessageBoxRecorder::Box &box : boxes.Boxes()) {
        EXPECT_EQ(box.text, L"アラームの起動に失敗しました。");
        EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONSTOP));
    }
    EXPECT_EQ(boxes.Boxes()[0].owner, window);
    // The editor's alarm reports over the editor itself, not over the main window.
    EXPECT_EQ(boxes.Boxes()[3].owner, editorWindow);
    EXPECT_EQ(GetFocus(), panes[2].textEdit);
}

} // namespace
