#include "progress_window.h"
#include "resource.h"
#include "search_state.h"

namespace {

DWORD searchStartedAt;
bool windowTried; // created once, or tried and failed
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

// Where the progress window stood on the screen when last seen; empty while it is hidden.
RECT shownAt;

RECT ScreenRectShown(HWND window)
{
    RECT shown{};
    if (IsWindowVisible(window))
        GetWindowRect(window, &shown);
    return shown;
}

BOOL CALLBACK PaintUncoveredParts(HWND window, LPARAM param)
{
    auto uncovered = reinterpret_cast<HRGN>(param);
    if (window != searchState.progressWindow) {
        POINT origin{};
        ClientToScreen(window, &origin);
        OffsetRgn(uncovered, -origin.x, -origin.y);
        RedrawWindow(window, nullptr, uncovered,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        OffsetRgn(uncovered, origin.x, origin.y);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

// The caller's windows get no messages during the scan, so what the progress window uncovered
// of them since it was last seen is painted here, with whatever else the window manager marked
// to be redrawn: only that, and only the windows of this thread. Other programs paint their own.
void PaintUncoveredWindows()
{
    RECT now = ScreenRectShown(searchState.progressWindow);
    HRGN uncovered = CreateRectRgnIndirect(&shownAt);
    HRGN covered = CreateRectRgnIndirect(&now);
    if (uncovered && covered) {
        CombineRgn(uncovered, uncovered, covered, RGN_DIFF);
        EnumThreadWindows(GetCurrentThreadId(), PaintUncoveredParts,
                          reinterpret_cast<LPARAM>(uncovered));
    }
    DeleteObject(uncovered);
    DeleteObject(covered);
    shownAt = now;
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
        PaintUncoveredWindows();
        return FALSE;
    }
    return FALSE;
}

void OpenWindowWhenDue()
{
    if (windowTried || GetTickCount() - searchStartedAt < kProgressDelayMs)
        return;
    windowTried = true;
    searchState.progressWindow = CreateDialogParamW(searchState.moduleInstance,
                                                    MAKEINTRESOURCEW(IDD_PROGRESS), nullptr,
                                                    ProgressWindowProc, 0);
    if (!searchState.progressWindow)
        return;
    ShowWindow(searchState.progressWindow, SW_SHOW);
    UpdateWindow(searchState.progressWindow);
    shownAt = ScreenRectShown(searchState.progressWindow);
}

} // namespace

void BeginProgress()
{
    searchStartedAt = GetTickCount();
    windowTried = false;
    anyPathShown = false;
    currentPathShown = false;
    queueFoundEmpty = false;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    emptyQueueGap = frequency.QuadPart * kEmptyQueueGapUs / 1000000;
}

void CloseProgressWindow()
{
    HWND window = searchState.progressWindow;
    if (!window)
        return;
    ShowWindow(window, SW_HIDE);
    PaintUncoveredWindows();
    DestroyWindow(window);
    searchState.progressWindow = nullptr;
}

void PumpOneMessage()
{
    OpenWindowWhenDue();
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
    OpenWindowWhenDue();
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
