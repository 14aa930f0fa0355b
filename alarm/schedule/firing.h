#pragma once
#include "framework_app.h"
#include "record.h"
#include "system_services.h"

#include <ctime>
#include <string>
#include <vector>

// A firing goes off for every alarm whose time has come since the last firing, each once: on
// time, or late with the time it was due. One-shot alarms more than kLateLimit late are not
// rung; they are told together in one notification as missed. A repeating alarm goes off once
// for its latest time and then waits for its next.

inline constexpr time_t kLateLimit = 24 * 60 * 60;

struct DueAlarm {
    AlarmRecord record;
    time_t due;
};

struct FiringPlan {
    std::vector<DueAlarm> due;    // one-shot, then daily, then weekly, each in stored order
    std::vector<DueAlarm> missed; // one-shots older than the limit
};

// What a firing at the minute does, with every alarm up to firedThrough gone off already.
FiringPlan PlanFiring(const std::vector<AlarmRecord> &alarms, time_t firedThrough, time_t minute);

// The notification dialog's text of an alarm: its message, and for a late one the time it was
// due.
std::wstring NotificationText(const AlarmRecord &record, time_t due, time_t minute);
// What the system is asked to do for an alarm: sound, light and dialog as the record's flags say;
// a late alarm that does any of these also shows its dialog. The texts point into text and static
// texts; it lives no longer than they do.
CE_USER_NOTIFICATION BuildNotification(const AlarmRecord &record, bool late,
                                       const std::wstring &text);
// The one notification of the missed alarms.
std::wstring MissedText(const std::vector<DueAlarm> &missed);

// Notification and program start of one alarm due at `due`, fired at the minute.
void FireRecord(AlarmServices &services, const AlarmRecord &record, time_t due, time_t minute);

// The whole firing run: goes off for what is due, then registers the next start.
void FireDueAlarms(CApplication &app, AlarmServices &services);
