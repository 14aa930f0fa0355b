/*
 * Routes a message box to the handler held in one file-wide pointer, or to MessageBoxW while that
 * pointer is null, its starting state.
 */
#include "device_message_box.h"

namespace {
MessageBoxHandler currentHandler = nullptr;
}

int ShowDeviceMessageBox(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type)
{
    if (currentHandler)
        return currentHandler(owner, text, caption, type);
    return MessageBoxW(owner, text, caption, type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = currentHandler;
    currentHandler = handler;
    return previous;
}
