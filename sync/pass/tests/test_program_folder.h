#pragma once
#include <string>

// The folder of the running test program, where the build puts the programs and the clip.
std::wstring TestProgramFolder();
