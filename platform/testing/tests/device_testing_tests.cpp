/*
 * Checks the test helpers against the device environment itself: its code page and current drive,
 * the text conversion, a file locked by another process, and a program stopped at its time limit.
 * The fixture gives each test an empty scratch folder and removes it afterwards.
 */
#include "device_testing.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kScratch = L"C:\\tests\\platform";

class DeviceEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kScratch));
    }
    void TearDown() override { RemoveFolderTree(kScratch); }
};

TEST_F(DeviceEnvironment, IsJapaneseWithTheDeviceDriveCurrent)
{
    EXPECT_EQ(GetACP(), 932u);
    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(ARRAYSIZE(folder), folder);
    EXPECT_EQ(towupper(folder[0]), L'C');
    // A path without a drive is looked up on the current drive.
    EXPECT_EQ(GetFileAttributesW(L"\\Windows") & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(DeviceEnvironment, ShiftJisRoundTrip)
{
    std::string bytes = ToShiftJis(L"会議ｱ");
    // The two kanji take two bytes each and the half-width kana one, so five in all.
    EXPECT_EQ(bytes, std::string("\x89\xEF\x8B\x63\xB1", 5));
    EXPECT_EQ(FromShiftJis(bytes), L"会議ｱ");
}

TEST_F(DeviceEnvironment, FileHeldElsewhereCannotBeOpened)
{
    std::wstring path = kScratch + L"\\held.dat";
    ASSERT_TRUE(WriteFileBytes(path, "abc"));
    {
        // The inner scope ends the holding process, so the second read can open the file.
        FileHeldElsewhere held(path);
        ASSERT_TRUE(held.Held());
        std::string bytes;
        EXPECT_FALSE(ReadFileBytes(path, &bytes));
    }
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, &bytes));
    EXPECT_EQ(bytes, "abc");
}

TEST_F(DeviceEnvironment, RunDeviceProgramGivesTheExitCodeAndStopsAtTheLimit)
{
    DWORD exitCode = 0;
    ASSERT_TRUE(RunDeviceProgram(L"C:\\windows\\system32\\cmd.exe", L"/c exit 7", 30000, &exitCode));
    EXPECT_EQ(exitCode, 7u);
    // The file holder waits until it is killed.
    wchar_t holder[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, holder, ARRAYSIZE(holder));
    std::wstring holderPath(holder, length);
    holderPath = holderPath.substr(0, holderPath.find_last_of(L'\\') + 1) + L"file_holder.exe";
    // No event has this name, so the holder skips the signal and sleeps until the 500 ms are over.
    EXPECT_FALSE(RunDeviceProgram(holderPath, L"\"" + kScratch + L"\\wait.dat\" NoEvent", 500,
                                  &exitCode));
}

} // namespace
