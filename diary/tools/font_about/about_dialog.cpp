/*
 * Shows the about box as a modal dialog: its procedure fills in the version when the dialog opens
 * and ends it on OK or cancel.
 */
#include "about_dialog.h"
#include "diary_state.h"
#include "tools.h"

#include "caption_ok.h"
#include "modal_dialog.h"

namespace {

constexpr wchar_t kVersion[] = L"2.05";

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (EndOnCancel(dialog, message, wParam))
        return TRUE;
    if (message == WM_INITDIALOG) {
        AddCaptionOkButton(dialog);
        SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, kVersion);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, IDOK);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR RunAboutDialog(HINSTANCE instance, HWND owner)
{
    return RunModalDialog(instance, IDD_ABOUT, owner, AboutDialogProc);
}

void AboutCommand()
{
    RunAboutDialog(diary.instance, diary.mainWindow);
    // Reached only once the modal dialog has ended, so the focus goes back to the week.
    FocusWeekPane();
}
