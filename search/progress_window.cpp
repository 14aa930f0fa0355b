#include "progress_window.h"
#include "resource.h"
#include "search_state.h"

namespace {

DWORD pathShownAt;
bool anyPathShown;
bool currentPathShown;

// When the queue was last found empty, in performance-counter ticks; and the gap in ticks.
bool queueFoundEmpty;
LONGLONG queueEmptyAt;
LONGLONG emptyQueueGap;

LONGLONG CounterNow()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

BOOL CALLBACK RepaintTopLevelWindow(HWND window, LPARAM)
{
    InvalidateRect(window, nullptr, TRUE);
    // Only this thread's windows are painted at once: another program paints its own, and
    // waiting on a program that hangs would hang the search.
    if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
        UpdateWindow(window);
    return TRUE;
}

// The caller's windows get no messages during the scan, so what the progress window uncovers
// when it moves or turns active is repainted here.
void RepaintTopLevelWindows()
{
    EnumWindows(RepaintTopLevelWindow, 0);
}

void OnProgressCommand(WPARAM command)
{
    if (command == IDOK || command == IDCANCEL)
        searchState.stopRequested = true;
}

INT_PTR CALLBACK ProgressWindowProc(HWND, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        OnProgressCommand(wParam);
        return TRUE;
    case WM_MOVE:
    case WM_ACTIVATE:
        RepaintTopLevelWindows();
        return FALSE;
    }
    return FALSE;
}

} // namespace

void OpenProgressWindow()
{
    anyPathShown = false;
    currentPathShown = false;
    queueFoundEmpty = false;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    emptyQueueGap = frequency.QuadPart * kEmptyQueueGapUs / 1000000;
    searchState.progressWindow = CreateDialogParamW(searchState.moduleInstance,
                                                    MAKEINTRESOURCEW(IDD_PROGRESS), nullptr,
                                                    ProgressWindowProc, 0);
    if (!searchState.progressWindow)
        return;
    ShowWindow(searchState.progressWindow, SW_SHOW);
    UpdateWindow(searchState.progressWindow);
}

void CloseProgressWindow()
{
    HWND window = searchState.progressWindow;
    if (!window)
        return;
    ShowWindow(window, SW_HIDE);
    UpdateWindow(window);
    DestroyWindow(window);
    searchState.progressWindow = nullptr;
}

void PumpOneMessage()
{
    if (!searchState.progressWindow)
        return;
    LONGLONG now = CounterNow();
    if (queueFoundEmpty && now - queueEmptyAt < emptyQueueGap)
        return;
    MSG message;
    queueFoundEmpty = !PeekMessageW(&message, searchState.progressWindow, 0, 0, PM_REMOVE);
    if (queueFoundEmpty) {
        queueEmptyAt = now;
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void NoteSearchedFile(const wchar_t *path)
{
    currentPathShown = false;
    RefreshSearchedFile(path);
}

void RefreshSearchedFile(const wchar_t *path)
{
    if (currentPathShown || !searchState.progressWindow)
        return;
    DWORD now = GetTickCount();
    if (anyPathShown && now - pathShownAt < kPathRefreshMs)
        return;
    HWND pathBox = GetDlgItem(searchState.progressWindow, IDC_SEARCH_PATH);
    SetWindowTextW(pathBox, path);
    UpdateWindow(pathBox); // no message is taken while a file is read
    pathShownAt = now;
    anyPathShown = true;
    currentPathShown = true;
}
