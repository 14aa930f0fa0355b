/*
 * Hands control to the framework; the global application object is constructed beforehand.
 */
#include "setup_app.h"

namespace {
SetupApp application;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return FrameworkWinMain(instance);
}
