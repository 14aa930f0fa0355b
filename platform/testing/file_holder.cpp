// Test helper: holds a file open without sharing until it is killed.
//   file_holder <path> <name of the event to set once the file is held>
#include <windows.h>
#include <shellapi.h>

int wmain()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 3)
        return 2;
    HANDLE file = CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, arguments[2]);
    if (ready)
        SetEvent(ready);
    Sleep(INFINITE);
    return 0;
}
