#include "alarm_app.h"
#include "alarm_add.h"
#include "alarm_firing.h"
#include "alarm_list_dlg.h"
#include "alarm_messages.h"
#include "alarm_profile.h"
#include "alarm_time.h"

#include <string>

namespace {

constexpr wchar_t kAppName[] = L"Alarm";

} // namespace

CAlarmApp::CAlarmApp(AlarmServices &services) : CApplication(kAppName), services(services) {}

BOOL CAlarmApp::InitInstance()
{
    SetRegistryKey(kRegistryKey);
    std::wstring_view line = m_lpCmdLine ? m_lpCmdLine : L"";
    if (line.empty()) {
        ShowList();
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
    CandidateLists candidates;
    AlarmScheduler scheduler(*this, services, candidates);
    scheduler.LoadCandidates(CurrentMinute());
    FireDueAlarms(scheduler, services, candidates);
}

void CAlarmApp::HandleNotificationAnswer()
{
    // Another instance already shows the list or one of its messages.
    if (FindWindowW(nullptr, kAppName))
        return;
    if (!services.HandleAppNotifications(kAlarmProgramPath))
        ShowAlarmMessage(kHandleNotificationsFailedText);
    ShowList();
}
