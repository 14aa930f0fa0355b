/*
 * Runs commands and hooks through one installed table; before InstallDiaryTools, no command is
 * found, ending a tool does nothing and the first week may show.
 */
#include "tool_commands.h"

namespace {

DiaryTools installed{};

} // namespace

void InstallDiaryTools(const DiaryTools &tools)
{
    // Copies the pointer to the commands, not the array, which must therefore stay alive.
    installed = tools;
}

bool RunToolCommand(int command)
{
    for (size_t i = 0; i < installed.commandCount; ++i) {
        if (installed.commands[i].command == command) {
            installed.commands[i].run();
            return true;
        }
    }
    return false;
}

void EndOpenTool()
{
    if (installed.endOpenTool)
        installed.endOpenTool();
}

bool MayShowFirstWeek(HWND mainWindow)
{
    return !installed.checkLockAtStart || installed.checkLockAtStart(mainWindow);
}
