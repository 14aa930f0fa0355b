#pragma once
#include "data_files.h"
#include "diary_app.h"
#include "diary_state.h"
#include "main_window.h"
#include "message_loop.h"
#include "panes.h"
#include "resource.h"

#include <commctrl.h>

#include "device_clock.h"
#include "device_testing.h"
#include "diary_test_support.h"
#include "message_box_recorder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

// The diary's main window, created through the program's own path, over a data folder of its
// own that the device's install-location file points to for the length of the test.
class DiaryWindowTest : public testing::Test {
protected:
    static constexpr wchar_t kFolder[] = L"C:\\tests\\diaryshell";
    static constexpr wchar_t kDataFolder[] = L"\\tests\\diaryshell\\data";
    static constexpr wchar_t kLocationFile[] = L"C:\\windows\\voruroru.txt";

    void SetUp() override
    {
        hadLocationFile = ReadFileBytes(kLocationFile, &savedLocation);
        RemoveFolderTree(kFolder);
        ASSERT_TRUE(CreateFolderPath(DataPath(L"DailyData")));
        PointInstallLocationAt(kDataFolder);
        SetClock(2002, 4, 3, 10, 0);  // a Wednesday
    }

    void TearDown() override
    {
        CloseTheDiary();
        UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
        SetDeviceClock(nullptr);
        if (hadLocationFile)
            WriteFileBytes(kLocationFile, savedLocation);
        else
            DeleteFileW(kLocationFile);
        RemoveFolderTree(kFolder);
    }

    static void PointInstallLocationAt(const std::wstring &folder)
    {
        ASSERT_TRUE(WriteFileBytes(kLocationFile, ToShiftJis(folder) + "\r\n"));
    }

    static void SetClock(WORD year, WORD month, WORD day, WORD hour, WORD minute)
    {
        SYSTEMTIME time = MakeLocalTime(year, month, day, hour, minute);
        SetDeviceClock(&time);
    }

    // Opens the diary and lets it show its first week.
    HWND OpenDiary()
    {
        window = OpenMainWindow(GetModuleHandleW(nullptr));
        Pump();
        return window;
    }

    void CloseTheDiary()
    {
        if (window && IsWindow(window))
            SendMessageW(window, WM_CLOSE, 0, 0);
        if (window && IsWindow(window))
            DestroyWindow(window);
        window = nullptr;
        Pump();
    }

    // Handles every waiting message through the diary's own loop.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT)
                HandleDiaryMessage(&message);
        }
    }

    void Command(int id)
    {
        SendMessageW(window, WM_COMMAND, id, 0);
        Pump();
    }

    // A key press as the loop sees it, sent to the window with the focus.
    void PressKey(WORD key, bool shift = false)
    {
        if (shift)
            HoldKey(VK_SHIFT, true);
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        Pump();
        if (shift)
            HoldKey(VK_SHIFT, false);
        Pump();
    }

    // A key pressed with a modifier held, as the keyboard sends it.
    void PressKeyWith(WORD modifier, WORD key)
    {
        HoldKey(modifier, true);
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
        Pump();
        HoldKey(modifier, false);
    }

    // Presses or releases a key through the input queue. The thread's key state changes only
    // once that input has been handled, which a busy machine may delay: wait for it.
    static void HoldKey(WORD key, bool down)
    {
        keybd_event(static_cast<BYTE>(key), 0, down ? 0 : KEYEVENTF_KEYUP, 0);
        for (int waits = 0; waits < 500; ++waits) {
            Pump();
            if ((GetKeyState(key) < 0) == down)
                return;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        ADD_FAILURE() << "key " << key << " never reached the thread's key state";
    }

    // Types into a pane as the user would: the field then holds the text and is marked changed.
    static void TypeInto(int pane, const wchar_t *text)
    {
        SetWindowTextW(panes[pane].textEdit, text);
        SendMessageW(panes[pane].textEdit, EM_SETMODIFY, TRUE, 0);
    }

    // A tap on a day's label, which cycles its colour.
    static void TapDayLabel(int pane)
    {
        PostMessageW(panes[pane].dayLabel, WM_LBUTTONUP, 0, 0);
        Pump();
    }

    // The 30-second check, run once the clock shows midnight of the day.
    void CheckAtMidnight(WORD year, WORD month, WORD day)
    {
        SetClock(year, month, day, 0, 0);
        SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    }

    // Another program's command, run to its end: cmd.exe writes and deletes the files.
    static void RunElsewhere(const std::wstring &command)
    {
        DWORD exitCode = 1;
        ASSERT_TRUE(RunDeviceProgram(L"C:\\windows\\system32\\cmd.exe", L"/c " + command, 20000,
                                     &exitCode));
        ASSERT_EQ(exitCode, 0u);
    }

    // Another program writes the line and a line break as the file's whole content.
    static void WriteElsewhere(const std::wstring &path, const std::wstring &line)
    {
        RunElsewhere(L"echo " + line + L">\"" + path + L"\"");
    }

    // The question before a pane's text is saved over a file another program changed; the day
    // as "2002年4月3日", or "2002年4月1日からの週のメモ".
    static std::wstring OutsideChangeQuestion(const std::wstring &day)
    {
        return day + L"のファイルは、表示した後でほかのプログラムによって変更されています。"
                     L"入力した内容で上書きしますか？\n\n"
                     L"はい: 入力した内容で上書きします。\n"
                     L"いいえ: ファイルの内容を表示します（入力した内容は消えます）。\n"
                     L"キャンセル: どちらも変えずに、この週にとどまります。";
    }

    // The selection of a pane's text field, as start and end.
    static std::pair<DWORD, DWORD> Selection(int pane)
    {
        DWORD start = 0, end = 0;
        SendMessageW(panes[pane].textEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    static std::wstring DataPath(const std::wstring &name)
    {
        return std::wstring(L"C:") + kDataFolder + L"\\" + name;
    }

    static std::wstring DayFile(int year, int month, int day, const wchar_t *extension)
    {
        wchar_t name[32];
        swprintf(name, 32, L"DailyData\\%04d%02d%02d%ls", year, month, day, extension);
        return DataPath(name);
    }

    static int FocusedPane() { return PaneOfField(diary.focusedPane); }
    std::wstring Title() const { return WindowText(window); }
    static std::wstring LabelText(HWND label) { return WindowText(label); }

    MessageBoxRecorder boxes;
    HWND window = nullptr;

private:
    bool hadLocationFile = false;
    std::string savedLocation;
};
