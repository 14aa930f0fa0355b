/*
 * Cuts the running executable's full path at its last backslash, leaving the folder without a
 * trailing separator.
 */
#include "test_program_folder.h"

#include <windows.h>

std::wstring TestProgramFolder()
{
    wchar_t module[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, module, ARRAYSIZE(module));
    // A length equal to the buffer size means the path was cut short.
    if (length == 0 || length >= ARRAYSIZE(module))
        return {};
    std::wstring path(module, length);
    return path.substr(0, path.rfind(L'\\'));
}
