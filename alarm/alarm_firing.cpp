/*
 * Carries out the alarms of the current minute, each as a system notification, a program start or
 * both, then has the scheduler register the next start. All three kinds of candidate pass the same
 * test, their due time against that minute, and a match leads on to the record's actions. A
 * refused notification or start is shown as a message and does not hold back the alarms after it.
 */
#include "alarm_firing.h"
#include "alarm_messages.h"
#include "alarm_time.h"

namespace {

constexpr wchar_t kNotificationTitle[] = L"時間ですよ。";
constexpr wchar_t kAlarmSound[] = L"\\windows\\Alarm1.wav";

bool SetNotification(AlarmServices &services, time_t minute, const CE_USER_NOTIFICATION &request)
{
    SYSTEMTIME due;
    return LocalMinuteFields(minute, &due) &&
           services.SetUserNotification(kAlarmProgramPath, due, request) != nullptr;
}

void FireAt(AlarmServices &services, const AlarmRecord &record, time_t due, time_t minute)
{
    if (due == minute)
        FireRecord(services, record, minute);
}

} // namespace

CE_USER_NOTIFICATION BuildNotification(const AlarmRecord &record)
{
    CE_USER_NOTIFICATION request{};
    if (record.sound == 1) {
        request.ActionFlags |= PUN_SOUND | PUN_REPEAT;
        request.pwszSound = kAlarmSound;
    }
    if (record.light == 1)
        request.ActionFlags |= PUN_LED;
    if (record.dialog == 1) {
        request.ActionFlags |= PUN_DIALOG;
        request.pwszDialogTitle = kNotificationTitle;
        request.pwszDialogText = record.message.c_str();
    }
    return request;
}

void FireRecord(AlarmServices &services, const AlarmRecord &record, time_t minute)
{
    CE_USER_NOTIFICATION request = BuildNotification(record);
    // An alarm that only starts a program has no flags set and asks for no notification.
    if (request.ActionFlags != 0 && !SetNotification(services, minute, request))
        ShowAlarmMessage(kNotificationFailedText);
    if (record.execute == 1) {
        ProgramCommand command = SplitProgramText(record.program);
        if (!services.StartProgram(command.path, command.arguments))
            ShowAlarmMessage(kStartProgramFailedText);
    }
}

void FireDueAlarms(AlarmScheduler &scheduler, AlarmServices &services,
                   const CandidateLists &candidates)
{
    // Read once for the whole pass: a daily 7:30 alarm still matches when its turn comes after the
    // clock has moved on to 7:31.
    time_t minute = CurrentMinute();
    for (const AlarmRecord &record : candidates.m_oneShot)
        FireAt(services, record, RecordTime(record), minute);
    for (const AlarmRecord &record : candidates.m_daily)
        FireAt(services, record, TodayAt(minute, record.hour, record.minute), minute);
    for (const AlarmRecord &record : candidates.WeekdayList(minute))
        FireAt(services, record, TodayAt(minute, record.hour, record.minute), minute);
    scheduler.Reschedule(minute, false, kRescheduleFailedText);
}
