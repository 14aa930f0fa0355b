#pragma once
#include <windows.h>
#include "tool_commands.h"

// The diary's tools beyond the week view, one entry each, reached from the week through the
// table of DiaryToolTable.
void ExportWeekCommand();        // 40005
void OpenLinkCommand();          // 40046
void BulkEntryCommand();         // 40007
void SearchCommand();            // 40050
void CalendarCommand();          // 40008
void MonthViewCommand();         // 40056
void ToHalfWidthCommand();       // 40017
void TimedAlarmCommand();        // 40029
void IntervalAlarmCommand();     // 40041
void StartAlarmCommand();        // 40049
void FontCommand();              // 40036
void LockSettingsCommand();      // 40038
void CarryOverSettingsCommand(); // 40042
void AboutCommand();             // 40040
void AlarmRequestCommand();      // 40039, a double tap in a text field

// Asks for the key of a locked diary before the first week; closes the main window when the
// right key is not given. True when the first week may be shown now.
bool CheckLockAtStart(HWND mainWindow);

// Every tool's command and the lock check, for InstallDiaryTools.
const DiaryTools &DiaryToolTable();
