#include "commands.h"
#include "diary_state.h"
#include "navigation.h"
#include "resource.h"
#include "tool_commands.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kHelpViewer[] = L"\\Windows\\peghelp.exe";

void FocusWeek()
{
    if (diary.focusedPane)
        SetFocus(diary.focusedPane);
}

void SendToFocusedPane(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    if (diary.focusedPane)
        SendMessageW(diary.focusedPane, message, wParam, lParam);
}

void Exit()
{
    SendMessageW(diary.mainWindow, WM_CLOSE, 0, 0);
}

bool IsWeekNavigation(int command)
{
    switch (command) {
    case IDM_NEXT_YEAR:
    case IDM_PREVIOUS_YEAR:
    case IDM_NEXT_MONTH:
    case IDM_PREVIOUS_MONTH:
    case IDM_NEXT_WEEK:
    case IDM_PREVIOUS_WEEK:
    case IDM_TODAY:
        return true;
    default:
        return false;
    }
}

} // namespace

void ShowHelp()
{
    // The viewer is named by its full path so that no other program of that name is started.
    wchar_t commandLine[2 * MAX_PATH + 4];
    swprintf(commandLine, std::size(commandLine), L"\"%ls\" %ls", kHelpViewer, diary.helpCommandLine);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (CreateProcessW(kHelpViewer, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    FocusWeek();
}

bool RunCommand(int command)
{
    if (IsWeekNavigation(command)) {
        NavigateWeek(command);
        return true;
    }
    // Until the first week is shown, the key of a locked diary has not been given (or is being
    // asked for): no other command runs, whoever sends it.
    if (diary.weekStart == 0)
        return true;
    switch (command) {
    case IDM_EXIT:                Exit(); break;
    case IDM_UNDO:                SendToFocusedPane(WM_UNDO); break;
    case IDM_CUT:                 SendToFocusedPane(WM_CUT); break;
    case IDM_COPY:                SendToFocusedPane(WM_COPY); break;
    case IDM_PASTE:               SendToFocusedPane(WM_PASTE); break;
    case IDM_DELETE:              SendToFocusedPane(WM_CUT); break;
    case IDM_SELECT_ALL:          SendToFocusedPane(EM_SETSEL, 0, -1); break;
    case IDM_HELP_CONTENTS:       ShowHelp(); break;
    default:                      return RunToolCommand(command);
    }
    return true;
}
