/*
 * Edits settings.carryOver through one check box in a modal dialog. The box is set from the
 * setting when the dialog opens and read back on OK alone, so cancelling or closing changes
 * nothing; the caller gets IDOK after OK and 0 after the other two.
 */
#include "carry_over_dialog.h"
#include "settings.h"

#include "caption_ok.h"

namespace {

void OnInitDialog(HWND dialog)
{
    AddCaptionOkButton(dialog);
    CheckDlgButton(dialog, IDC_CARRY_OVER_BOX, settings.carryOver == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void OnOk(HWND dialog)
{
    // After OK the setting is exactly 1 or 0; the navigation code carries over only at 1.
    settings.carryOver = IsDlgButtonChecked(dialog, IDC_CARRY_OVER_BOX) == BST_CHECKED ? 1 : 0;
    EndDialog(dialog, IDOK);
}

} // namespace

INT_PTR CALLBACK CarryOverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR RunCarryOverDialog(HINSTANCE instance, HWND owner)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(IDD_CARRY_OVER), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    auto *dialogTemplate = loaded ? static_cast<const DLGTEMPLATE *>(LockResource(loaded)) : nullptr;
    // A failed find or load arrives here as null too, so one test covers all three steps.
    if (!dialogTemplate)
        return 0;
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, CarryOverDialogProc, 0);
}
