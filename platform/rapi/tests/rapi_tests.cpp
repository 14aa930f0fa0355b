#include "device_root.h"
#include "device_testing.h"
#include "rapi.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const std::wstring kScratch = L"C:\\tests\\rapi";
const std::wstring kRoot = kScratch + L"\\device";

class RemoteDevice : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kRoot + L"\\Voredod\\DailyData"));
        ASSERT_TRUE(WriteDeviceRoot(kRoot + L"\\"));
        ASSERT_EQ(PegRapiInit(), S_OK);
    }
    void TearDown() override
    {
        PegRapiUninit();
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kScratch);
    }
};

TEST_F(RemoteDevice, WritesReadsAndStampsDeviceFiles)
{
    const wchar_t *path = L"\\Voredod\\DailyData\\20020403.dat";
    HANDLE file = PegCreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(PegWriteFile(file, "12:30 meeting", 13, &written, nullptr));
    EXPECT_EQ(written, 13u);
    FILETIME stamp{0x12345600, 0x01C1DB00};
    ASSERT_TRUE(PegSetFileTime(file, &stamp, &stamp, &stamp));
    ASSERT_TRUE(PegCloseHandle(file));

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kRoot + path, &bytes));
    EXPECT_EQ(bytes, "12:30 meeting");

    file = PegCreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[32] = {};
    DWORD read = 0;
    ASSERT_TRUE(PegReadFile(file, buffer, sizeof(buffer), &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "12:30 meeting");
    FILETIME lastWrite{};
    ASSERT_TRUE(PegGetFileTime(file, nullptr, nullptr, &lastWrite));
    EXPECT_EQ(CompareFileTime(&lastWrite, &stamp), 0);
    ASSERT_TRUE(PegCloseHandle(file));

    ASSERT_TRUE(PegDeleteFile(path));
    EXPECT_EQ(GetFileAttributesW((kRoot + path).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RemoteDevice, ListsWithoutDotEntriesAndCreatesFolders)
{
    ASSERT_TRUE(PegCreateDirectory(L"\\Voredod\\DailyData\\Sub", nullptr));
    EXPECT_FALSE(PegCreateDirectory(L"\\Missing\\Sub", nullptr));
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020401.dtw", "memo"));
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020403.dat", "day"));
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020401.ini", "colours"));

    std::set<std::wstring> names;
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(L"\\Voredod\\DailyData\\*", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        names.insert(found.cFileName);
        if (lstrcmpW(found.cFileName, L"Sub") == 0) {
            EXPECT_EQ(found.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
        }
        if (lstrcmpW(found.cFileName, L"20020401.dtw") == 0) {
            EXPECT_EQ(found.nFileSizeLow, 4u);
        }
    } while (PegFindNextFile(find, &found));
    EXPECT_TRUE(PegFindClose(find));
    EXPECT_EQ(names, (std::set<std::wstring>{L"Sub", L"20020401.dtw", L"20020403.dat",
                                             L"20020401.ini"}));

    EXPECT_EQ(PegFindFirstFile(L"\\Voredod\\DailyData\\*.txt", &found), INVALID_HANDLE_VALUE);
}

TEST_F(RemoteDevice, KeepsTheDeviceSharingRules)
{
    std::wstring hostPath = kRoot + L"\\Voredod\\DailyData\\20020403.dat";
    ASSERT_TRUE(WriteFileBytes(hostPath, "day"));
    FileHeldElsewhere held(hostPath);
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(PegCreateFile(L"\\Voredod\\DailyData\\20020403.dat", GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(PegCreateFile(L"\\Voredod\\DailyData\\20020403.dat", GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PegDeleteFile(L"\\Voredod\\DailyData\\20020403.dat"));
}

TEST_F(RemoteDevice, RefusesArgumentsTheDeviceDoesNotTake)
{
    const wchar_t *path = L"\\Voredod\\DailyData\\20020403.dat";
    ASSERT_TRUE(WriteFileBytes(kRoot + path, "day"));
    SECURITY_ATTRIBUTES security{sizeof(security), nullptr, FALSE};
    EXPECT_EQ(PegCreateFile(path, GENERIC_READ, 0, &security, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(PegCreateFile(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(PegCreateDirectory(L"\\Voredod\\New", &security));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetFileAttributesW((kRoot + L"\\Voredod\\New").c_str()), INVALID_FILE_ATTRIBUTES);

    HANDLE file = PegCreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    OVERLAPPED overlapped{};
    char buffer[8] = {};
    DWORD moved = 0;
    EXPECT_FALSE(PegReadFile(file, buffer, sizeof(buffer), &moved, &overlapped));
    EXPECT_FALSE(PegReadFile(file, buffer, sizeof(buffer), nullptr, nullptr));
    EXPECT_FALSE(PegWriteFile(file, "x", 1, &moved, &overlapped));
    EXPECT_FALSE(PegWriteFile(file, "x", 1, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_TRUE(PegCloseHandle(file));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kRoot + path, &bytes));
    EXPECT_EQ(bytes, "day");
}

TEST_F(RemoteDevice, NothingOutsideTheRootIsReached)
{
    ASSERT_TRUE(WriteFileBytes(kScratch + L"\\outside.txt", "secret"));
    EXPECT_EQ(PegCreateFile(L"\\..\\outside.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PegDeleteFile(L"\\Voredod\\..\\..\\outside.txt"));
    PEG_FIND_DATA found;
    EXPECT_EQ(PegFindFirstFile(L"\\..\\*", &found), INVALID_HANDLE_VALUE);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kScratch + L"\\outside.txt", &bytes));
    EXPECT_EQ(bytes, "secret");
}

TEST_F(RemoteDevice, EveryCallFailsWhenNoDeviceIsThere)
{
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020403.dat", "day"));
    const std::wstring missingRoot = kScratch + L"\\gone";
    for (int setting = 0; setting < 2; ++setting) {
        PegRapiUninit();
        if (setting == 0)
            DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        else
            ASSERT_TRUE(WriteDeviceRoot(missingRoot));
        DWORD start = GetTickCount();
        EXPECT_EQ(PegRapiInit(), E_FAIL);
        EXPECT_EQ(PegCreateFile(L"\\Voredod\\DailyData\\20020403.dat", GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                  INVALID_HANDLE_VALUE);
        PEG_FIND_DATA found;
        EXPECT_EQ(PegFindFirstFile(L"\\Voredod\\DailyData\\*", &found), INVALID_HANDLE_VALUE);
        EXPECT_FALSE(PegCreateDirectory(L"\\Voredod\\New", nullptr));
        EXPECT_FALSE(PegDeleteFile(L"\\Voredod\\DailyData\\20020403.dat"));
        EXPECT_LT(GetTickCount() - start, 2000u);
    }
    EXPECT_NE(GetFileAttributesW((kRoot + L"\\Voredod\\DailyData\\20020403.dat").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace
