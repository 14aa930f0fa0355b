/*
 * Gives the notification tests a known starting state and the means to act on the service and see
 * its effects. ResetEnvironment runs before and after a test. The recorder program, started by the
 * service, appends lines to a file in the scratch folder, and RecordedStarts turns that file back
 * into entries. Helpers that return a value report failures with EXPECT, since gtest's ASSERT
 * macros need a void function.
 */
#include "notify_test_support.h"

#include "device_testing.h"
#include "notification_store.h"
#include "service_link.h"

#include <cwchar>

namespace {

// The first call measures and the second converts. The byte count is passed explicitly, so no
// terminator is counted, and empty input gives an empty string.
std::wstring Utf16(const std::string &bytes)
{
    int length =
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                        length);
    return text;
}

// The service is stopped first so that it cannot act on the store, clock or folder while they are
// reset. If the stop fails, the assertion leaves here and they stay as they are.
void ResetEnvironment()
{
    ASSERT_TRUE(StopNotifyService(15000));
    DeleteRegistryTree(HKEY_CURRENT_USER, kNotificationStoreKey);
    SetEnvironmentClockOffset(0);
    RemoveFolderTree(kScratchFolder);
}

} // namespace

void NotifyTest::SetUp()
{
    ResetEnvironment();
    // The recorder creates its file but not the folder, so the folder must exist before anything
    // is started.
    ASSERT_TRUE(CreateFolderPath(kScratchFolder));
}

void NotifyTest::TearDown()
{
    ResetEnvironment();
}

std::wstring RecorderPath()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, ARRAYSIZE(path));
    std::wstring folder(path, length);
    // Keeps everything up to and including the last backslash: "C:\out\tests.exe" gives
    // "C:\out\record_command_line.exe".
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"record_command_line.exe";
}

std::vector<RecordedStart> RecordedStarts()
{
    std::vector<RecordedStart> starts;
    std::string bytes;
    // No file means that nothing has been started yet, which is not an error.
    if (!ReadFileBytes(std::wstring(kScratchFolder) + L"\\started.txt", &bytes))
        return starts;
    std::wstring text = Utf16(bytes);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L"\r\n", start);
        // Text without its line end is still being written; it is left for a later read.
        if (end == std::wstring::npos)
            break;
        std::wstring line = text.substr(start, end - start);
        // Splits at the last bar, since the command line may hold one itself: "a|b|2030-06-14
        // 10:00:00" gives "a|b" and the time.
        size_t bar = line.rfind(L'|');
        starts.push_back(
            {line.substr(0, bar), bar == std::wstring::npos ? L"" : line.substr(bar + 1)});
        start = end + 2;
    }
    return starts;
}

// On timeout it returns what there is, so callers must check the size.
std::vector<RecordedStart> WaitForRecordedStarts(size_t count, DWORD timeLimitMs)
{
    DWORD begin = GetTickCount();
    std::vector<RecordedStart> starts = RecordedStarts();
    while (starts.size() < count && GetTickCount() - begin < timeLimitMs) {
        Sleep(100);
        starts = RecordedStarts();
    }
    return starts;
}

void SetDeviceNow(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(year, month, day, hour, minute, second)));
}

void WriteRegistryString(const std::wstring &key, const wchar_t *name, const wchar_t *value)
{
    // The size is in bytes and includes the terminator: "abc" takes (3 + 1) * 2 = 8.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value,
                              static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

void WriteRegistryNumber(const std::wstring &key, const wchar_t *name, DWORD value)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_DWORD, &value,
                              sizeof(value)),
              ERROR_SUCCESS);
}

PROCESS_INFORMATION StartService()
{
    PROCESS_INFORMATION service{};
    EXPECT_TRUE(StartDeviceProgram(kNotifyServicePath, L"", &service));
    // A created process is not yet a ready service, so this waits up to ten seconds for it to
    // report itself.
    DWORD begin = GetTickCount();
    while (!NotifyServiceRunning() && GetTickCount() - begin < 10000)
        Sleep(20);
    EXPECT_TRUE(NotifyServiceRunning());
    return service;
}

DWORD RunStopCommand()
{
    DWORD exitCode = 99;
    EXPECT_TRUE(RunDeviceProgram(kNotifyServicePath, kNotifyServiceStopCommand, 30000, &exitCode));
    return exitCode;
}
