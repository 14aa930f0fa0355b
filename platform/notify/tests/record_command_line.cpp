// Test program: appends the command line it was started with and the device's local time to
// C:\tests\notify\started.txt, one UTF-8 line "<command line>|yyyy-mm-dd hh:mm:ss" per start.
#include "device_clock.h"

#include <windows.h>
#include <cwchar>
#include <string>

// The command line comes without the program's name, so a test can compare it directly with
// "AppRunAtTime".
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    wchar_t time[32];
    // The bar and the line end belong to this text, so the whole line goes out in one write and a
    // reader can tell a finished line by its end.
    swprintf(time, std::size(time), L"|%04u-%02u-%02u %02u:%02u:%02u\r\n", now.wYear, now.wMonth,
             now.wDay, now.wHour, now.wMinute, now.wSecond);
    std::wstring line = commandLine + std::wstring(time);
    int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                   nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), bytes.data(),
                        size, nullptr, nullptr);
    // Append access puts the data at the file's end, and the sharing lets a test read, or another
    // recorder write, at the same time.
    HANDLE file = CreateFileW(L"C:\\tests\\notify\\started.txt", FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size() ? 0 : 1;
}
