#pragma once
#include <windows.h>

// Runs the dialog template with this id from the instance's resources modally over the owner,
// handing param to the procedure's WM_INITDIALOG; returns what the dialog ended with, or 0 when
// the template is missing.
INT_PTR RunModalDialog(HINSTANCE instance, int id, HWND owner, DLGPROC procedure, LPARAM param = 0);

// Cancel, Esc and the caption's close box end the dialog with 0; true when the message was one
// of them.
bool EndOnCancel(HWND dialog, UINT message, WPARAM wParam);

// After a dialog of the week view: the focus goes back to the pane that had it.
void FocusWeekPane();
