#pragma once
#include "service_link.h"

#include <windows.h>

// A notification service that runs and never answers, for as long as the object lives: it
// holds the names the real one holds, so clients find it and no real one can start, but it
// never looks at the store.
class ServiceThatDoesNotAnswer {
public:
    ServiceThatDoesNotAnswer()
        : running(CreateMutexW(nullptr, TRUE, kNotifyServiceRunningName)),
          wake(CreateEventW(nullptr, FALSE, FALSE, kNotifyServiceWakeName)),
          stop(CreateEventW(nullptr, FALSE, FALSE, kNotifyServiceStopName))
    {
    }
    ~ServiceThatDoesNotAnswer()
    {
        ReleaseMutex(running);
        for (HANDLE handle : {running, wake, stop}) {
            if (handle)
                CloseHandle(handle);
        }
    }
    ServiceThatDoesNotAnswer(const ServiceThatDoesNotAnswer &) = delete;
    ServiceThatDoesNotAnswer &operator=(const ServiceThatDoesNotAnswer &) = delete;

private:
    HANDLE running, wake, stop;
};
