/*
 * Runs the carry-over option as a modal dialog over the main window and hands the focus back to
 * the diary's pane afterwards. The box is filled from the shared settings on opening, and only OK
 * writes it back.
 */
#include "carry_over_dialog.h"
#include "diary_state.h"
#include "modal_dialog.h"
#include "settings.h"
#include "tools.h"

#include "caption_ok.h"

namespace {

void OnInitDialog(HWND dialog)
{
    AddCaptionOkButton(dialog);
    // Only the value 1 ticks the box; OK then stores 1 or 0, whatever was there before.
    CheckDlgButton(dialog, IDC_CARRY_OVER_BOX, settings.carryOver == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void OnOk(HWND dialog)
{
    settings.carryOver = IsDlgButtonChecked(dialog, IDC_CARRY_OVER_BOX) == BST_CHECKED ? 1 : 0;
    EndDialog(dialog, IDOK);
}

} // namespace

INT_PTR CALLBACK CarryOverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (EndOnCancel(dialog, message, wParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOk(dialog);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

INT_PTR RunCarryOverDialog(HINSTANCE instance, HWND owner)
{
    return RunModalDialog(instance, IDD_CARRY_OVER, owner, CarryOverDialogProc);
}

void CarryOverSettingsCommand()
{
    RunCarryOverDialog(diary.instance, diary.mainWindow);
    if (diary.focusedPane)
        SetFocus(diary.focusedPane);
}
