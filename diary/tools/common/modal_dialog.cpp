/*
 * Runs modal dialogs from resource templates, with a shared way to cancel them and to give the
 * focus back afterwards.
 */
#include "modal_dialog.h"
#include "diary_state.h"

INT_PTR RunModalDialog(HINSTANCE instance, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    auto *dialogTemplate = loaded ? static_cast<const DLGTEMPLATE *>(LockResource(loaded)) : nullptr;
    // This is also the result EndOnCancel gives, so a caller sees a missing template as a
    // cancelled dialog.
    if (!dialogTemplate)
        return 0;
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, procedure, param);
}

bool EndOnCancel(HWND dialog, UINT message, WPARAM wParam)
{
    bool cancel = message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL);
    if (cancel)
        EndDialog(dialog, 0);
    return cancel;
}

void FocusWeekPane()
{
    if (diary.focusedPane)
        SetFocus(diary.focusedPane);
}
