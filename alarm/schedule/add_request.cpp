#include "add_request.h"
#include "local_times.h"
#include "registration.h"
#include "registry_profile.h"
#include "requests.h"
#include "user_messages.h"

#include <algorithm>

bool AddRequest(CApplication &app, AlarmServices &services, std::wstring_view line)
{
    AlarmScheduler scheduler(app, services);
    AlarmRequest request;
    ScheduleState state;
    {
        // The add in one piece: requests arriving together never meet in one section, a list
        // taking the added sections over never misses one, and each request decides on the
        // registration with the ones before it stored.
        ProfileLock lock;
        time_t now = CurrentTime();
        request = ParseRequest(line, now);
        // A minute whose alarms have gone off is past, even within its first second.
        if (request.result == RequestResult::Accepted &&
            request.time->alarmTime <= scheduler.StoredLastFiring(MinuteOf(now)))
            request.result = RequestResult::PastTime;
        // A refused request leaves the profile as it found it.
        if (request.result == RequestResult::Accepted) {
            state = scheduler.ReadState(now);
            AlarmRecord record = MakeRecord(kRequestHandle, *request.time, request);
            std::wstring section = FirstFreeAddedSection(app);
            WriteTimeEntries(app, section.c_str(), record);
            WriteAddedActions(app, section.c_str(), record);
            time_t alarmTime = request.time->alarmTime;
            scheduler.Want(state, state.wanted ? std::min(*state.wanted, alarmTime) : alarmTime);
        }
    }
    switch (request.result) {
    case RequestResult::Accepted:
        AlarmScheduler::ShowFailure(scheduler.Carry(state), kRegisterNewFailedText);
        return true;
    case RequestResult::ParameterError:
        ShowAlarmMessage(kParameterErrorText);
        return false;
    case RequestResult::PastTime:
        ShowAlarmMessage(kPastTimeText);
        return false;
    case RequestResult::Ignored:
        return false;
    }
    return false;
}
