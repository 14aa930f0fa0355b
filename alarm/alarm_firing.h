#pragma once
#include "alarm_schedule.h"

// What the system is asked to do for an alarm: sound, light and dialog as the record's flags say.
// The texts point into the record and static texts; it lives no longer than the record.
CE_USER_NOTIFICATION BuildNotification(const AlarmRecord &record);

// Notification and program start of one alarm due at the minute.
void FireRecord(AlarmServices &services, const AlarmRecord &record, time_t minute);

// Fires every candidate due in the current minute, then registers the next start.
void FireDueAlarms(AlarmScheduler &scheduler, AlarmServices &services,
                   const CandidateLists &candidates);
