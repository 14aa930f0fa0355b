#include "device_root.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

TEST(MapDevicePath, PlacesDevicePathsUnderTheRoot)
{
    struct Case {
        const wchar_t *devicePath;
        const wchar_t *hostPath;
    } cases[] = {
        {L"\\Voredod\\DailyData\\20020403.dat", L"Z:\\dev\\c\\Voredod\\DailyData\\20020403.dat"},
        {L"\\Windows\\VORURORU.TXT", L"Z:\\dev\\c\\Windows\\VORURORU.TXT"},
        {L"\\", L"Z:\\dev\\c"},
        {L"\\DailyData\\*.d*", L"Z:\\dev\\c\\DailyData\\*.d*"},
        {L"\\\\Voredod\\.\\x.dat", L"Z:\\dev\\c\\Voredod\\x.dat"},
        {L"/Voredod/x.dat", L"Z:\\dev\\c\\Voredod\\x.dat"},
        {L"Voredod\\x.dat", L"Z:\\dev\\c\\Voredod\\x.dat"},
        {L"\\My Documents\\日誌\\a..b.dat", L"Z:\\dev\\c\\My Documents\\日誌\\a..b.dat"},
    };
    for (const Case &c : cases) {
        std::wstring host;
        EXPECT_TRUE(MapDevicePath(L"Z:\\dev\\c", c.devicePath, &host)) << c.devicePath;
        EXPECT_EQ(host, c.hostPath);
    }
}

TEST(MapDevicePath, RefusesPathsThatLeaveTheRoot)
{
    const wchar_t *refused[] = {
        L"\\..\\secret.txt",
        L"\\Voredod\\..\\..\\secret.txt",
        L"..",
        L"\\Voredod/../../x",
        L"C:\\Windows\\win.ini",
        L"\\Voredod\\x.dat:stream",
    };
    for (const wchar_t *path : refused) {
        std::wstring host = L"unchanged";
        EXPECT_FALSE(MapDevicePath(L"Z:\\dev\\c", path, &host)) << path;
        EXPECT_EQ(host, L"unchanged");
    }
}

TEST(MapDevicePath, RefusesPathsTooLongForTheHost)
{
    std::wstring host;
    std::wstring fits = L"\\" + std::wstring(MAX_PATH - 1 - 9, L'a');
    EXPECT_TRUE(MapDevicePath(L"Z:\\dev\\c", fits, &host));
    EXPECT_EQ(host.size(), static_cast<size_t>(MAX_PATH - 1));
    EXPECT_FALSE(MapDevicePath(L"Z:\\dev\\c", fits + L"a", &host));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}

} // namespace
