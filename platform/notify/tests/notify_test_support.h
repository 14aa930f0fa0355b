#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

// Every notification test starts from no service, an empty store, the real clock and an empty
// scratch folder, and leaves the same behind.
class NotifyTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

inline constexpr wchar_t kScratchFolder[] = L"C:\\tests\\notify";

// The test program that records how it was started, built beside the test executable.
std::wstring RecorderPath();

struct RecordedStart {
    std::wstring commandLine;
    std::wstring deviceTime; // "yyyy-mm-dd hh:mm:ss"
};
std::vector<RecordedStart> RecordedStarts();
// Waits until the recorder has been started at least `count` times.
std::vector<RecordedStart> WaitForRecordedStarts(size_t count, DWORD timeLimitMs);

// Sets the environment clock so that the device's local time now is the given one.
void SetDeviceNow(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second);

// Values of the test device's registry under HKEY_CURRENT_USER, the key created when missing.
void WriteRegistryString(const std::wstring &key, const wchar_t *name, const wchar_t *value);
void WriteRegistryNumber(const std::wstring &key, const wchar_t *name, DWORD value);

// Starts the service as the device does; the test owns the returned handles.
PROCESS_INFORMATION StartService();
// Runs "NotifyService.exe /stop"; its exit code.
DWORD RunStopCommand();
