/*
 * Hands a message text unchanged to the framework's message box.
 */
#include "user_messages.h"
#include "framework_app.h"

void ShowAlarmMessage(const wchar_t *text)
{
    AppMessageBox(text);
}
