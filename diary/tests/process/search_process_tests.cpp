/*
 * Drives the installed program from outside, through window messages and the files it reads and
 * writes. The fixture points the location file at a scratch folder and sets the clock before the
 * program starts, because the program takes both from its surroundings. The test then waits for
 * each window by process, class and title before acting on it. TearDown ends a program that is
 * still running, then puts clock, location file and folder back.
 */
#include "diary_test_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

// The installed diary searching its day files with the installed library, as the user does it:
// the menu's command, the search dialog, the result list and a pick from it.
namespace {

const std::wstring kProgram = L"C:\\Voredod\\Davrelo.exe";
const std::wstring kLocationFile = L"C:\\windows\\voruroru.txt";
const std::wstring kFolder = L"C:\\tests\\searchprocess";
const std::wstring kDayFolder = kFolder + L"\\data\\DailyData";
constexpr int kSearchCommand = 40050;
constexpr DWORD kWaitMs = 30000;

class SearchProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        hadLocation = ReadFileBytes(kLocationFile, &savedLocation);
        RemoveFolderTree(kFolder);
        ASSERT_TRUE(CreateFolderPath(kDayFolder));
        ASSERT_TRUE(WriteFileBytes(kLocationFile, "\\tests\\searchprocess\\data\r\n"));
        ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2002, 4, 3, 10)));
    }
    void TearDown() override
    {
        if (started.hProcess) {
            // The 1 ms wait only asks whether the process has already ended. After a failed
            // assertion it may still be running and has to be terminated.
            if (!WaitForProcessEnd(started.hProcess, 1, nullptr))
                TerminateProcess(started.hProcess, 1);
            CloseHandle(started.hThread);
            CloseHandle(started.hProcess);
        }
        SetEnvironmentClockOffset(0);
        if (hadLocation)
            WriteFileBytes(kLocationFile, savedLocation);
        else
            DeleteFileW(kLocationFile.c_str());
        RemoveFolderTree(kFolder);
    }

    // Gives up after 5 seconds or when the window hangs, so a stuck program cannot block the test.
    // The result is then 0, the same as a real answer of 0.
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result);
        return static_cast<LRESULT>(result);
    }

    PROCESS_INFORMATION started{};
    bool hadLocation = false;
    std::string savedLocation;
};

TEST_F(SearchProcessTest, TheMenusSearchListsTheDaysAndAPickShowsTheWeek)
{
    ASSERT_TRUE(WriteFileBytes(kDayFolder + L"\\20020301.dat", ToShiftJis(L"10:00 棚卸し")));
    // The word stands twice in this file, yet the list must show two rows in total: one per
    // matching day, not one per match.
    ASSERT_TRUE(WriteFileBytes(kDayFolder + L"\\20010605.dat", ToShiftJis(L"倉庫の棚卸し、棚卸し")));
    ASSERT_TRUE(WriteFileBytes(kDayFolder + L"\\20020302.dat", ToShiftJis(L"会議")));
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &started));
    HWND window = WaitForProcessWindow(started.dwProcessId, L"VemoDialy", L"4/3/02", kWaitMs);
    ASSERT_TRUE(window);

    // Posted rather than sent, because a send would not return while the command's handler is
    // still running a modal dialog.
    PostMessageW(window, WM_COMMAND, kSearchCommand, 0);
    HWND dialog = WaitForProcessWindow(started.dwProcessId, L"#32770", L"検索", kWaitMs);
    ASSERT_TRUE(dialog);
    Send(GetDlgItem(dialog, 1007), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"棚卸し"));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);

    HWND results = WaitForProcessWindow(started.dwProcessId, L"#32770", L"検索結果", kWaitMs);
    ASSERT_TRUE(results);
    HWND list = GetDlgItem(results, 302);
    EXPECT_EQ(Send(list, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(FileContent(kFolder + L"\\data\\SearchError.txt"), "");

    // Down to the first row, the newest day, and Enter.
    PostMessageW(list, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(list, WM_KEYDOWN, VK_RETURN, 1);
    DWORD start = GetTickCount();
    // The pick is handled in the other process, so the title is polled. The loop also ends on
    // timeout, which is why the title is checked again below.
    while (WindowText(window) != L"3/1/02" && GetTickCount() - start < kWaitMs)
        Sleep(50);
    EXPECT_EQ(WindowText(window), L"3/1/02");
    EXPECT_TRUE(IsWindow(results)) << "the list stays for the next pick";

    PostMessageW(window, WM_CLOSE, 0, 0);
    // Starts at 1 so that an exit code that was never filled in cannot pass for a clean end.
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForProcessEnd(started.hProcess, 20000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

} // namespace
