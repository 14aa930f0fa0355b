#include "firing.h"
#include "local_times.h"
#include "occurrences.h"
#include "record_texts.h"
#include "registration.h"
#include "registry_profile.h"
#include "user_messages.h"

#include <algorithm>

namespace {

constexpr wchar_t kNotificationTitle[] = L"時間ですよ。";
constexpr wchar_t kMissedTitle[] = L"鳴らせなかったアラーム";
constexpr wchar_t kMissedHeading[] =
    L"次のアラームは時刻から24時間以上たっていたため鳴らしませんでした。";
constexpr wchar_t kLateLine[] = L"%lsのアラームを遅れてお知らせしています。";
constexpr wchar_t kMoreMissed[] = L"ほか%zu件";
constexpr wchar_t kAlarmSound[] = L"\\windows\\Alarm1.wav";
// The missed alarms named one by one in their notification; the rest are counted.
constexpr size_t kMissedShown = 10;

bool SetNotification(AlarmServices &services, time_t due, const CE_USER_NOTIFICATION &request)
{
    SYSTEMTIME time;
    return LocalMinuteFields(due, &time) &&
           services.SetUserNotification(kAlarmProgramPath, time, request) != nullptr;
}

} // namespace

FiringPlan PlanFiring(const std::vector<AlarmRecord> &alarms, time_t firedThrough, time_t minute)
{
    FiringPlan plan;
    for (const AlarmRecord &record : alarms) {
        std::optional<time_t> due = LatestOccurrence(record, minute);
        if (!due || *due <= firedThrough)
            continue;
        bool missed = IsOneShot(record.timeType) && *due < minute - kLateLimit;
        (missed ? plan.missed : plan.due).push_back({record, *due});
    }
    // One-shot alarms first, then the daily ones, then the weekly ones.
    auto kind = [](const DueAlarm &alarm) {
        return IsOneShot(alarm.record.timeType) ? 0 : alarm.record.timeType == TT_DAILY ? 1 : 2;
    };
    std::stable_sort(plan.due.begin(), plan.due.end(),
                     [&](const DueAlarm &a, const DueAlarm &b) { return kind(a) < kind(b); });
    return plan;
}

std::wstring NotificationText(const AlarmRecord &record, time_t due, time_t minute)
{
    std::wstring text = record.dialog == 1 ? record.message : std::wstring();
    if (due < minute) {
        wchar_t line[128];
        swprintf(line, std::size(line), kLateLine, DateTimeText(due).c_str());
        text += (text.empty() ? L"" : L"\n") + std::wstring(line);
    }
    return text;
}

CE_USER_NOTIFICATION BuildNotification(const AlarmRecord &record, bool late,
                                       const std::wstring &text)
{
    CE_USER_NOTIFICATION request{};
    if (record.sound == 1) {
        request.ActionFlags |= PUN_SOUND | PUN_REPEAT;
        request.pwszSound = kAlarmSound;
    }
    if (record.light == 1)
        request.ActionFlags |= PUN_LED;
    if (record.dialog == 1 || (late && request.ActionFlags != 0)) {
        request.ActionFlags |= PUN_DIALOG;
        request.pwszDialogTitle = kNotificationTitle;
        request.pwszDialogText = text.c_str();
    }
    return request;
}

std::wstring MissedText(const std::vector<DueAlarm> &missed)
{
    std::wstring text = kMissedHeading;
    for (size_t i = 0; i < missed.size() && i < kMissedShown; ++i) {
        const AlarmRecord &record = missed[i].record;
        text += L"\n" + DateTimeText(missed[i].due);
        if (record.dialog == 1)
            text += L" " + record.message;
    }
    if (missed.size() > kMissedShown) {
        wchar_t more[32];
        swprintf(more, std::size(more), kMoreMissed, missed.size() - kMissedShown);
        text += L"\n" + std::wstring(more);
    }
    return text;
}

void FireRecord(AlarmServices &services, const AlarmRecord &record, time_t due, time_t minute)
{
    std::wstring text = NotificationText(record, due, minute);
    CE_USER_NOTIFICATION request = BuildNotification(record, due < minute, text);
    if (request.ActionFlags != 0 && !SetNotification(services, due, request))
        ShowAlarmMessage(kNotificationFailedText);
    if (record.execute == 1) {
        ProgramCommand command = SplitProgramText(record.program);
        if (!services.StartProgram(command.path, command.arguments))
            ShowAlarmMessage(kStartProgramFailedText);
    }
}

void FireDueAlarms(CApplication &app, AlarmServices &services)
{
    AlarmScheduler scheduler(app, services);
    FiringPlan plan;
    ScheduleState state;
    time_t minute;
    {
        // Taken and recorded in one piece, so that no two firings go off for the same alarm;
        // the system and the messages are waited for without the lock.
        ProfileLock lock;
        minute = CurrentMinute();
        std::vector<AlarmRecord> alarms = StoredAlarms(app);
        plan = PlanFiring(alarms, scheduler.LastFiring(minute), minute);
        state = scheduler.RecordFiring(alarms, minute);
    }
    for (const DueAlarm &alarm : plan.due)
        FireRecord(services, alarm.record, alarm.due, minute);
    if (!plan.missed.empty()) {
        std::wstring text = MissedText(plan.missed);
        CE_USER_NOTIFICATION request{};
        request.ActionFlags = PUN_DIALOG;
        request.pwszDialogTitle = kMissedTitle;
        request.pwszDialogText = text.c_str();
        if (!SetNotification(services, minute, request))
            ShowAlarmMessage(kNotificationFailedText);
    }
    AlarmScheduler::ShowFailure(scheduler.Carry(state), kRescheduleFailedText);
}
