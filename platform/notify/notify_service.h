#pragma once
#include <windows.h>

// The notification service's run: "/stop" stops the running service; anything else runs the
// service until it is stopped (a second service beside a running one ends at once).
// Returns the process exit code.
int RunNotifyService(HINSTANCE instance, const wchar_t *commandLine);
