/*
 * Works out the earliest coming alarm from the stored sections and keeps the system's one
 * registered start in step with it. The public calls differ in their reference time, an optional
 * extra time and whether an empty result cancels; all of them go through one decision. Its outcome
 * is returned first and shown afterwards, when the lock is already released.
 */
#include "alarm_schedule.h"
#include "alarm_messages.h"
#include "alarm_profile.h"
#include "alarm_time.h"

void AlarmScheduler::LoadCandidates(CandidateLists &candidates, time_t reference)
{
    ProfileLock lock;
    for (const AlarmRecord &record : ReadListSections(app, kNotSetText))
        candidates.FillCandidates(record, reference);
    for (const AlarmRecord &record : ReadAddedSections(app, kNotSetText)) {
        if (IsOneShot(record.timeType))
            candidates.FillCandidates(record, reference);
    }
}

AlarmScheduler::Outcome AlarmScheduler::Decide(time_t reference, std::optional<time_t> extra,
                                               bool cancelWhenEmpty)
{
    // Covers everything from reading the alarms to recording the start, so no other process can
    // change either in between. LoadCandidates takes the lock again on the same thread.
    ProfileLock lock;
    CandidateLists candidates;
    LoadCandidates(candidates, reference);
    std::optional<time_t> next = EarliestStart(candidates, reference);
    // With 8:00 stored and 7:30 as the extra time, 7:30 is taken; with nothing stored, the extra
    // time stands alone.
    if (extra && (!next || *extra < *next))
        next = extra;
    if (!next) {
        if (!cancelWhenEmpty)
            return Outcome::Kept;
        BOOL cancelled = services.RunAppAtTime(kAlarmProgramPath, nullptr);
        // Whatever the system said, no start may be trusted to stand any more.
        ClearRepeatRequest(app);
        return cancelled ? Outcome::Cancelled : Outcome::CancelFailed;
    }
    // An unchanged start needs no call to the system.
    if (ReadRepeatRequest(app) == *next)
        return Outcome::Kept;
    SYSTEMTIME start;
    BOOL registered =
        LocalMinuteFields(*next, &start) && services.RunAppAtTime(kAlarmProgramPath, &start);
    // A refused registration is still kept by the system and acted on once it can.
    WriteRepeatRequest(app, *next);
    return registered ? Outcome::Registered : Outcome::RegisterFailed;
}

void AlarmScheduler::ShowFailure(Outcome outcome, const wchar_t *registerFailureText)
{
    if (outcome == Outcome::RegisterFailed)
        ShowAlarmMessage(registerFailureText);
    else if (outcome == Outcome::CancelFailed)
        ShowAlarmMessage(kRegisterNewFailedText);
}

void AlarmScheduler::Reschedule(time_t reference, bool cancelWhenEmpty, const wchar_t *failureText)
{
    ShowFailure(Decide(reference, std::nullopt, cancelWhenEmpty), failureText);
}

bool AlarmScheduler::ScheduleAdded(time_t alarmTime)
{
    // A start is always found here, the added alarm at the latest, so a cancellation cannot come
    // up.
    return Decide(CurrentTime(), alarmTime, false) != Outcome::RegisterFailed;
}

void AlarmScheduler::ScheduleNew(const AlarmRecord &record)
{
    time_t now = CurrentTime();
    // A record changed into one without a time may have been the last alarm.
    ShowFailure(Decide(now, FirstTimeOfNew(record, now), true), kRegisterNewFailedText);
}
