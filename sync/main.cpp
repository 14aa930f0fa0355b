/*
 * Constructs the application object before wWinMain hands control to the framework.
 */
#include "app.h"

namespace {

SyncApp application;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return FrameworkWinMain(instance);
}
