#pragma once
#include <windows.h>

// Starts the program at the full path without waiting for it. Its command line is the quoted
// path, a blank and the arguments (the path alone when there are none), so the program reads
// exactly the arguments. False when it cannot be started.
bool StartProgram(const wchar_t *path, const wchar_t *arguments);
