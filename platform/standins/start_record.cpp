/*
 * Writes down a program's command line in a file that the registry names, so that a test can read
 * how the program was started. RecordStart looks up the path, converts the line to UTF-8 and
 * appends it through the handle OpenRecord gets.
 */
#include "start_record.h"

#include "device_clock.h"

#include <windows.h>

#include <string>

namespace {

// The test may be reading the record just now; it lets go soon.
HANDLE OpenRecord(const wchar_t *path)
{
    for (int attempt = 0;; ++attempt) {
        HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a sharing violation is worth another try. After 100 waits of 50 ms, about 5
        // seconds, the invalid handle goes to the caller.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION || attempt == 100)
            return file;
        Sleep(50);
    }
}

} // namespace

bool RecordStart(std::wstring_view commandLine)
{
    wchar_t path[MAX_PATH];
    DWORD size = sizeof(path);
    if (RegGetValueW(HKEY_CURRENT_USER, kDeviceClockKey, kBrowserRecordValue, RRF_RT_REG_SZ,
                     nullptr, path, &size) != ERROR_SUCCESS)
        return false;
    std::wstring line = std::wstring(commandLine) + L"\r\n";
    // The first call only measures. The length is passed, so no terminating null gets into the
    // record.
    int length = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()),
                                     nullptr, 0, nullptr, nullptr);
    std::string bytes(length > 0 ? length : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(),
                        length, nullptr, nullptr);
    HANDLE file = OpenRecord(path);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    return true;
}
