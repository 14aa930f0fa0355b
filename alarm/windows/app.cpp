#include "app.h"
#include "add_request.h"
#include "firing.h"
#include "list_dialog.h"
#include "open_list.h"
#include "registry_profile.h"
#include "user_messages.h"

#include <string>

CAlarmApp::CAlarmApp(AlarmServices &services) : CApplication(kAlarmAppName), services(services) {}

BOOL CAlarmApp::InitInstance()
{
    SetRegistryKey(kRegistryKey);
    // Every run makes sure the service is there to start it at the next alarm.
    services.StartNotificationService();
    std::wstring_view line = m_lpCmdLine ? m_lpCmdLine : L"";
    if (line.empty()) {
        OpenListClaim claim;
        if (claim.Claimed())
            ShowList();
        else
            BringOpenListToFront();
        return FALSE;
    }
    line = TrimTrailingSpace(line);
    if (!line.empty() && line.front() == L'-') {
        AddRequest(*this, services, line);
        return FALSE;
    }
    std::wstring_view word = line.substr(0, line.find(L' '));
    if (word == kAppRunToHandleNotification)
        HandleNotificationAnswer();
    else if (word == kAppRunAtTime)
        FireAndReschedule();
    return FALSE;
}

void CAlarmApp::ShowList()
{
    CAlarmListDlg list(*this, services);
    m_pMainWnd = &list;
    list.DoModal();
    m_pMainWnd = nullptr;
}

void CAlarmApp::FireAndReschedule()
{
    FireDueAlarms(*this, services);
}

void CAlarmApp::HandleNotificationAnswer()
{
    // An open list is what the user answered for: the answer is handled, and that list comes
    // forward.
    OpenListClaim claim;
    if (!claim.Claimed()) {
        DismissNotifications();
        BringOpenListToFront();
        return;
    }
    // Another instance shows one of its messages, perhaps while it notifies.
    if (FindWindowW(nullptr, kAlarmAppName))
        return;
    DismissNotifications();
    ShowList();
}

void CAlarmApp::DismissNotifications()
{
    if (!services.HandleAppNotifications(kAlarmProgramPath))
        ShowAlarmMessage(kHandleNotificationsFailedText);
}
