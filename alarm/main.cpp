/*
 * Defines the one application object and hands control to the framework.
 */
#include "app.h"

namespace {

CAlarmApp alarmApp;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return FrameworkWinMain(instance);
}
