#pragma once
#include "alarm_candidates.h"
#include "alarm_services.h"
#include "framework_app.h"

#include <optional>

// Keeps the program's one registration with the system: start \Windows\Alarm.exe at the next
// alarm time. Every decision is taken under the profile lock from every alarm stored at that
// moment, list and added sections alike, whichever process made the change; "RepeatRequest"
// mirrors the start registered last and is written only with a registration, cleared with a
// cancellation.
class AlarmScheduler {
public:
    AlarmScheduler(CApplication &app, AlarmServices &services) : app(app), services(services) {}

    // The alarms of the list sections, then the one-shot alarms of the added sections, with
    // one-shot alarms earlier than the reference left out.
    void LoadCandidates(CandidateLists &candidates, time_t reference);
    // Registers the earliest next time of the stored alarms after the reference; with none,
    // cancels the registration when cancelWhenEmpty. Shows failureText when the system refused
    // a registration.
    void Reschedule(time_t reference, bool cancelWhenEmpty, const wchar_t *failureText);
    // A request's alarm, not yet complete in its section: registered when it comes before every
    // stored alarm. False when the system refused the registration; the caller shows that once
    // it holds no lock, so that no message keeps other runs waiting.
    bool ScheduleAdded(time_t alarmTime);
    // An alarm made in the list and already written back: registered when it comes first, the
    // same minute counting as still to come.
    void ScheduleNew(const AlarmRecord &record);

private:
    enum class Outcome { Kept, Registered, Cancelled, RegisterFailed, CancelFailed };

    // The decision itself: the earliest of the stored alarms after the reference and of the
    // extra time, registered unless it is the start registered already.
    Outcome Decide(time_t reference, std::optional<time_t> extra, bool cancelWhenEmpty);
    void ShowFailure(Outcome outcome, const wchar_t *registerFailureText);

    CApplication &app;
    AlarmServices &services;
};
