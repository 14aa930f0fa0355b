#include "alarm_app.h"
#include "alarm_add.h"
#include "alarm_firing.h"
#include "alarm_list_dlg.h"
#include "alarm_messages.h"
#include "alarm_open_list.h"
#include "alarm_profile.h"

#include <string>

namespace {

constexpr wchar_t kAppName[] = L"Alarm";

} // namespace

CAlarmApp::CAlarmApp(AlarmServices &services) : CApplication(kAppName), services(services) {}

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
    if (FindWindowW(nullptr, kAppName))
        return;
    DismissNotifications();
    ShowList();
}

void CAlarmApp::DismissNotifications()
{
    if (!services.HandleAppNotifications(kAlarmProgramPath))
        ShowAlarmMessage(kHandleNotificationsFailedText);
}
