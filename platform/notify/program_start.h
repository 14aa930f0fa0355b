#pragma once
#include <string>

// Starts a program the way the device starts programs: the quoted path, a space, then the
// arguments, which are what the program reads as its command line. The program is not waited
// for; false when it could not be started (for example when it is not there).
bool StartProgramWith(const std::wstring &path, const std::wstring &arguments);
