/*
 * Pins the string rules by which MapDevicePath turns a device path into a host path below a root,
 * and by which LocationInside tells whether a host path is that root or lies below it. Accepted
 * paths are compared with the full expected result. In the tables of refused paths, the output
 * string must also keep its earlier content, so a caller never gets a half-built path.
 */
#include "device_root.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// Slashes count as backslashes, a missing leading separator is supplied, and doubled separators
// and "." parts drop out. The root alone comes back without a trailing backslash.
TEST(MapDevicePath, PlacesDevicePathsUnderTheRoot)
{
    struct Case {
        const wchar_t *devicePath;
        const wchar_t *hostPath;
    } cases[] = {
        {L"\\Voredod\\DailyData\\20020403.dat", L"\\\\?\\Z:\\dev\\c\\Voredod\\DailyData\\20020403.dat"},
        {L"\\Windows\\VORURORU.TXT", L"\\\\?\\Z:\\dev\\c\\Windows\\VORURORU.TXT"},
        {L"\\", L"\\\\?\\Z:\\dev\\c"},
        {L"\\DailyData\\*.d*", L"\\\\?\\Z:\\dev\\c\\DailyData\\*.d*"},
        {L"\\\\Voredod\\.\\x.dat", L"\\\\?\\Z:\\dev\\c\\Voredod\\x.dat"},
        {L"/Voredod/x.dat", L"\\\\?\\Z:\\dev\\c\\Voredod\\x.dat"},
        {L"Voredod\\x.dat", L"\\\\?\\Z:\\dev\\c\\Voredod\\x.dat"},
        {L"\\My Documents\\日誌\\a..b.dat", L"\\\\?\\Z:\\dev\\c\\My Documents\\日誌\\a..b.dat"},
        // Names that only begin like a host device are ordinary names.
        {L"\\Voredod\\COM10.dat", L"\\\\?\\Z:\\dev\\c\\Voredod\\COM10.dat"},
        {L"\\CONSOLE\\NULL.dat", L"\\\\?\\Z:\\dev\\c\\CONSOLE\\NULL.dat"},
        {L"\\Voredod\\com0.dat", L"\\\\?\\Z:\\dev\\c\\Voredod\\com0.dat"},
    };
    for (const Case &c : cases) {
        std::wstring host;
        EXPECT_TRUE(MapDevicePath(L"Z:\\dev\\c", c.devicePath, &host)) << c.devicePath;
        EXPECT_EQ(host, c.hostPath);
    }
}

TEST(MapDevicePath, RefusesPathsThatLeaveTheRoot)
{
    // In the second path the first ".." returns to the root and the next one would climb above it.
    // A colon is refused both after a drive letter and before a stream name.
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

TEST(MapDevicePath, RefusesHostDeviceNamesInAnyPart)
{
    // Case is ignored, and only the text before the first dot counts, without trailing spaces:
    // "nul .dat" is NUL and "COM9.a.b" is COM9.
    const wchar_t *refused[] = {
        L"\\NUL",           L"\\Voredod\\COM1.dat", L"AUX.dat",          L"\\Voredod\\con",
        L"\\prn\\x.dat",     L"\\Voredod\\Lpt9.txt", L"\\Voredod\\nul .dat", L"\\COM9.a.b",
        L"\\Voredod\\lpt1",  L"/aux/x.dat",
    };
    for (const wchar_t *path : refused) {
        std::wstring host = L"unchanged";
        EXPECT_FALSE(MapDevicePath(L"Z:\\dev\\c", path, &host)) << path;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME)) << path;
        EXPECT_EQ(host, L"unchanged");
    }
}

TEST(MapDevicePath, TakesDevicePathsOf259CharactersUnderAnyRoot)
{
    // The root has 404 characters and the device path 259, so with the four-character prefix the
    // host path reaches 667. The limit applies to the device path alone.
    const std::wstring longRoot = L"Z:\\" + std::wstring(200, L'r') + L"\\" + std::wstring(200, L's');
    const std::wstring fits = L"\\" + std::wstring(kLongestDevicePath - 1, L'a');
    std::wstring host;
    ASSERT_TRUE(MapDevicePath(longRoot, fits, &host));
    EXPECT_EQ(host, L"\\\\?\\" + longRoot + fits);
    EXPECT_FALSE(MapDevicePath(longRoot, fits + L"a", &host));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}

TEST(LocationInside, TakesTheRootAndWhatLiesBelowIt)
{
    const std::wstring root = L"\\\\?\\Z:\\dev\\c";
    EXPECT_TRUE(LocationInside(root, root));
    EXPECT_TRUE(LocationInside(root, root + L"\\Voredod"));
    EXPECT_TRUE(LocationInside(root, L"\\\\?\\z:\\DEV\\C\\x.dat"));
    // Sharing the root's leading text is not enough: after it the path must end or go on with a
    // backslash.
    EXPECT_FALSE(LocationInside(root, L"\\\\?\\Z:\\dev\\cc\\x.dat"));
    EXPECT_FALSE(LocationInside(root, L"\\\\?\\Z:\\dev"));
    EXPECT_FALSE(LocationInside(root, L""));
    EXPECT_FALSE(LocationInside(L"", root));
}

} // namespace
