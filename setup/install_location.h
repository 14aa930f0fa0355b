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

// Why a typed folder cannot be recorded.
enum class FolderRefusal {
    Empty,
    ReservedCharacter, // '"' or '=', which end the help pages' links
    NotDevicePath,     // not a folder of the device: a drive (C:), a relative or network path
    NotInCodePage,     // a character the ANSI code page has no exact byte form for
    TooLong,           // more than kMaxFolderBytes in the ANSI code page
};

// The folder text as typed, in the ANSI code page exactly; the refusal instead when it cannot
// be recorded as it stands.
std::optional<FolderRefusal> FolderText(std::wstring_view typed, std::string *folderText);

// ANSI bytes back to UTF-16.
std::wstring WideFolder(std::string_view folderText);
