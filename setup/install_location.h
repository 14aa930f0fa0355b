#pragma once
#include <windows.h>
#include <optional>
#include <string>
#include <string_view>

// The install-location file: the install folder in ANSI bytes at its start, then a NUL or a
// line end; whatever follows is ignored by every reader.
inline constexpr wchar_t kInstallLocationPath[] = L"\\windows\\voruroru.txt";

// Only this many bytes of the file are significant; a folder text leaves room for its NUL.
inline constexpr size_t kLocationBytes = 260;
inline constexpr size_t kMaxFolderBytes = kLocationBytes - 1;

// The folder recorded at the start of the file's bytes: up to the first control byte (NUL,
// CR, LF ...), within the significant bytes.
std::string RecordedFolder(std::string_view locationBytes);

// The folder text as typed, in the ANSI code page; none when it does not fit kMaxFolderBytes
// or cannot be converted.
std::optional<std::string> FolderText(std::wstring_view typed);

// ANSI bytes back to UTF-16.
std::wstring WideFolder(std::string_view folderText);
