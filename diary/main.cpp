/*
 * Installs the tool table before RunDiary starts, whose result becomes the exit code.
 */
#include "diary_app.h"
#include "tools.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    InstallDiaryTools(DiaryToolTable());
    return RunDiary(instance);
}
