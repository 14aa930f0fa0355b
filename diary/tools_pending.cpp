#include "tools.h"

// Tools still to come: each entry is replaced by its own file as the tool arrives.
void ExportWeekCommand() {}
void OpenLinkCommand() {}
void BulkEntryCommand() {}
void SearchCommand() {}
void CalendarCommand() {}
void MonthViewCommand() {}
void ToHalfWidthCommand() {}
void TimedAlarmCommand() {}
void IntervalAlarmCommand() {}
void StartAlarmCommand() {}
void AlarmRequestCommand() {}
