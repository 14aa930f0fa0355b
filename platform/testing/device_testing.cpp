/*
 * Starts and ends programs in the test device environment, looks at their windows, and prepares
 * the files, registry and clock they see. Device programs go through StartDeviceProgram, which
 * ties them to one job shared by the whole test program. Host commands take another way:
 * RunHostShell starts a shell and learns its result from a file, since the process handle cannot
 * tell. The link helpers build on that, and FileHeldElsewhere builds on the device programs. Most
 * failures come back as a return value, so a test has to check it.
 */
#include "device_testing.h"
#include "device_clock.h"

#include <algorithm>
#include <vector>

namespace {

// Every program a test starts belongs to this job, which ends them when the test program ends,
// also when a failed test never came to end them itself.
HANDLE StartedProgramsJob()
{
    // Made once, at the first call, and its handle is never closed here. The system closes it when
    // the test program ends, and that close is what kills the programs still in the job.
    static HANDLE job = [] {
        HANDLE made = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (made)
            SetInformationJobObject(made, JobObjectExtendedLimitInformation, &limits, sizeof(limits));
        return made;
    }();
    return job;
}

} // namespace

bool StartDeviceProgram(const std::wstring &path, const std::wstring &commandLine,
                        PROCESS_INFORMATION *started)
{
    std::wstring line = L"\"" + path + L"\" " + commandLine;
    // CreateProcessW may write into its command line, so it gets a writable copy with its own
    // ending zero.
    std::vector<wchar_t> writable(line.begin(), line.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Started suspended, so that the program is in the job before it runs any code; programs it
    // starts itself then normally belong to the job too. On success the caller owns both handles
    // in started and must close them.
    if (!CreateProcessW(path.c_str(), writable.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, L"C:\\", &startup, started))
        return false;
    if (HANDLE job = StartedProgramsJob())
        AssignProcessToJobObject(job, started->hProcess);
    ResumeThread(started->hThread);
    return true;
}

bool WaitForProcessEnd(HANDLE process, DWORD timeLimitMs, DWORD *exitCode)
{
    // On a timeout the process goes on running and exitCode keeps its old value. exitCode may be
    // null.
    if (WaitForSingleObject(process, timeLimitMs) != WAIT_OBJECT_0)
        return false;
    if (exitCode)
        GetExitCodeProcess(process, exitCode);
    return true;
}

bool RunDeviceProgram(const std::wstring &path, const std::wstring &commandLine, DWORD timeLimitMs,
                      DWORD *exitCode)
{
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(path, commandLine, &started))
        return false;
    bool ended = WaitForProcessEnd(started.hProcess, timeLimitMs, exitCode);
    if (!ended) {
        // Termination is only requested by this call, so the wait gives the program up to five
        // seconds to be really gone before the caller touches its files.
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, 5000);
    }
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return ended;
}

std::wstring QuotedHostName(const std::wstring &path)
{
    using UnixName = char *(CDECL *)(const wchar_t *);
    // Looked up at run time, because this function is an export of Wine's kernel32 and not of
    // Windows' own.
    FARPROC address = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
    const size_t slash = path.rfind(L'\\');
    // Only the folder is translated and the last part is added unchanged, so the path may name a
    // file or link that does not exist yet.
    char *folder = address ? reinterpret_cast<UnixName>(reinterpret_cast<void *>(address))(
                                 path.substr(0, slash).c_str())
                           : nullptr;
    std::wstring quoted = L"\"" + FromShiftJis(folder ? folder : "") + L"/" + path.substr(slash + 1) + L"\"";
    // The name was allocated by Wine on the process heap and belongs to the caller.
    HeapFree(GetProcessHeap(), 0, folder);
    return quoted;
}

namespace {

// Starts a command of the host's own. Wine's process handle of a host program is signalled at
// once, so this does not wait for its end.
bool StartHostCommand(std::wstring command)
{
    // The command is taken by value because CreateProcessW may change it. True means only that the
    // command was started.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

} // namespace

bool RunHostShell(const std::wstring &script, DWORD timeLimitMs)
{
    wchar_t folder[MAX_PATH];
    if (GetTempPathW(MAX_PATH, folder) == 0)
        return false;
    std::wstring done = std::wstring(folder) + L"host_shell_" + std::to_wstring(GetCurrentProcessId());
    // A file left by an earlier call in this process has the same name and would be taken for this
    // script's status.
    DeleteFileW(done.c_str());
    // Moved into place whole, so that it is never read half written.
    std::wstring writing = QuotedHostName(done + L".part");
    // The status is that of the script's last command. A script that calls exit itself never
    // reaches the echo, and the call then runs into its time limit.
    std::wstring line = script + L"; echo $? > " + writing + L"; mv " + writing + L" " + QuotedHostName(done);
    std::wstring quoted;
    // The whole line becomes one quoted argument of sh, so the quotation marks within it, such as
    // those around host names, need a backslash.
    for (wchar_t c : line)
        quoted += c == L'"' ? std::wstring(L"\\\"") : std::wstring(1, c);
    if (!StartHostCommand(L"/bin/sh -c \"" + quoted + L"\""))
        return false;
    std::string status;
    // The file appears only when the script has ended, so being able to read it is the signal. The
    // limit counts the sleeps alone, and a script that exceeds it is not stopped.
    for (DWORD waited = 0; waited < timeLimitMs && !ReadFileBytes(done, &status); waited += 20)
        Sleep(20);
    DeleteFileW(done.c_str());
    // echo ends the number with a newline. After a timeout status is still empty, which also gives
    // false.
    return status == "0\n";
}

namespace {

// What MatchWindow looks for, and its answer. A null className or title matches any; found stays
// null when no window fits.
struct WindowSearch {
    DWORD processId;
    const wchar_t *className;
    const wchar_t *title;
    HWND found;
};

// Returning TRUE goes on to the next window, and FALSE ends the search at the first match.
BOOL CALLBACK MatchWindow(HWND window, LPARAM param)
{
    auto *search = reinterpret_cast<WindowSearch *>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    wchar_t text[256];
    if (search->className) {
        GetClassNameW(window, text, ARRAYSIZE(text));
        if (lstrcmpW(text, search->className) != 0)
            return TRUE;
    }
    if (search->title) {
        GetWindowTextW(window, text, ARRAYSIZE(text));
        if (lstrcmpW(text, search->title) != 0)
            return TRUE;
    }
    search->found = window;
    return FALSE;
}

// Called for each child window; param is the string being built. Statics without text are skipped,
// so they leave no empty lines: "Saved" and "Close?" give "Saved\nClose?".
BOOL CALLBACK CollectStatic(HWND child, LPARAM param)
{
    wchar_t className[32];
    GetClassNameW(child, className, ARRAYSIZE(className));
    if (lstrcmpiW(className, L"Static") == 0) {
        auto *texts = reinterpret_cast<std::wstring *>(param);
        std::wstring text = WindowText(child);
        if (!text.empty()) {
            if (!texts->empty())
                *texts += L'\n';
            *texts += text;
        }
    }
    return TRUE;
}

} // namespace

HWND WaitForProcessWindow(DWORD processId, const wchar_t *className, const wchar_t *title,
                          DWORD timeLimitMs, DWORD pollMs)
{
    // The difference of two tick counts stays right when the counter wraps around, as both are
    // unsigned. The search comes before the time check, so even a limit of 0 looks once.
    DWORD start = GetTickCount();
    for (;;) {
        WindowSearch search{processId, className, title, nullptr};
        EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        if (GetTickCount() - start > timeLimitMs)
            return nullptr;
        Sleep(pollMs);
    }
}

std::wstring WindowText(HWND window)
{
    // The buffer has room for the ending zero that GetWindowTextW writes; resize then cuts the
    // string to the characters really copied.
    int length = GetWindowTextLengthW(window);
    std::wstring text(length + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), length + 1));
    return text;
}

std::wstring DialogStaticTexts(HWND dialog)
{
    std::wstring texts;
    EnumChildWindows(dialog, CollectStatic, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

void PressDialogButton(HWND dialog, int buttonId)
{
    // Posted and not sent, so the test does not wait for the handler, which may open another
    // dialog and stay in it.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

SYSTEMTIME MakeLocalTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    // The day of the week stays 0; the conversion to a file time ignores it.
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

bool ReadFileBytes(const std::wstring &path, std::string *bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) != FALSE;
    if (ok) {
        bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        // An empty file is a success without a read. Otherwise fewer bytes than the size count as
        // failure.
        ok = size.QuadPart == 0 ||
             (ReadFile(file, bytes->data(), static_cast<DWORD>(size.QuadPart), &read, nullptr) &&
              read == size.QuadPart);
    }
    CloseHandle(file);
    return ok;
}

bool WriteFileBytes(const std::wstring &path, std::string_view bytes)
{
    // CREATE_ALWAYS empties an existing file, so nothing of a longer old content remains.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = bytes.empty() ||
              (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
               written == bytes.size());
    // CloseHandle stands first so that the file is closed even when the write failed.
    return CloseHandle(file) && ok;
}

bool SetLastWriteTime(const std::wstring &path, const SYSTEMTIME &localTime)
{
    SYSTEMTIME utc;
    FILETIME time;
    // File times are kept in UTC, so the local time is converted first, by the rules of the
    // current time zone.
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &localTime, &utc) ||
        !SystemTimeToFileTime(&utc, &time))
        return false;
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = SetFileTime(file, nullptr, nullptr, &time) != FALSE;
    CloseHandle(file);
    return ok;
}

std::vector<std::wstring> FileNamesIn(const std::wstring &folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        // This also drops the "." and ".." entries, which are folders.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

void RemoveFolderTree(const std::wstring &path)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Following these two would lead back into this folder or up into its parent.
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(child);
            } else {
                // A read-only file cannot be deleted, so its attributes are cleared first.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(find, &found));
        // The search is closed before the folder is removed, since an open search can keep it in
        // place.
        FindClose(find);
    }
    RemoveDirectoryW(path.c_str());
}

bool CreateFolderPath(const std::wstring &path)
{
    if (CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    // Reached when the folder could not be made, usually for want of its parent. For C:\a\b\c with
    // only C:\a there, the inner call makes C:\a\b and then c is made. A path with no parent left
    // to try ends the recursion with false.
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos || slash == 0)
        return false;
    return CreateFolderPath(path.substr(0, slash)) && CreateDirectoryW(path.c_str(), nullptr);
}

std::string ToShiftJis(std::wstring_view text)
{
    if (text.empty())
        return {};
    // The first call only counts the bytes and the second writes them. With the length given, no
    // ending zero is added. A character that code page 932 lacks becomes a default character
    // without any error.
    int size = WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(932, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring FromShiftJis(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    int size = MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(size, L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    return text;
}

void SetEnvironmentClockOffset(LONG seconds)
{
    // The registry value has no sign of its own, so a negative offset is stored by its bits: -60
    // becomes 0xFFFFFFC4.
    DWORD value = static_cast<DWORD>(seconds);
    RegSetKeyValueW(HKEY_CURRENT_USER, kDeviceClockKey, kDeviceClockOffsetValue, REG_DWORD, &value,
                    sizeof(value));
}

bool SetEnvironmentLocalTime(const SYSTEMTIME &local)
{
    SYSTEMTIME utc;
    FILETIME wanted, real;
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) ||
        !SystemTimeToFileTime(&utc, &wanted))
        return false;
    GetSystemTimeAsFileTime(&real);
    auto ticks = [](const FILETIME &time) {
        return static_cast<LONGLONG>((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
    };
    // File times count units of 100 nanoseconds, 10000000 to the second: a time one hour ahead
    // differs by 36000000000, which gives 3600. Parts of a second are dropped. The result replaces
    // the earlier offset and is not added to it.
    SetEnvironmentClockOffset(static_cast<LONG>((ticks(wanted) - ticks(real)) / 10000000));
    return true;
}

void DeleteRegistryTree(HKEY root, const wchar_t *subKey)
{
    // Neither result is looked at, so a key that is already gone does no harm.
    RegDeleteTreeW(root, subKey);
    RegDeleteKeyW(root, subKey);
}

namespace {

std::wstring HolderProgramPath()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, ARRAYSIZE(path));
    std::wstring folder(path, length);
    // The holder program must lie in the same folder as the test program; the + 1 keeps the
    // backslash.
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"file_holder.exe";
}

} // namespace

bool MakeHostLink(const std::wstring &link, const std::wstring &target)
{
    // ln takes the target first and the link second, the reverse of this function's parameters.
    return RunHostShell(L"/bin/ln -s " + QuotedHostName(target) + L" " + QuotedHostName(link));
}

bool RemoveHostLink(const std::wstring &link)
{
    // With -f a link that is already missing counts as removed. The link itself goes, not its
    // target.
    return RunHostShell(L"/bin/rm -f " + QuotedHostName(link));
}

FileHeldElsewhere::FileHeldElsewhere(const std::wstring &path)
{
    // One event per holder: a holder keeps its event open, so a name used again would be
    // signalled already.
    static LONG holders = 0;
    wchar_t eventName[64];
    wsprintfW(eventName, L"FileHolderReady%lu-%ld", GetCurrentProcessId(),
              InterlockedIncrement(&holders));
    // Made before the holder starts, so that the holder can find it by name. It resets only by
    // hand, so a signal given before the wait begins is not lost.
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName);
    if (!StartDeviceProgram(HolderProgramPath(), L"\"" + path + L"\" " + eventName, &holder)) {
        // Clearing holder makes Held() false and leaves the destructor nothing to do; this is how
        // a test learns that the file is not held.
        holder = {};
    } else if (WaitForSingleObject(ready, 20000) != WAIT_OBJECT_0) {
        TerminateProcess(holder.hProcess, 1);
        CloseHandle(holder.hThread);
        CloseHandle(holder.hProcess);
        holder = {};
    }
    CloseHandle(ready);
}

FileHeldElsewhere::~FileHeldElsewhere()
{
    if (!holder.hProcess)
        return;
    TerminateProcess(holder.hProcess, 0);
    // The file is free only once the holder has ended, so the wait lets the code after this object
    // use the file again.
    WaitForSingleObject(holder.hProcess, 10000);
    CloseHandle(holder.hThread);
    CloseHandle(holder.hProcess);
}
