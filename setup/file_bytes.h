#pragma once
#include <windows.h>
#include <string>
#include <string_view>

// Whole-file byte access for setup. Files are opened without sharing, as the diary opens them.
enum class FileResult {
    Done,
    NotOpened,  // missing, or held by another program
    Failed,     // opened, but reading or writing failed
};

// Reads the file whole, whatever its size.
FileResult ReadWholeFile(const std::wstring &path, std::string *bytes);

// Reads at most limit bytes from the start of the file.
FileResult ReadFileHead(const std::wstring &path, size_t limit, std::string *bytes);

// Writes the bytes over the start of an existing file without shortening it.
FileResult OverwriteFileStart(const std::wstring &path, std::string_view bytes);
