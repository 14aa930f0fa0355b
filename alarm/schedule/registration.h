#pragma once
#include "framework_app.h"
#include "record.h"
#include "system_services.h"

#include <ctime>
#include <optional>
#include <vector>

// Keeps the program's one registration with the system: start \Windows\Alarm.exe at the next
// time an alarm goes off. Decisions are taken in minutes: every alarm after the minute of the
// last firing is still to go off, also one whose minute has come and that no firing has acted
// on yet, so its registration stands until a firing has. Each decision is taken and recorded
// ("NextStart") under the profile lock, from the alarms stored at that moment; the system is
// asked without the lock, so a service that does not answer holds up only the run that asks,
// and a run whose answer came after a later decision brings the registration to that one.

// The decision's ground, read under the profile lock.
struct ScheduleState {
    time_t firedThrough = -1;         // every alarm up to this minute has gone off
    std::optional<time_t> wanted;     // the start the stored alarms want
    std::optional<time_t> registered; // the start the system has taken ("RepeatRequest")
    bool registrationKnown = false;   // false after a refusal: the system may hold anything
};

// The stored alarms that can go off: every record of the list sections, then the one-shot
// records of the added sections, each group in section order. Records that do not read are
// left out.
std::vector<AlarmRecord> StoredAlarms(CApplication &app);

class AlarmScheduler {
public:
    enum class Outcome { Kept, Registered, Cancelled, RegisterFailed, CancelFailed };

    AlarmScheduler(CApplication &app, AlarmServices &services) : app(app), services(services) {}

    // The minute of the last firing, or where none is stored, the minute before the registered
    // start that has come, else before now. A clock set back before it brings it back to the
    // minute before now. Only reads.
    time_t StoredLastFiring(time_t nowMinute);
    // Under the profile lock: the same, stored.
    time_t LastFiring(time_t nowMinute);
    // Under the profile lock: the state as stored, the start wanted worked out from the stored
    // alarms where it is not known. When nothing stored is due by now (with seconds), the last
    // firing moves up to the last minute begun before now, so an alarm made after this never
    // counts as missed before it was made, nor as due in a minute it was made after the start
    // of.
    ScheduleState ReadState(time_t now);
    // Under the profile lock: a firing at the minute has acted on every alarm up to it.
    ScheduleState RecordFiring(const std::vector<AlarmRecord> &alarms, time_t minute);
    // Under the profile lock: records the start now wanted.
    void Want(ScheduleState &state, std::optional<time_t> start);

    // Without the profile lock: asks the system for the start wanted unless it has taken that
    // already, or cancels the registration when no start is wanted. "RepeatRequest" is written
    // only once the system has taken a start, and cleared when it refused one.
    Outcome Carry(ScheduleState state);
    // The failure message of an outcome, if any: registerFailureText for a refused start.
    static void ShowFailure(Outcome outcome, const wchar_t *registerFailureText);

private:
    // The last firing from the one stored, if any; SettleLastFiring also stores it.
    time_t LastFiringFrom(std::optional<time_t> stored, time_t nowMinute);
    time_t SettleLastFiring(std::optional<time_t> stored, time_t nowMinute);

    CApplication &app;
    AlarmServices &services;
};
