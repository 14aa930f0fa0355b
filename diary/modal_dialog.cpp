/*
 * Finds, loads and locks the template itself, so a missing one gives 0 before a dialog is tried;
 * resource memory belongs to the module and needs no release.
 */
#include "modal_dialog.h"

INT_PTR RunModalDialog(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure,
                       LPARAM parameter)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    auto *dialogTemplate = loaded ? static_cast<const DLGTEMPLATE *>(LockResource(loaded)) : nullptr;
    if (!dialogTemplate)
        return 0;
    return DialogBoxIndirectParamW(instance, dialogTemplate, owner, procedure, parameter);
}
