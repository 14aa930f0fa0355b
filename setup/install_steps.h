#pragma once
#include <optional>
#include <string>

// The two jobs of setup, without the dialog: reading the recorded install folder, and recording
// a new one with the help pages pointed at it.

enum class NoticeCaption { ProgramName, Error };

// A message box to show: its text and which caption it carries.
struct SetupNotice {
    std::wstring text;
    NoticeCaption caption;
};

// The folder recorded in the install-location file at locationPath (normally
// kInstallLocationPath); a notice instead when the file cannot be opened or read.
std::optional<SetupNotice> ReadRecordedFolder(const std::wstring &locationPath, std::wstring *folder);

// Records the typed folder in the install-location file, then points the main help page and its
// seven pages at it. Stops at the first failure, leaving what was already rewritten; the notice
// tells how it ended.
SetupNotice RecordInstallFolder(const std::wstring &locationPath, const std::wstring &typed);
