/*
 * Tests the profile functions of CApplication against the current user's registry. SetRegistryKey
 * chooses the key, and below it the values lie under the application's name and then the section,
 * so kSectionPath ends in FrameworkTests\ADD_0. The fixture deletes the whole tree before and
 * after each test, which keeps values of one test out of the next. Several tests read the registry
 * directly as well, so that a write and a read sharing the same mistake would still be noticed.
 */
#include <gtest/gtest.h>
#include "device_testing.h"
#include "modal_driver.h"

namespace {

constexpr wchar_t kKey[] = L"VemoFrameworkTests";
constexpr wchar_t kKeyPath[] = L"software\\VemoFrameworkTests";
constexpr wchar_t kSectionPath[] = L"software\\VemoFrameworkTests\\FrameworkTests\\ADD_0";

bool KeyExists(const wchar_t *path)
{
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

bool ValueExists(const wchar_t *path, const wchar_t *name)
{
    // With no buffer and no size RegGetValueW copies nothing and just reports whether the value is
    // there; RRF_RT_ANY accepts whatever type it has.
    return RegGetValueW(HKEY_CURRENT_USER, path, name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

class Profile : public testing::Test {
protected:
    void SetUp() override
    {
        DeleteRegistryTree(HKEY_CURRENT_USER, kKeyPath);
        app.SetRegistryKey(kKey);
    }
    void TearDown() override { DeleteRegistryTree(HKEY_CURRENT_USER, kKeyPath); }

    TestApplication app;
};

TEST_F(Profile, ReadingAMissingSectionGivesTheDefaultsAndCreatesTheSubkey)
{
    EXPECT_EQ(app.GetProfileInt(L"ADD_0", L"HANDLE", 0), 0u);
    // The read above is the only access so far, so it must have created the section.
    EXPECT_TRUE(KeyExists(kSectionPath));
    // The default passes through an unsigned result: -1 comes back as 0xFFFFFFFF, and callers need
    // a cast to see the negative number.
    EXPECT_EQ(app.GetProfileInt(L"ADD_0", L"TIMETYPE", -1), static_cast<UINT>(-1));
    EXPECT_EQ(app.GetProfileString(L"ADD_0", L"DIALOGMESSAGE", L"NOT SET"), L"NOT SET");
    EXPECT_EQ(app.GetProfileString(L"ADD_0", L"DIALOGMESSAGE"), L"");
}

TEST_F(Profile, WrittenValuesLieUnderSoftwareKeyApplicationSectionWithTheirTypes)
{
    EXPECT_TRUE(app.WriteProfileInt(L"ADD_0", L"HANDLE", 2));
    EXPECT_TRUE(app.WriteProfileString(L"ADD_0", L"DIALOGMESSAGE", L"時間がたちましたよ～"));

    DWORD handle = 0, size = sizeof(handle);
    // The type filter makes this fail unless the value was stored as a DWORD.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kSectionPath, L"HANDLE", RRF_RT_REG_DWORD, nullptr,
                           &handle, &size), ERROR_SUCCESS);
    EXPECT_EQ(handle, 2u);
    wchar_t text[64];
    // Has to be set again: the call above left the byte count of the DWORD, 4, in it.
    size = sizeof(text);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kSectionPath, L"DIALOGMESSAGE", RRF_RT_REG_SZ,
                           nullptr, text, &size), ERROR_SUCCESS);
    EXPECT_STREQ(text, L"時間がたちましたよ～");

    EXPECT_EQ(app.GetProfileInt(L"ADD_0", L"HANDLE", 0), 2u);
    EXPECT_EQ(app.GetProfileString(L"ADD_0", L"DIALOGMESSAGE", L"NOT SET"), L"時間がたちましたよ～");
}

TEST_F(Profile, OverwritingNegativeAndEmptyValuesReadBackAsWritten)
{
    app.WriteProfileInt(L"0", L"TIMETYPE", 4);
    app.WriteProfileInt(L"0", L"TIMETYPE", -3);
    EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"0", L"TIMETYPE", 0)), -3);
    app.WriteProfileString(L"0", L"EXECAPNAME", L"");
    EXPECT_EQ(app.GetProfileString(L"0", L"EXECAPNAME", L"NOT SET"), L"");
}

TEST_F(Profile, NullTextDeletesTheEntryAndLeavesTheSection)
{
    app.WriteProfileString(L"0", L"EXECAPNAME", L"webview.exe");
    app.WriteProfileInt(L"0", L"HANDLE", 0);
    app.WriteProfileString(L"0", L"EXECAPNAME", nullptr);
    constexpr wchar_t section[] = L"software\\VemoFrameworkTests\\FrameworkTests\\0";
    // Asked of the registry itself, since GetProfileString would give the same default for an
    // entry that exists with another type.
    EXPECT_FALSE(ValueExists(section, L"EXECAPNAME"));
    EXPECT_TRUE(ValueExists(section, L"HANDLE"));
    EXPECT_EQ(app.GetProfileString(L"0", L"EXECAPNAME", L"NOT SET"), L"NOT SET");
}

TEST_F(Profile, EntryOfAnotherTypeGivesTheDefault)
{
    app.WriteProfileString(L"0", L"HANDLE", L"2");
    app.WriteProfileInt(L"0", L"EXECAPNAME", 5);
    // The text "2" is not converted to a number; the type decides, and the default 9 comes back.
    EXPECT_EQ(app.GetProfileInt(L"0", L"HANDLE", 9), 9u);
    EXPECT_EQ(app.GetProfileString(L"0", L"EXECAPNAME", L"NOT SET"), L"NOT SET");
}

TEST(ProfileWithoutKey, GivesDefaultsAndWritesNothing)
{
    DeleteRegistryTree(HKEY_CURRENT_USER, kKeyPath);
    // A local object, not the fixture's, because SetRegistryKey must not have been called on it.
    TestApplication app;
    EXPECT_FALSE(app.WriteProfileInt(L"0", L"HANDLE", 1));
    EXPECT_EQ(app.GetProfileInt(L"0", L"HANDLE", 7), 7u);
    EXPECT_EQ(app.GetProfileString(L"0", L"X", L"d"), L"d");
    // This is where the values would land if the missing key name were simply left out of the
    // path.
    EXPECT_FALSE(KeyExists(L"software\\FrameworkTests"));
}

} // namespace
