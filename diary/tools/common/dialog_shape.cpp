/*
 * Turns a dialog's messages into calls of its shape's handlers.
 */
#include "dialog_shape.h"

INT_PTR AnswerDialogMessage(const DialogShape &shape, HWND dialog, UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return shape.init(dialog);
    case WM_COMMAND:
        return shape.command(dialog, LOWORD(wParam));
    case WM_CLOSE:
        // FALSE lets the dialog manager post IDCANCEL, which then reaches shape.command.
        if (!shape.close)
            return FALSE;
        shape.close(dialog);
        return TRUE;
    }
    return FALSE;
}
