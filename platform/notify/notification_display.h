#pragma once
#include "notification_store.h"

#include <windows.h>
#include <vector>

// What the device shows for due user notifications: a dialog per notification that asks for
// one, the sound (looped until answered when it repeats), and the indicator light, a small
// top-most window; tapping it answers every notification that is still waiting.
// Answering marks the notification answered, which ends its sound and light, and starts its
// program with "AppRunToHandleNotification <handle>"; one whose program cannot be started is
// removed.

bool StartNotificationDisplay(HINSTANCE instance);
// Brings what is shown in line with the notifications that are due now.
void ShowDueNotifications(const std::vector<UserNotification> &due);
// Gives a notification dialog its keyboard message; false when the message is not for one.
bool RouteNotificationDialogMessage(MSG *message);
void EndNotificationDisplay();
