#include "tools.h"

// Tools still to come: each entry is replaced by its own file as the tool arrives.
void ExportWeekCommand() {}
void OpenLinkCommand() {}
void BulkEntryCommand() {}
void CalendarCommand() {}
void MonthViewCommand() {}
void ToHalfWidthCommand() {}
void TimedAlarmCommand() {}
void IntervalAlarmCommand() {}
void StartAlarmCommand() {}
void FontCommand() {}
void LockSettingsCommand() {}
void AboutCommand() {}
void AlarmRequestCommand() {}
void CheckLockAtStart(HWND) {}
