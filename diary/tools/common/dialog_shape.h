#pragma once
#include <windows.h>

// The three handlers most of the diary's dialogs are made of. A null close leaves WM_CLOSE to
// the dialog manager.
struct DialogShape {
    BOOL (*init)(HWND dialog);             // the WM_INITDIALOG answer: TRUE focuses the first control
    bool (*command)(HWND dialog, int id);  // false for an identifier the dialog does not take
    void (*close)(HWND dialog);
};

// Answers WM_INITDIALOG, WM_COMMAND and WM_CLOSE through the shape's handlers and FALSE to every
// other message, which a dialog procedure handles itself before calling this.
INT_PTR AnswerDialogMessage(const DialogShape &shape, HWND dialog, UINT message, WPARAM wParam);
