#pragma once
#include <string>
#include <string_view>

// The program's one argument: its command line without surrounding blanks and, when the whole
// of it is quoted, without the quotes.
std::wstring CommandArgument(std::wstring_view commandLine);
