#pragma once
#include "record.h"

#include <ctime>
#include <optional>
#include <vector>

// When alarms go off. A one-shot alarm has one time; a daily or weekly one a time on every day
// or every week. Records that do not read, and types without a time, have none.

// The first time of the alarm strictly later than the moment.
std::optional<time_t> NextOccurrence(const AlarmRecord &record, time_t after);
// The last time of the alarm not later than the moment.
std::optional<time_t> LatestOccurrence(const AlarmRecord &record, time_t upTo);
// The earliest next time of all the alarms strictly later than the moment.
std::optional<time_t> NextStart(const std::vector<AlarmRecord> &alarms, time_t after);
