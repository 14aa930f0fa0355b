#pragma once
#include <string_view>

// Whether a folder text is a folder of the device's own file system, as the remote file API
// takes it: it begins with one backslash and names no drive (C:) and no network share.
inline bool IsDeviceFolderPath(std::wstring_view folder)
{
    return !folder.empty() && folder[0] == L'\\' && folder.substr(0, 2) != L"\\\\" &&
           folder.find(L':') == std::wstring_view::npos;
}
