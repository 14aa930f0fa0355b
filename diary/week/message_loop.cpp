#include "message_loop.h"
#include "diary_state.h"
#include "panes.h"
#include "resource.h"
#include "week_texts.h"

#include "command_bar.h"

namespace {

// Moves the focus mark, currentDay and the title to the pane.
void MoveFocusTo(int pane)
{
    HWND field = panes[pane].textEdit;
    UnmarkPane(diary.focusedPane);
    MarkPane(field);
    diary.currentDay = diary.weekStart + pane;
    UpdateTitle(diary.currentDay, diary.weekStart);
    diary.focusedPane = field;
}

// Tab moves to the next pane (Shift+Tab to the previous), wrapping, after saving the one left.
bool FilterTab(const MSG &message)
{
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
        return false;
    // The pane the key was typed in, even when the focus has moved on since.
    int from = PaneOfField(message.hwnd);
    if (from < 0)
        from = kPaneCount;
    SavePaneIfChanged();
    if (from < kPaneCount)
        UpdateMoreMarker(from);
    // The key state as it was when this Tab was typed, not as it is now.
    int to = GetKeyState(VK_SHIFT) < 0 ? from - 1 : from + 1;
    if (to < 0)
        to = kMemoPane;
    else if (to > kMemoPane)
        to = 0;
    MoveFocusTo(to);
    SetFocus(panes[to].textEdit);
    return true;
}

// Only a double tap in a pane's text asks for an alarm; elsewhere (a command-bar button, say)
// it is the window's own second tap.
bool FilterDoubleTap(const MSG &message)
{
    if (message.message != WM_LBUTTONDBLCLK || PaneOfField(message.hwnd) < 0)
        return false;
    PostMessageW(diary.mainWindow, WM_COMMAND, IDM_ALARM_REQUEST, 0);
    return true;
}

// Labels are static controls, which let taps through to the main window; the label under the
// tap is found from there.
int TappedDayLabel(const MSG &message)
{
    int pane = PaneOfDayLabel(message.hwnd);
    if (pane >= 0 || message.hwnd != diary.mainWindow)
        return pane;
    POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    return PaneOfDayLabel(ChildWindowFromPointEx(diary.mainWindow, point, CWP_SKIPINVISIBLE));
}

void FilterTapRelease(const MSG &message)
{
    if (message.message != WM_LBUTTONUP)
        return;
    int label = TappedDayLabel(message);
    if (label >= 0) {
        CycleDayColor(label);
        RefreshDayLabels(label);
        if (diary.focusedPane)
            SetFocus(diary.focusedPane);
        return;
    }
    HWND focus = GetFocus();
    int pane = PaneOfField(focus);
    if (pane < 0 || focus == diary.focusedPane)
        return;
    SavePaneIfChanged();
    UpdateMoreMarker(PaneOfField(diary.focusedPane));
    MoveFocusTo(pane);
}

} // namespace

void HandleDiaryMessage(MSG *message)
{
    if (diary.searchDialog && IsDialogMessageW(diary.searchDialog, message))
        return;
    if (CommandBar_TranslateMessage(diary.commandBar, message))
        return;
    if (diary.mainWindow && TranslateAcceleratorW(diary.mainWindow, diary.accelerators, message))
        return;
    bool inSearchDialog = diary.searchDialog && GetParent(message->hwnd) == diary.searchDialog;
    if (!inSearchDialog) {
        if (FilterTab(*message) || FilterDoubleTap(*message))
            return;
        FilterTapRelease(*message);
    }
    TranslateMessage(message);
    DispatchMessageW(message);
}

int RunMessageLoop()
{
    MSG message;
    BOOL result;
    while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
        if (result == -1)
            return 0;
        HandleDiaryMessage(&message);
    }
    return static_cast<int>(message.wParam);
}
