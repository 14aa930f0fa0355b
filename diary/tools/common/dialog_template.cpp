/*
 * Finds, loads and locks a dialog resource; a failed step gives null, and nothing needs freeing.
 */
#include "dialog_template.h"

const DLGTEMPLATE *LoadDialogTemplate(HINSTANCE instance, int id)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    return loaded ? static_cast<const DLGTEMPLATE *>(LockResource(loaded)) : nullptr;
}
