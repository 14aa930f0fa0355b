#pragma once
#include "framework_app.h"
#include "system_services.h"

// The alarm program. Every run does one job and ends: show the list (no arguments), add a
// request ("-..."), fire due alarms ("AppRunAtTime") or answer a notification
// ("AppRunToHandleNotification").
class CAlarmApp : public CApplication {
public:
    explicit CAlarmApp(AlarmServices &services = SystemAlarmServices());

    // Always FALSE: the process ends when the job is done.
    BOOL InitInstance() override;

private:
    // Shows the list; the caller holds the claim of the one open list.
    void ShowList();
    void FireAndReschedule();
    void HandleNotificationAnswer();
    // The program's notifications are handled: they leave the store, their dialogs close.
    void DismissNotifications();

    AlarmServices &services;
};
