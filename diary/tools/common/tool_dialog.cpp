#include "tool_dialog.h"
#include "diary_state.h"
#include "modal_dialog.h"
#include "navigation.h"
#include "resource.h"

#include <commctrl.h>

namespace {

// The dialog the loop runs, while it runs.
struct OpenTool {
    HWND dialog;
    bool endedForClose;
};

OpenTool openTool;

void RunDialogMessages(HWND dialog, DialogPreFilter preFilter, const ToolDialogEnd *end)
{
    MSG message;
    while (!end->closed) {
        BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0 || result == -1) {
            // The quit is left for the main loop; the dialog goes first.
            if (result == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            EndToolDialog(dialog);
            return;
        }
        if (preFilter(dialog, &message) || IsDialogMessageW(dialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Shows the week of the chosen day, or the week shown again when none was chosen. The day
// after the week shown stands for that week's memo pane to the refresh; chosen, it is the
// Monday of the next week.
StatusCode ShowChosenWeek(DayNumber chosenDay)
{
    int command = IDM_REFRESH_WEEK;
    if (chosenDay > 0 && diary.weekStart != 0 && chosenDay == diary.weekStart + 7) {
        diary.currentDay = diary.weekStart;
        command = IDM_NEXT_WEEK;
    } else if (chosenDay > 0) {
        diary.currentDay = chosenDay;
    }
    return ShowWeek(command, kRefreshSaveTexts);
}

} // namespace

void RunToolDialog(int templateId, DLGPROC procedure, DialogPreFilter preFilter, const ToolDialogEnd *end)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    HWND owner = diary.mainWindow;
    EnableWindow(owner, FALSE);
    HWND dialog = CreateDialogParamW(diary.instance, MAKEINTRESOURCEW(templateId), owner, procedure, 0);
    if (dialog) {
        openTool = OpenTool{dialog, false};
        ShowWindow(dialog, SW_SHOW);
        RunDialogMessages(dialog, preFilter, end);
    } else {
        EnableWindow(owner, TRUE);
    }
    bool endedForClose = openTool.endedForClose;
    openTool = OpenTool{};
    if (endedForClose)
        return;
    FocusWeekPane();
    StatusCode status = ShowChosenWeek(dialog ? end->chosenDay : 0);
    if (status != kStatusOk)
        ReportStatus(owner, status);
}

void EndToolDialog(HWND dialog)
{
    EnableWindow(GetWindow(dialog, GW_OWNER), TRUE);
    DestroyWindow(dialog);
}

void EndOpenToolDialog()
{
    if (!openTool.dialog)
        return;
    openTool.endedForClose = true;
    EndToolDialog(openTool.dialog);
    FocusWeekPane();
}

COLORREF StaticBackgroundColor()
{
    return GetSysColor(COLOR_BTNFACE);
}

HWND ControlUnderMouse(HWND dialog, const MSG &message)
{
    if (message.hwnd != dialog)
        return message.hwnd;
    POINT point{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    return ChildWindowFromPointEx(dialog, point, CWP_SKIPINVISIBLE);
}
