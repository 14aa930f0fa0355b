/*
 * Runs the about box as a modal dialog owned by the diary's main window, and calls FocusWeekPane
 * once it has closed.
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
    switch (message) {
    case WM_INITDIALOG:
        AddCaptionOkButton(dialog);
        SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, kVersion);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            // Escape arrives here as IDCANCEL and, like WM_CLOSE, ends the dialog with 0; only the
            // OK command returns IDOK.
            EndDialog(dialog, LOWORD(wParam) == IDOK ? IDOK : 0);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        EndDialog(dialog, 0);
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
    FocusWeekPane();
}
