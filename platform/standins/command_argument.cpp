/*
 * Narrows a view of the command line from both ends and copies what remains; blank input gives an
 * empty string.
 */
#include "command_argument.h"

#include <cwctype>

std::wstring CommandArgument(std::wstring_view commandLine)
{
    size_t start = 0;
    size_t end = commandLine.size();
    while (start < end && std::iswspace(commandLine[start]))
        ++start;
    while (end > start && std::iswspace(commandLine[end - 1]))
        --end;
    // A lone quote is kept.
    if (end - start >= 2 && commandLine[start] == L'"' && commandLine[end - 1] == L'"') {
        ++start;
        --end;
    }
    return std::wstring(commandLine.substr(start, end - start));
}
