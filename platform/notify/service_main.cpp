/*
 * Passes the process's command line to RunNotifyService and returns its exit code.
 */
#include "notify_service.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    return RunNotifyService(instance, commandLine);
}
