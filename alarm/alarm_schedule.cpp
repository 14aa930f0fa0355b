#include "alarm_schedule.h"
#include "alarm_messages.h"
#include "alarm_profile.h"
#include "alarm_time.h"

void AlarmScheduler::LoadCandidates(time_t reference)
{
    ProfileLock lock;
    for (const AlarmRecord &record : ReadListSections(app, kNotSetText))
        candidates.FillCandidates(record, reference);
    for (const AlarmRecord &record : ReadAddedSections(app, kNotSetText)) {
        if (IsOneShot(record.timeType))
            candidates.FillCandidates(record, reference);
    }
}

void AlarmScheduler::Reschedule(time_t reference, bool cancelWhenEmpty, const wchar_t *failureText)
{
    std::optional<time_t> next = EarliestStart(candidates, reference);
    if (next) {
        RegisterStart(*next, failureText);
        return;
    }
    if (cancelWhenEmpty && !services.RunAppAtTime(kAlarmProgramPath, nullptr))
        ShowAlarmMessage(kRegisterNewFailedText);
}

void AlarmScheduler::RegisterStart(time_t time, const wchar_t *failureText)
{
    if (!Register(time))
        ShowAlarmMessage(failureText);
}

bool AlarmScheduler::Register(time_t time)
{
    SYSTEMTIME start;
    if (!LocalMinuteFields(time, &start))
        return false;
    // The mirror follows the registration it belongs to, whichever process registers last.
    ProfileLock lock;
    BOOL registered = services.RunAppAtTime(kAlarmProgramPath, &start);
    WriteRepeatRequest(app, time);
    return registered != FALSE;
}

bool AlarmScheduler::RegisteredStartComesFirst(time_t time, time_t now)
{
    time_t registered = ReadRepeatRequest(app);
    return registered != -1 && registered >= now && time >= registered;
}

bool AlarmScheduler::ScheduleAdded(time_t alarmTime)
{
    if (!candidates.Empty() && RegisteredStartComesFirst(alarmTime, CurrentTime()))
        return true;
    return Register(alarmTime);
}

void AlarmScheduler::ScheduleNew(const AlarmRecord &record)
{
    time_t now = CurrentTime();
    bool wasEmpty = candidates.Empty();
    std::optional<time_t> next = FirstTimeOfNew(record, now);
    candidates.PutCandidate(record);
    if (!next)
        return;
    if (!wasEmpty && RegisteredStartComesFirst(*next, now))
        return;
    RegisterStart(*next, kRegisterNewFailedText);
}
