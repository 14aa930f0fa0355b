#include "main_window.h"
#include "commands.h"
#include "day_file_index.h"
#include "diary_state.h"
#include "navigation.h"
#include "pane_questions.h"
#include "panes.h"
#include "resource.h"
#include "startup.h"

#include "command_bar.h"
#include "system_colors.h"

namespace {

LRESULT OnCreate(HWND window)
{
    return StartDiary(window) ? 0 : -1;
}

// Whichever way the window goes, the watch on the day folder goes with it: a watch left open
// holds a removed folder back until the watch closes.
void OnDestroy()
{
    CloseDayFileIndex();
    if (diary.commandBar)
        DestroyWindow(diary.commandBar);
    diary.commandBar = nullptr;
    PostQuitMessage(diary.exitCode);
}

// The week takes the focus back after a repaint or a resize only while the diary is the active
// window: never from the open result list, nor from the search's progress window, which the
// week would cover and whose repaints of the week would call for more.
void FocusWeek()
{
    if (diary.focusedPane && GetActiveWindow() == diary.mainWindow)
        SetFocus(diary.focusedPane);
}

void OnSize(UINT sizeType)
{
    if (!diary.focusedPane)
        return;
    if (sizeType == SIZE_RESTORED)
        LayoutPanes();
    FocusWeek();
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    if (BeginPaint(window, &paint)) {
        UpdateAllMoreMarkers();
        EndPaint(window, &paint);
    }
    FocusWeek();
}

LRESULT OnCtlColorStatic(HDC dc, HWND control)
{
    COLORREF color;
    if (DayLabelTextColor(control, &color))
        SetTextColor(dc, color);
    return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

// A pane's text field refused typing because it holds all it can.
void OnPaneFull(HWND field)
{
    int pane = PaneOfField(field);
    if (pane >= 0)
        TellPaneFull(diary.mainWindow, diary.weekStart, pane);
}

void OnTimer(UINT_PTR timer)
{
    if (timer == IDT_DAY_CHANGE)
        CheckDayChange();
}

} // namespace

bool RegisterMainWindowClass(HINSTANCE instance)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_DIARY));
    windowClass.hbrBackground = ClassBackgroundBrush((COLOR_WINDOW + 1) | SYS_COLOR_INDEX_FLAG);
    windowClass.lpszClassName = kMainWindowClass;
    return RegisterClassW(&windowClass) != 0;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer;
    if (CommandBar_ParentMessage(diary.commandBar, message, wParam, lParam, &answer))
        return answer;
    switch (message) {
    case WM_CREATE:
        return OnCreate(window);
    case WM_CLOSE:
        CloseDiary(window);
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_NCDESTROY:
        diary.mainWindow = nullptr;
        break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam));
        return 0;
    case WM_PAINT:
        OnPaint(window);
        return 0;
    case WM_HELP:
        ShowHelp();
        return TRUE;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_MAXTEXT) {
            OnPaneFull(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        if (RunCommand(LOWORD(wParam)))
            return 0;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
