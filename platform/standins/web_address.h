#pragma once
#include <string_view>

// Only web addresses are handed to the host's browser, never a file or a program.
bool IsWebAddress(std::wstring_view text);
