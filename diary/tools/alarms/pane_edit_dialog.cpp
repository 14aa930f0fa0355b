/*
 * Lets the user edit the focused pane's text in a larger window and set alarms from a selection in
 * it. The text makes a round trip: opening posts a fetch that copies it from the pane to the
 * editor, and OK copies it back and marks the pane as modified. CopyPaneText serves both
 * directions, and a failed copy never ends in IDOK. The pane is reached through diary.focusedPane
 * throughout, so that must keep naming the same pane while the dialog is open.
 */
#include "pane_edit_dialog.h"
#include "alarm_requests.h"
#include "diary_fonts.h"
#include "diary_state.h"
#include "file_buffer.h"
#include "dialog_shape.h"
#include "modal_dialog.h"
#include "panes.h"
#include "tools.h"

#include "caption_ok.h"

#include <cwchar>
#include <iterator>

namespace {

HWND Editor(HWND dialog)
{
    return GetDlgItem(dialog, IDC_PANE_EDIT_TEXT);
}

// The pane's date, or the month and week of the month of the weekly memo.
void SetCaption(HWND dialog)
{
    int pane = PaneOfField(diary.focusedPane);
    wchar_t caption[32];
    if (pane == kMemoPane) {
        DiaryDate week = DateFromDayNumber(diary.weekStart);
        swprintf(caption, std::size(caption), L"%2d月 %2d週", week.month, week.weekOfMonth);
    } else {
        // The pane number is the day's offset from the start of the week: with a week starting on
        // 1 April 2002, pane 2 gives "2002/ 4/ 3". The widths pad with blanks, not zeros.
        DiaryDate day = DateFromDayNumber(diary.weekStart + pane);
        swprintf(caption, std::size(caption), L"%4d/%2d/%2d", day.year, day.month, day.day);
    }
    SetWindowTextW(dialog, caption);
}

BOOL OnInitDialog(HWND dialog)
{
    SetCaption(dialog);
    SendMessageW(Editor(dialog), WM_SETFONT, reinterpret_cast<WPARAM>(paneFont), FALSE);
    AddCaptionOkButton(dialog);
    // Posted and not sent, so the copy, which also moves the focus to the editor, runs after this
    // handler has returned.
    PostMessageW(dialog, WM_COMMAND, IDC_PANE_EDIT_FETCH, 0);
    return TRUE;
}

// An editor that could not be filled is closed, so its empty text never replaces the pane's.
void OnFetch(HWND dialog)
{
    StatusCode status = CopyPaneText(diary.focusedPane, Editor(dialog));
    if (status != kStatusOk) {
        ReportStatus(dialog, status);
        EndDialog(dialog, IDCANCEL);
    }
}

void OnAlarm(HWND dialog)
{
    wchar_t line[kRequestCapacity];
    if (BuildTimedAlarm(Editor(dialog), line))
        StartAlarm(dialog, line);
    // The focus returns to the text whether the alarm was started, refused or failed to start.
    SetFocus(Editor(dialog));
}

// A text that could not be put back keeps the editor open, so that nothing typed is lost.
void OnOk(HWND dialog)
{
    StatusCode status = CopyPaneText(Editor(dialog), diary.focusedPane);
    if (status != kStatusOk) {
        ReportStatus(dialog, status);
        return;
    }
    // Text set by the program does not count as a user's edit, so the flag is set by hand, and
    // only after the text has been replaced.
    SendMessageW(diary.focusedPane, EM_SETMODIFY, TRUE, 0);
    EndDialog(dialog, IDOK);
}

bool OnCommand(HWND dialog, int command)
{
    switch (command) {
    case IDC_PANE_EDIT_FETCH: OnFetch(dialog); return true;
    case IDC_PANE_EDIT_ALARM: OnAlarm(dialog); return true;
    case IDOK:                OnOk(dialog); return true;
    case IDCANCEL:            EndDialog(dialog, IDCANCEL); return true;
    }
    return false;
}

// No close handler: the dialog manager turns WM_CLOSE into IDCANCEL.
constexpr DialogShape kPaneEditShape{OnInitDialog, OnCommand, nullptr};

} // namespace

StatusCode CopyPaneText(HWND source, HWND target)
{
    int length = GetWindowTextLengthW(source);
    // An empty source needs no buffer; the target is simply cleared.
    if (length == 0)
        return SetWindowTextW(target, L"") ? kStatusOk : kStatusAllocFailed;
    ScratchBuffer text;
    // One extra character for the terminator; the length is widened before the addition, so the
    // sum is not computed as an int.
    StatusCode status = text.Reserve((static_cast<size_t>(length) + 1) * sizeof(wchar_t));
    if (status != kStatusOk)
        return status;
    SetFocus(target);
    // The count given here includes the terminator, hence length + 1 again.
    GetWindowTextW(source, text.Chars(), length + 1);
    if (!SetWindowTextW(target, text.Chars()))
        return kStatusAllocFailed;
    SendMessageW(target, EM_SETSEL, 0, 0);
    return kStatusOk;
}

INT_PTR CALLBACK PaneEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return AnswerDialogMessage(kPaneEditShape, dialog, message, wParam);
}

INT_PTR RunPaneEditDialog(HINSTANCE instance, HWND owner)
{
    return RunModalDialog(instance, IDD_PANE_EDIT, owner, PaneEditDialogProc, 0);
}

void AlarmRequestCommand()
{
    // A negative number means the focused field is not a pane, so there is no text to edit.
    if (PaneOfField(diary.focusedPane) < 0)
        return;
    RunPaneEditDialog(diary.instance, diary.mainWindow);
    SetFocus(diary.focusedPane);
}
