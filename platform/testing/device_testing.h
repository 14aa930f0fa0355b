#pragma once
#include <windows.h>
#include <string>
#include <string_view>
#include <vector>

// Helpers for tests that work with the test device environment: its files, its registry,
// its clock and the programs installed in it.

// Starts a program the way the device does: the quoted path, a space, then the command line.
bool StartDeviceProgram(const std::wstring &path, const std::wstring &commandLine,
                        PROCESS_INFORMATION *started);

// Runs a program to its end. Returns false when it was still running after the time limit;
// it is then killed.
bool RunDeviceProgram(const std::wstring &path, const std::wstring &commandLine, DWORD timeLimitMs,
                      DWORD *exitCode);

// The host's name of a path whose folder exists, quoted for a host command line.
std::wstring QuotedHostName(const std::wstring &path);
// Runs a script with the host's shell to its end (Wine does not wait for a host program, so the
// script leaves its exit status in a file that is waited for). False when it failed or did not
// end within the time limit.
bool RunHostShell(const std::wstring &script, DWORD timeLimitMs = 10000);

// Waits until the process shows a visible top-level window with this class (or any class when
// null) and title (or any title when null), looking every pollMs. Returns null when none
// appeared in time.
HWND WaitForProcessWindow(DWORD processId, const wchar_t *className, const wchar_t *title,
                          DWORD timeLimitMs, DWORD pollMs = 50);

// Waits for a process to end; false when it did not end in time.
bool WaitForProcessEnd(HANDLE process, DWORD timeLimitMs, DWORD *exitCode);

std::wstring WindowText(HWND window);
// The texts of a dialog's static controls, joined by newlines (how a message box's text is read).
std::wstring DialogStaticTexts(HWND dialog);
// Presses a dialog button as a tap would.
void PressDialogButton(HWND dialog, int buttonId);

// A local date and time, for setting clocks and file times.
SYSTEMTIME MakeLocalTime(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0,
                         WORD second = 0);

// Whole-file byte access; ReadFileBytes gives false when the file cannot be read.
bool ReadFileBytes(const std::wstring &path, std::string *bytes);
bool WriteFileBytes(const std::wstring &path, std::string_view bytes);
bool SetLastWriteTime(const std::wstring &path, const SYSTEMTIME &localTime);
// Removes a folder and everything in it; a missing folder is fine.
void RemoveFolderTree(const std::wstring &path);
// Creates a folder and its parents.
bool CreateFolderPath(const std::wstring &path);
// The names of the files in a folder (not of its folders), sorted; none when it cannot be listed.
std::vector<std::wstring> FileNamesIn(const std::wstring &folder);

// Shift-JIS (code page 932) bytes of a UTF-16 text and back.
std::string ToShiftJis(std::wstring_view text);
std::wstring FromShiftJis(std::string_view bytes);

// Sets the clock offset that programs of the environment read (see device_clock.h).
void SetEnvironmentClockOffset(LONG seconds);
// Moves the environment clock so that the device's local time is now the given one.
bool SetEnvironmentLocalTime(const SYSTEMTIME &local);
void DeleteRegistryTree(HKEY root, const wchar_t *subKey);

// Symbolic links in the host's file system, made and removed as another program of the host
// would (Wine's own link call makes none). The link's folder must exist. Both return once the
// host's command has ended, false when it failed.
bool MakeHostLink(const std::wstring &link, const std::wstring &target);
bool RemoveHostLink(const std::wstring &link);

// A file held open by another process without sharing, for as long as the object lives.
class FileHeldElsewhere {
public:
    explicit FileHeldElsewhere(const std::wstring &path);
    ~FileHeldElsewhere();
    FileHeldElsewhere(const FileHeldElsewhere &) = delete;
    FileHeldElsewhere &operator=(const FileHeldElsewhere &) = delete;
    bool Held() const { return holder.hProcess != nullptr; }

private:
    PROCESS_INFORMATION holder{};
};
