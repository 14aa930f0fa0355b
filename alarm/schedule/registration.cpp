#include "registration.h"
#include "local_times.h"
#include "occurrences.h"
#include "registry_profile.h"
#include "user_messages.h"

#include <algorithm>

namespace {

constexpr time_t kMinute = 60;
// Another decision may come between a run's question to the system and its answer; the run
// then asks again for what is wanted now, a few times at most.
constexpr int kMaxRounds = 4;

} // namespace

std::vector<AlarmRecord> StoredAlarms(CApplication &app)
{
    std::vector<AlarmRecord> alarms;
    for (AlarmRecord &record : ReadListSections(app, kNotSetText)) {
        if (record.Readable())
            alarms.push_back(std::move(record));
    }
    for (AlarmRecord &record : ReadAddedSections(app, kNotSetText)) {
        if (record.Readable() && IsOneShot(record.timeType))
            alarms.push_back(std::move(record));
    }
    return alarms;
}

time_t AlarmScheduler::LastFiringFrom(std::optional<time_t> stored, time_t nowMinute)
{
    if (stored && *stored <= nowMinute)
        return *stored;
    std::optional<time_t> registered = stored ? std::nullopt : ReadRepeatRequest(app);
    return (registered && *registered <= nowMinute ? *registered : nowMinute) - kMinute;
}

time_t AlarmScheduler::SettleLastFiring(std::optional<time_t> stored, time_t nowMinute)
{
    time_t fired = LastFiringFrom(stored, nowMinute);
    if (stored != fired)
        WriteLastFiring(app, fired);
    return fired;
}

time_t AlarmScheduler::StoredLastFiring(time_t nowMinute)
{
    return LastFiringFrom(ReadLastFiring(app), nowMinute);
}

time_t AlarmScheduler::LastFiring(time_t nowMinute)
{
    return SettleLastFiring(ReadLastFiring(app), nowMinute);
}

ScheduleState AlarmScheduler::ReadState(time_t now)
{
    time_t nowMinute = MinuteOf(now);
    ScheduleState state;
    std::optional<time_t> stored = ReadLastFiring(app);
    state.firedThrough = SettleLastFiring(stored, nowMinute);
    state.registrationKnown = ReadRegistration(app, &state.registered);
    // A start decided against another last firing (none, or one the clock was set back
    // before) is not the start wanted now.
    if (!ReadNextStart(app, &state.wanted) || stored != state.firedThrough)
        Want(state, NextStart(StoredAlarms(app), state.firedThrough));
    // Past its first second the current minute has begun before now.
    time_t begunBefore = MinuteOf(now - 1);
    if ((!state.wanted || *state.wanted > nowMinute) && state.firedThrough < begunBefore) {
        state.firedThrough = begunBefore;
        WriteLastFiring(app, state.firedThrough);
    }
    return state;
}

ScheduleState AlarmScheduler::RecordFiring(const std::vector<AlarmRecord> &alarms, time_t minute)
{
    ScheduleState state;
    state.firedThrough = minute;
    WriteLastFiring(app, minute);
    // The start that brought this firing is used up, and so is any earlier one.
    state.registrationKnown = ReadRegistration(app, &state.registered);
    if (!state.registrationKnown || (state.registered && *state.registered <= minute)) {
        WriteRepeatRequest(app, std::nullopt);
        state.registered.reset();
        state.registrationKnown = true;
    }
    Want(state, NextStart(alarms, minute));
    return state;
}

void AlarmScheduler::Want(ScheduleState &state, std::optional<time_t> start)
{
    state.wanted = start;
    WriteNextStart(app, start);
}

AlarmScheduler::Outcome AlarmScheduler::Carry(ScheduleState state)
{
    Outcome outcome = Outcome::Kept;
    for (int round = 0; round < kMaxRounds; ++round) {
        // A start whose minute has passed and is still wanted was not acted on: asked again,
        // it is carried out at once.
        if (state.registrationKnown && state.wanted == state.registered &&
            (!state.wanted || *state.wanted >= CurrentMinute()))
            return Outcome::Kept;
        SYSTEMTIME start;
        bool taken;
        if (state.wanted) {
            taken = LocalMinuteFields(*state.wanted, &start) &&
                    services.RunAppAtTime(kAlarmProgramPath, &start);
            outcome = taken ? Outcome::Registered : Outcome::RegisterFailed;
        } else {
            taken = services.RunAppAtTime(kAlarmProgramPath, nullptr);
            outcome = taken ? Outcome::Cancelled : Outcome::CancelFailed;
        }
        ProfileLock lock;
        std::optional<time_t> wantedNow;
        if (ReadNextStart(app, &wantedNow) && wantedNow != state.wanted) {
            state.wanted = wantedNow;
            state.registrationKnown = ReadRegistration(app, &state.registered);
            continue;
        }
        if (taken)
            WriteRepeatRequest(app, state.wanted);
        else
            ClearRepeatRequest(app);
        return outcome;
    }
    return outcome;
}

void AlarmScheduler::ShowFailure(Outcome outcome, const wchar_t *registerFailureText)
{
    if (outcome == Outcome::RegisterFailed)
        ShowAlarmMessage(registerFailureText);
    else if (outcome == Outcome::CancelFailed)
        ShowAlarmMessage(kRegisterNewFailedText);
}
