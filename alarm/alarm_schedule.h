#pragma once
#include "alarm_candidates.h"
#include "alarm_services.h"
#include "framework_app.h"

// Keeps the program's one registration with the system: start \Windows\Alarm.exe at the next
// alarm time. "RepeatRequest" mirrors the time last registered.
class AlarmScheduler {
public:
    AlarmScheduler(CApplication &app, AlarmServices &services, CandidateLists &candidates)
        : app(app), services(services), candidates(candidates)
    {
    }

    // The alarms of the list sections, then the one-shot alarms of the added sections, with
    // one-shot alarms earlier than the reference left out.
    void LoadCandidates(time_t reference);
    // Registers the earliest next time of all candidates; with none, cancels the registration
    // when cancelWhenEmpty.
    void Reschedule(time_t reference, bool cancelWhenEmpty, const wchar_t *failureText);
    // Registers the time and mirrors it in "RepeatRequest"; shows failureText when the system
    // refused it.
    void RegisterStart(time_t time, const wchar_t *failureText);
    // A request's alarm, not among the candidates: registered unless the registered start
    // still lies ahead and comes first. False when the system refused the registration; the
    // caller shows that once it holds no lock, so that no message keeps other runs waiting.
    bool ScheduleAdded(time_t alarmTime);
    // An alarm made in the list: joins the candidates and is registered when it comes first.
    void ScheduleNew(const AlarmRecord &record);

private:
    // RegisterStart without the message: false when the system refused.
    bool Register(time_t time);
    // Whether the start registered last still lies ahead of now and not after the time.
    bool RegisteredStartComesFirst(time_t time, time_t now);

    CApplication &app;
    AlarmServices &services;
    CandidateLists &candidates;
};
