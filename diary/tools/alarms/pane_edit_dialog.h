#pragma once

// Dialog 119: a larger editor for the focused pane, with a button that sets an alarm from its
// selection.
#define IDD_PANE_EDIT 119
#define IDC_PANE_EDIT_ALARM 1012
#define IDC_PANE_EDIT_TEXT 1015
// Posted to itself on opening: fetch the pane's text once the dialog is up.
#define IDC_PANE_EDIT_FETCH 1016

#ifndef RC_INVOKED
#include <windows.h>
#include "messages.h"

// Copies the whole text of one edit control into another, gives the target the focus and puts
// its caret at the start. 0, or the status of a memory failure.
StatusCode CopyPaneText(HWND source, HWND target);

// Edits the text of diary.focusedPane. OK puts the text back into the pane and marks it changed,
// so that it is saved; Cancel leaves the pane as it was.
INT_PTR CALLBACK PaneEditDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 119 modally over the owner; returns IDOK, IDCANCEL, or 0 when it cannot open.
INT_PTR RunPaneEditDialog(HINSTANCE instance, HWND owner);
#endif
