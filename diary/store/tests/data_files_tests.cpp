/*
 * Checks how paths are joined and day files named, how text passes between UTF-16 and Shift-JIS,
 * and how the open functions treat a real file. The naming test sets the global dataFolder and
 * empties it again, since other code in the same process reads it. The conversions expect an ANSI
 * code page of 932, and the file test works in a scratch folder that it creates and removes.
 */
#include "data_files.h"
#include "device_testing.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const std::wstring kScratch = L"C:\\tests\\diaryfiles-data";

TEST(JoinPathTest, OneBackslashBetweenFolderAndName)
{
    // A folder that already ends in a backslash gets no second one, and an empty folder leaves the
    // bare name, with no leading backslash.
    struct Case {
        const wchar_t *folder, *name, *joined;
    } cases[] = {
        {L"\\Voredod", L"DailyData", L"\\Voredod\\DailyData"},
        {L"\\Voredod\\", L"DailyData", L"\\Voredod\\DailyData"},
        {L"\\", L"DailyData", L"\\DailyData"},
        {L"", L"vemo.htp", L"vemo.htp"},
    };
    for (const Case &c : cases) {
        wchar_t joined[kPathLength];
        ASSERT_TRUE(JoinPath(c.folder, c.name, joined, kPathLength));
        EXPECT_STREQ(joined, c.joined);
    }
}

TEST(JoinPathTest, TooLongPathIsRefusedNotCut)
{
    // 250 + 1 + 8 characters and the terminator just fill the buffer; one more character must be
    // refused.
    std::wstring folder(250, L'a');
    wchar_t joined[kPathLength];
    EXPECT_TRUE(JoinPath(folder.c_str(), L"12345678", joined, kPathLength));  // 259 characters
    EXPECT_FALSE(JoinPath(folder.c_str(), L"123456789", joined, kPathLength));
    // The buffer held the path joined before, so the empty string shows that a refusal clears it
    // and leaves no stale or shortened path.
    EXPECT_STREQ(joined, L"");
}

TEST(DiaryFilePathTest, NamesByKind)
{
    wcscpy_s(dataFolder, L"\\Voredod");
    // The weekly memo asked for with day 3385, 8 April, is named after 1 April, seven days
    // earlier; week settings and export keep the day they are given. The export goes into the data
    // folder itself, while an unknown kind such as 7 gets .txt inside DailyData.
    struct Case {
        DayNumber day;
        int kind;
        const wchar_t *path;
    } cases[] = {
        {3380, kEntryFile, L"\\Voredod\\DailyData\\20020403.dat"},
        {3385, kWeeklyMemoFile, L"\\Voredod\\DailyData\\20020401.dtw"},
        {3378, kWeekSettingsFile, L"\\Voredod\\DailyData\\20020401.ini"},
        {3378, kExportFile, L"\\Voredod\\20020401.txt"},
        {3378, 7, L"\\Voredod\\DailyData\\20020401.txt"},
    };
    for (const Case &c : cases) {
        wchar_t path[kPathLength];
        ASSERT_TRUE(DiaryFilePath(c.day, c.kind, path, kPathLength));
        EXPECT_STREQ(path, c.path);
    }
    wcscpy_s(dataFolder, L"\\");
    wchar_t path[kPathLength];
    ASSERT_TRUE(DiaryFilePath(3380, kEntryFile, path, kPathLength));
    EXPECT_STREQ(path, L"\\DailyData\\20020403.dat");
    // dataFolder is shared by the whole process, so it is emptied for the tests that follow.
    dataFolder[0] = L'\0';
}

TEST(TextConversionTest, ShiftJisBothWays)
{
    // The byte counts and the comparison below hold only under this code page, so the test stops
    // here under another.
    ASSERT_EQ(GetACP(), 932u);
    const wchar_t text[] = L"週の予定会議日誌です";  // 10 characters, 20 bytes
    char narrow[21];
    // The size given includes the terminator: 20 bytes of text do not fit into 20.
    EXPECT_EQ(ToNarrow(text, narrow, 20), kStatusBufferTooSmall);
    ASSERT_EQ(ToNarrow(text, narrow, 21), kStatusOk);
    EXPECT_EQ(std::string(narrow), ToShiftJis(text));

    wchar_t wide[11];
    EXPECT_EQ(ToWide(narrow, wide, 10), kStatusBufferTooSmall);
    ASSERT_EQ(ToWide(narrow, wide, 11), kStatusOk);
    EXPECT_STREQ(wide, text);

    EXPECT_EQ(ToWide(nullptr, wide, 11), kStatusConversionFailed);
    EXPECT_EQ(ToNarrow(nullptr, narrow, 21), kStatusConversionFailed);
}

TEST(TextConversionTest, NoCharacterChangesOnItsWayIntoShiftJis)
{
    char narrow[16];
    // Windows pairs the bytes 81 60 with U+FF5E, yet the wave dash U+301C must reach them too. The
    // expected literal is split because a hex escape would otherwise take in the digits after it.
    ASSERT_EQ(ToNarrow(L"10\u301C12", narrow, 16), kStatusOk);
    EXPECT_EQ(std::string(narrow), "10\x81\x60" "12");
    EXPECT_EQ(ToNarrow(L"\U00020BB7", narrow, 16), kStatusUnstorableText);
    // A best-fit conversion would quietly store "cafe"; the character has to be reported instead.
    EXPECT_EQ(ToNarrow(L"caf\u00E9", narrow, 16), kStatusUnstorableText);
}

TEST(TextConversionTest, BytesThatAreNotTextAreShownAsFarAsTheyCanBe)
{
    // The status reports the damage, but the readable part is still delivered. Each NUL, the
    // unassigned pair 85 40 and the lone lead byte at the end become one middle dot each. The
    // explicit length 6 keeps the NULs inside the string.
    const struct {
        std::string bytes;
        const wchar_t *shown;
        StatusCode status;
    } cases[] = {
        {"", L"", kStatusOk},
        {ToShiftJis(L"朝会\r\n夜"), L"朝会\r\n夜", kStatusOk},
        {std::string("ab\0\0cd", 6), L"ab・・cd", kStatusNotText},
        {"ab\x85\x40" "cd", L"ab・cd", kStatusNotText},
        {"abc\x82", L"abc・", kStatusNotText},
    };
    for (const auto &c : cases) {
        wchar_t shown[16];
        EXPECT_EQ(ToShownText(c.bytes.data(), c.bytes.size(), shown, 16), c.status) << c.bytes;
        EXPECT_STREQ(shown, c.shown);
    }
    wchar_t small[4];
    EXPECT_EQ(ToShownText("abcd", 4, small, 4), kStatusBufferTooSmall);
}

TEST(FileExistsTest, FindsFilesOnly)
{
    ASSERT_TRUE(CreateFolderPath(kScratch));
    std::wstring file = kScratch + L"\\present.dat";
    // An empty file counts as existing.
    ASSERT_TRUE(WriteFileBytes(file, ""));
    EXPECT_TRUE(FileExists(file.c_str()));
    EXPECT_FALSE(FileExists((kScratch + L"\\absent.dat").c_str()));

    HANDLE appended = OpenForWrite(file.c_str());
    ASSERT_NE(appended, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(appended, "ab", 2, &written, nullptr));
    CloseHandle(appended);
    // Opening again for writing must append, so "cd" lands behind "ab" and does not replace it.
    appended = OpenForWrite(file.c_str());
    EXPECT_TRUE(WriteFile(appended, "cd", 2, &written, nullptr));
    CloseHandle(appended);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(file, &bytes));
    EXPECT_EQ(bytes, "abcd");

    HANDLE reader = OpenForRead(file.c_str());
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenForUpdate(file.c_str()), INVALID_HANDLE_VALUE);  // no sharing
    // Closed before the folder is removed, as an open handle can keep a file from being deleted.
    CloseHandle(reader);
    RemoveFolderTree(kScratch);
}

} // namespace
