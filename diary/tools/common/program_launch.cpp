/*
 * Builds a quoted command line in a scratch buffer and starts the program with it.
 */
#include "program_launch.h"
#include "file_buffer.h"

#include <cwchar>

bool StartProgram(const wchar_t *path, const wchar_t *arguments)
{
    bool withArguments = arguments && *arguments;
    // For \a.exe and the argument x this gives 6 + 3 + 2 = 11, enough for the 10 characters
    // written.
    size_t length = wcslen(path) + 3 + (withArguments ? wcslen(arguments) + 1 : 0);
    ScratchBuffer commandLine;
    if (commandLine.Reserve((length + 1) * sizeof(wchar_t)) != kStatusOk)
        return false;
    if (withArguments)
        swprintf(commandLine.Chars(), length + 1, L"\"%ls\" %ls", path, arguments);
    else
        swprintf(commandLine.Chars(), length + 1, L"\"%ls\"", path);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path, commandLine.Chars(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return false;
    // Closing the handles doesn't end the program; it only gives up this process's hold on it.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}
