/*
 * Runs the installed diary as a real process and checks it from outside, through its windows, exit
 * codes and files. The fixture moves the user's data aside, sets the clock to 3 April 2002 and
 * puts the data back afterwards, so the tests share one machine-wide state and must not run side
 * by side. A test writes its input files first, starts the diary, finds windows by process, class
 * and title, drives them with messages, and reads the files once the process has ended. Free
 * helpers set a key, count dialogs and wait for the exit code.
 */
#include "alarm_program_support.h"
#include "device_testing.h"
#include "diary_test_support.h"
#include "key_text_search.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The installed diary as the user starts it, over the default data folder \Voredod.
namespace {

const std::wstring kProgram = L"C:\\Voredod\\Davrelo.exe";
const std::wstring kDayFolder = L"C:\\Voredod\\DailyData";
const std::wstring kSettingsFile = L"C:\\Voredod\\DailiData.Sys";
// Names the data folder when it exists. Set-up deletes it so that the diary falls back to the
// default folder; the last two tests write their own.
const std::wstring kLocationFile = L"C:\\windows\\voruroru.txt";
// Added to the original name, so the saved data stays in the same parent folder and the move is a
// plain rename.
const std::wstring kSaved = L".diaryshell-saved";

// Works across processes because the system itself copies the text of WM_GETTEXT. At most 511
// characters come back, and a field that does not answer within five seconds reads as empty.
std::wstring FieldText(HWND field)
{
    wchar_t text[512] = L"";
    SendMessageTimeoutW(field, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

// The week's text fields, in pane order: the left column top to bottom, then the right one.
std::vector<HWND> PaneFields(HWND window)
{
    std::vector<std::pair<POINT, HWND>> found;
    // Walks direct children only, in stacking order, which says nothing about their place on the
    // screen; hence the sort below.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16];
        GetClassNameW(child, name, 16);
        RECT place;
        if (lstrcmpiW(name, L"Edit") == 0 && GetWindowRect(child, &place))
            found.push_back({POINT{place.left, place.top}, child});
    }
    // Left edge first, then top: a field at (0, 300) comes before one at (200, 0), so the whole
    // left column precedes the right one. The tests' fixed indexes rest on this order.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a.first.x != b.first.x ? a.first.x < b.first.x : a.first.y < b.first.y;
    });
    std::vector<HWND> fields;
    for (const auto &entry : found)
        fields.push_back(entry.second);
    return fields;
}

// Works on the real installed folders, not on copies. TearDown also runs when an ASSERT in SetUp
// fails, so the user's data is moved back in that case too.
class DiaryProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Read before the delete below; the result tells TearDown whether there is a file to write
        // back.
        hadLocation = ReadFileBytes(kLocationFile, &savedLocation);
        DeleteFileW(kLocationFile.c_str());
        // Must come before the folder is created anew, or the fresh folder would be the one moved.
        // The results are not checked because a machine without diary data has nothing to move.
        MoveFileW(kDayFolder.c_str(), (kDayFolder + kSaved).c_str());
        MoveFileW(kSettingsFile.c_str(), (kSettingsFile + kSaved).c_str());
        ASSERT_TRUE(CreateFolderPath(kDayFolder));
        // File names and the window title in the tests depend on this date: a Wednesday, in the
        // week that starts on Monday 20020401.
        ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2002, 4, 3, 10)));
    }
    void TearDown() override
    {
        SetEnvironmentClockOffset(0);
        // The test's own folder and settings file go first, since MoveFileW fails when the target
        // name already exists.
        RemoveFolderTree(kDayFolder);
        DeleteFileW(kSettingsFile.c_str());
        MoveFileW((kDayFolder + kSaved).c_str(), kDayFolder.c_str());
        MoveFileW((kSettingsFile + kSaved).c_str(), kSettingsFile.c_str());
        if (hadLocation)
            WriteFileBytes(kLocationFile, savedLocation);
    }

    // Starts the installed diary and waits for its first week, 3 April 2002.
    static void StartTheDiary(PROCESS_INFORMATION *diary, HWND *window, std::vector<HWND> *fields)
    {
        // ASSERT macros return from this function alone and need it to be void. That is why
        // results go out through pointers and callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(StartDeviceProgram(kProgram, L"", diary)) << "error " << GetLastError();
        *window = WaitForProcessWindow(diary->dwProcessId, L"VemoDialy", L"4/3/02", 30000);
        ASSERT_TRUE(*window);
        *fields = PaneFields(*window);
        // Seven days from Monday, then the week's memo: index 2 is Wednesday the 3rd, index 3
        // Thursday the 4th, index 7 the .dtw file.
        ASSERT_EQ(fields->size(), 8u);
    }

    bool hadLocation = false;
    std::string savedLocation;
};

TEST_F(DiaryProcessTest, ShowsTheWeeksFilesRefusesASecondStartAndSavesAtClose)
{
    ASSERT_TRUE(WriteFileBytes(kDayFolder + L"\\20020403.dat", ToShiftJis(L"12:30 会議\r\n")));
    ASSERT_TRUE(WriteFileBytes(kDayFolder + L"\\20020401.dtw", ToShiftJis(L"紙を買う")));

    PROCESS_INFORMATION diary{};
    HWND window = nullptr;
    std::vector<HWND> fields;
    ASSERT_NO_FATAL_FAILURE(StartTheDiary(&diary, &window, &fields));
    EXPECT_EQ(FieldText(fields[2]), L"12:30 会議\r\n");
    EXPECT_EQ(FieldText(fields[7]), L"紙を買う");
    EXPECT_EQ(FieldText(fields[0]), L"");

    PROCESS_INFORMATION second{};
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &second));
    HWND box = WaitForProcessWindow(second.dwProcessId, L"#32770", L"ﾍﾞﾓ日誌CE", 30000);
    ASSERT_TRUE(box);
    EXPECT_EQ(DialogStaticTexts(box), L"既に起動済みです。");
    PressDialogButton(box, IDOK);
    // Starts at a value other than the expected 3, so a wait that fails to fill it cannot pass the
    // check.
    DWORD secondExit = 1;
    EXPECT_TRUE(WaitForProcessEnd(second.hProcess, 20000, &secondExit));
    EXPECT_EQ(secondExit, 3u);
    CloseHandle(second.hThread);
    CloseHandle(second.hProcess);
    // The refused start must leave the first diary's week and text as they were.
    EXPECT_EQ(WindowText(window), L"4/3/02");
    EXPECT_EQ(FieldText(fields[2]), L"12:30 会議\r\n");

    // Thursday typed in, then the diary closed.
    SendMessageTimeoutW(fields[3], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"木曜の予定"), SMTO_ABORTIFHUNG, 5000, nullptr);
    // Setting text by message does not mark an edit control as modified the way typing does, so
    // the flag is set by hand.
    SendMessageTimeoutW(fields[3], EM_SETMODIFY, TRUE, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    // Posted, not sent: the call returns at once, and the wait below puts its own limit on the
    // closing.
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForProcessEnd(diary.hProcess, 20000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(diary.hThread);
    CloseHandle(diary.hProcess);

    // Thursday had no file before, so this one comes from the typed text alone. The two files
    // written by the test must come through the save byte for byte.
    EXPECT_EQ(FileContent(kDayFolder + L"\\20020404.dat"), ToShiftJis(L"木曜の予定"));
    EXPECT_EQ(FileContent(kDayFolder + L"\\20020403.dat"), ToShiftJis(L"12:30 会議\r\n"));
    EXPECT_EQ(FileContent(kDayFolder + L"\\20020401.dtw"), ToShiftJis(L"紙を買う"));
    // The colours were left at their defaults, and such a week gets no settings file.
    EXPECT_EQ(FileContent(kDayFolder + L"\\20020401.ini"), "<none>");
    // Set-up moved any earlier settings file away, so this one was made by the diary during the
    // test.
    EXPECT_EQ(FileContent(kSettingsFile).size(), 3156u);
}

// The installed diary and the installed alarm program: the menu's alarm commands reach it.
TEST_F(DiaryProcessTest, AlarmMenuCommandsStartTheInstalledAlarmProgram)
{
    CleanAlarmProgram();
    ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2002, 4, 3, 10)));
    PROCESS_INFORMATION diary{};
    HWND window = nullptr;
    std::vector<HWND> fields;
    ASSERT_NO_FATAL_FAILURE(StartTheDiary(&diary, &window, &fields));
    SendMessageTimeoutW(fields[2], WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"朝礼\r\n18:30 夕方の会議"),
                        SMTO_ABORTIFHUNG, 5000, nullptr);
    // The first line takes four characters, two for the word and two for CR and LF, so the
    // selection runs from index 4, the start of "18:30", to the end of the text. The stored alarm
    // must therefore hold 18:30 and the second line's words, with the pane's date, 3 April.
    SendMessageTimeoutW(fields[2], EM_SETSEL, 4, -1, SMTO_ABORTIFHUNG, 5000, nullptr);
    PostMessageW(window, WM_COMMAND, 40029, 0);
    EXPECT_TRUE(WaitForAlarmRequest(L"ADD_0"));
    EXPECT_EQ(StoredIn(L"ADD_0"), (StoredAlarm{1, 2002, 4, 3, 18, 30, 0, 1, 0, 1, 0, L"夕方の会議"}));

    PostMessageW(window, WM_COMMAND, 40049, 0);
    HWND list = WaitForOtherWindow(L"#32770", L"Alarm");
    // EXPECT with a test for null, not ASSERT, so that the diary is still closed and the alarm
    // program cleaned up when the list does not appear.
    EXPECT_TRUE(list);
    if (list)
        PressDialogButton(list, IDOK);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForProcessEnd(diary.hProcess, 20000, nullptr));
    CloseHandle(diary.hThread);
    CloseHandle(diary.hProcess);
    CleanAlarmProgram();
}

// Another program's window stands behind the diary. When a dialog of the diary goes, the
// diary stays in front with the focus on its pane; otherwise the next keys would go to the
// other program.
TEST_F(DiaryProcessTest, TheDiaryKeepsTheForegroundAfterEachOfItsDialogs)
{
    PROCESS_INFORMATION other{};
    // Started before the diary so that a window of another process is there to take the foreground
    // when a dialog closes.
    ASSERT_TRUE(StartDeviceProgram(L"C:\\windows\\notepad.exe", L"", &other));
    HWND otherWindow = WaitForProcessWindow(other.dwProcessId, L"Notepad", nullptr, 30000);
    ASSERT_TRUE(otherWindow);
    PROCESS_INFORMATION diary{};
    HWND window = nullptr;
    std::vector<HWND> fields;
    ASSERT_NO_FATAL_FAILURE(StartTheDiary(&diary, &window, &fields));
    const struct {
        const char *name;
        int command;
    } dialogs[] = {
        {"calendar", IDM_CALENDAR},
        {"month view", IDM_MONTH_VIEW},
        {"bulk entry", IDM_BULK_ENTRY},
        {"search", IDM_SEARCH},
        {"export", IDM_EXPORT_WEEK},
        {"interval alarm", IDM_INTERVAL_ALARM},
        {"pane edit", IDM_ALARM_REQUEST},
        {"carry-over", IDM_CARRY_OVER_SETTINGS},
        {"font", IDM_FONT},
        {"key", IDM_LOCK_SETTINGS},
        {"about", IDM_ABOUT},
    };
    for (const auto &dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        // The check after the dialog means something only if the diary was in front before it, so
        // each round sets this up anew and stops the test if it fails.
        SetForegroundWindow(window);
        ASSERT_EQ(GetForegroundWindow(), window);
        PostMessageW(window, WM_COMMAND, dialog.command, 0);
        HWND shown = WaitForProcessWindow(diary.dwProcessId, L"#32770", nullptr, 30000);
        ASSERT_TRUE(shown);
        // The same command the Esc key gives a dialog, so one way of closing serves the whole
        // table.
        PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
        // A modal dialog disables its owner while it runs, so the round waits for both the window
        // to go and the diary to be enabled again, up to 200 times 20 ms, or four seconds.
        for (int i = 0; i < 200 && (IsWindow(shown) || !IsWindowEnabled(window)); ++i)
            Sleep(20);
        // Once the diary has finished with the dialog's end.
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
        EXPECT_FALSE(IsWindow(shown));
        EXPECT_EQ(GetForegroundWindow(), window);
        // GetFocus sees only the calling thread's own input state; this call reads that of the
        // diary's main thread. It fails unless cbSize is set first.
        GUITHREADINFO thread{};
        thread.cbSize = sizeof(thread);
        ASSERT_TRUE(GetGUIThreadInfo(diary.dwThreadId, &thread));
        EXPECT_EQ(thread.hwndActive, window);
        EXPECT_NE(std::find(fields.begin(), fields.end(), thread.hwndFocus), fields.end());
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForProcessEnd(diary.hProcess, 20000, nullptr));
    PostMessageW(otherWindow, WM_CLOSE, 0, 0);
    // Ends the other program by force if it does not close in time, so that it does not stay open
    // behind later tests.
    if (!WaitForProcessEnd(other.hProcess, 20000, nullptr))
        TerminateProcess(other.hProcess, 1);
    for (PROCESS_INFORMATION *started : {&diary, &other}) {
        CloseHandle(started->hThread);
        CloseHandle(started->hProcess);
    }
}

} // namespace

namespace {

// Sets the key through the settings menu's command in the running diary.
void SetKeyInDiary(const PROCESS_INFORMATION &diary, HWND window, const wchar_t *key)
{
    // Posted because the command opens a modal dialog: a sent message would not return until that
    // dialog had ended.
    PostMessageW(window, WM_COMMAND, 40038, 0);
    HWND dialog = WaitForProcessWindow(diary.dwProcessId, L"#32770", L"「鍵の設定」", 30000);
    ASSERT_TRUE(dialog);
    SendMessageTimeoutW(GetDlgItem(dialog, 1008), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(key), SMTO_ABORTIFHUNG, 5000, nullptr);
    PressDialogButton(dialog, IDOK);
    // The key dialog is still open and has the same class, so the title is what tells the
    // confirmation box from it.
    HWND box = WaitForProcessWindow(diary.dwProcessId, L"#32770", L"「鍵」の変更", 30000);
    ASSERT_TRUE(box);
    EXPECT_EQ(DialogStaticTexts(box), L"「鍵」は変更されました。");
    PressDialogButton(box, IDOK);
    for (int i = 0; i < 100 && IsWindow(dialog); ++i)
        Sleep(50);
    EXPECT_FALSE(IsWindow(dialog));
}

// Visible dialogs of the process other than the one given.
int OtherDialogsOf(DWORD processId, HWND known)
{
    // Carries the input and the count through the callback's LPARAM, as a lambda with captures
    // cannot be passed to EnumWindows. With a null known window no dialog is left out of the
    // count.
    struct Search {
        DWORD processId;
        HWND known;
        int others;
    } search{processId, known, 0};
    EnumWindows([](HWND shown, LPARAM param) -> BOOL {
        auto *search = reinterpret_cast<Search *>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(shown, &owner);
        wchar_t className[16] = L"";
        GetClassNameW(shown, className, 16);
        if (owner == search->processId && shown != search->known && IsWindowVisible(shown) &&
            lstrcmpW(className, L"#32770") == 0)
            ++search->others;
        // TRUE keeps the enumeration going; FALSE would stop it at this window.
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.others;
}

// Gives the diary's exit code.
DWORD EndDiary(PROCESS_INFORMATION &diary, bool kill)
{
    // Termination skips the diary's closing code, so nothing is saved on the way out. Without kill
    // this function only waits: the caller must already have posted WM_CLOSE or answered the last
    // box.
    if (kill)
        TerminateProcess(diary.hProcess, 1);
    // Stays 1 if the wait runs out, so a diary that hangs is not taken for one that ended with 0.
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForProcessEnd(diary.hProcess, 20000, &exitCode));
    CloseHandle(diary.hThread);
    CloseHandle(diary.hProcess);
    return exitCode;
}

} // namespace

TEST_F(DiaryProcessTest, KeyReachesTheFileOnlyAtAnOrderlyCloseAndIsAskedForAtTheNextStart)
{
    ASSERT_TRUE(WriteFileBytes(kDayFolder + L"\\20020403.dat", ToShiftJis(L"12:30 会議")));
    PROCESS_INFORMATION diary{};
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &diary));
    HWND window = WaitForProcessWindow(diary.dwProcessId, L"VemoDialy", L"4/3/02", 30000);
    ASSERT_TRUE(window);
    // Taken before a key is set, as the measure for both the killed run and the orderly one.
    const std::string created = FileContent(kSettingsFile);
    SetKeyInDiary(diary, window, L"Secret1");
    EndDiary(diary, true);
    // The key was confirmed in the dialog, yet the file is unchanged: until the close it is held
    // by the process alone.
    EXPECT_EQ(FileContent(kSettingsFile), created);

    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &diary));
    window = WaitForProcessWindow(diary.dwProcessId, L"VemoDialy", L"4/3/02", 30000);
    ASSERT_TRUE(window);
    SetKeyInDiary(diary, window, L"Secret1");
    PostMessageW(window, WM_CLOSE, 0, 0);
    EndDiary(diary, false);
    std::string record = FileContent(kSettingsFile);
    // Setting a key changes bytes inside the file but not its length.
    EXPECT_EQ(record.size(), created.size());
    EXPECT_FALSE(BytesHoldText(record, L"Secret"));

    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &diary));
    HWND prompt = WaitForProcessWindow(diary.dwProcessId, L"#32770", L"「鍵」を入力", 30000);
    ASSERT_TRUE(prompt);
    // Found by class alone, because the window does not yet carry the week's title while the
    // prompt is open.
    window = FindWindowW(L"VemoDialy", nullptr);
    ASSERT_TRUE(window);
    std::vector<HWND> fields = PaneFields(window);
    ASSERT_EQ(fields.size(), 8u);
    for (HWND field : fields)
        EXPECT_EQ(FieldText(field), L"");
    // What another program posts meanwhile (the month view, the search) waits for the key: none
    // of it runs.
    PostMessageW(window, WM_COMMAND, 40056, 0);
    PostMessageW(window, WM_COMMAND, 40050, 0);
    // There is no event to wait for when nothing should happen, so the posted commands get a fixed
    // time in which they could have opened a dialog.
    Sleep(1500);
    EXPECT_EQ(OtherDialogsOf(diary.dwProcessId, prompt), 0);
    for (HWND field : fields)
        EXPECT_EQ(FieldText(field), L"");
    SendMessageTimeoutW(GetDlgItem(prompt, 1007), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Secret1"), SMTO_ABORTIFHUNG, 5000, nullptr);
    PressDialogButton(prompt, IDOK);
    // The title appears once the key is accepted and the week loaded. The field handles taken
    // during the prompt still serve, as the window is the same.
    ASSERT_TRUE(WaitForProcessWindow(diary.dwProcessId, L"VemoDialy", L"4/3/02", 30000));
    EXPECT_EQ(FieldText(fields[2]), L"12:30 会議");
    // Null leaves no dialog out: the prompt must be gone, and the commands posted earlier must not
    // have run late.
    EXPECT_EQ(OtherDialogsOf(diary.dwProcessId, nullptr), 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EndDiary(diary, false);
}

// A wrong key, or the prompt given up, ends the diary with exit code 2.
TEST_F(DiaryProcessTest, AWrongOrCancelledKeyAtStartEndsTheDiaryWithItsExitCode)
{
    PROCESS_INFORMATION diary{};
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &diary));
    HWND window = WaitForProcessWindow(diary.dwProcessId, L"VemoDialy", L"4/3/02", 30000);
    ASSERT_TRUE(window);
    SetKeyInDiary(diary, window, L"Secret1");
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(EndDiary(diary, false), 0u);

    // The first entry differs from the key only in the case of one letter, so it shows that case
    // counts. The second types the right key but cancels, so it shows that the button decides.
    const struct {
        const char *name;
        const wchar_t *typed;
        int button;
    } cases[] = {
        {"wrong key", L"secret1", IDOK},
        {"given up", L"Secret1", IDCANCEL},
    };
    // Both rounds rely on the key set above: a refused start must leave it in the settings file,
    // or the second round would get no prompt.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &diary));
        HWND prompt = WaitForProcessWindow(diary.dwProcessId, L"#32770", L"「鍵」を入力", 30000);
        ASSERT_TRUE(prompt);
        SendMessageTimeoutW(GetDlgItem(prompt, 1007), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(entry.typed), SMTO_ABORTIFHUNG, 5000, nullptr);
        PressDialogButton(prompt, entry.button);
        EXPECT_EQ(EndDiary(diary, false), 2u);
    }
}

// An install-location file that names a folder outside the device: the installed diary says so,
// makes nothing, and ends with exit code 4 once the message is answered.
// A start that fails after its message is no success either.
TEST_F(DiaryProcessTest, AStartThatFailsEndsWithItsOwnExitCode)
{
    // This path has no drive name, unlike the one in the next test, and leads to a different
    // message and exit code: 5 instead of 4.
    ASSERT_TRUE(WriteFileBytes(kLocationFile, "\\tests\\diary-process\\missing\\data\r\n"));
    PROCESS_INFORMATION diary{};
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &diary));
    HWND box = WaitForProcessWindow(diary.dwProcessId, L"#32770", L"ﾍﾞﾓ日誌CE", 30000);
    ASSERT_TRUE(box);
    EXPECT_EQ(DialogStaticTexts(box), L"異常が発生しました。処理を中断します。");
    PressDialogButton(box, IDOK);
    EXPECT_EQ(EndDiary(diary, false), 5u);
}

TEST_F(DiaryProcessTest, AnInstallLocationOutsideTheDeviceEndsTheStartWithItsExitCode)
{
    const std::wstring outside = L"Z:\\tmp\\vemo-outside-process";
    ASSERT_TRUE(WriteFileBytes(kLocationFile, ToShiftJis(outside) + "\r\n"));
    PROCESS_INFORMATION diary{};
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &diary));
    HWND box = WaitForProcessWindow(diary.dwProcessId, L"#32770", L"ﾍﾞﾓ日誌CE", 30000);
    ASSERT_TRUE(box);
    // Only part of the message is compared, enough to show that it names the location file and the
    // drive.
    EXPECT_NE(DialogStaticTexts(box).find(L"\\windows\\voruroru.txtに記録されたデータフォルダにドライブ名"),
              std::wstring::npos);
    PressDialogButton(box, IDOK);
    EXPECT_EQ(EndDiary(diary, false), 4u);
    // Nothing may have been made in either place: no folder at the outside path, no file in the
    // empty day folder from set-up, and no settings file.
    EXPECT_EQ(GetFileAttributesW(outside.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FileNamesIn(kDayFolder).size(), 0u);
    EXPECT_EQ(GetFileAttributesW(kSettingsFile.c_str()), INVALID_FILE_ATTRIBUTES);
}
