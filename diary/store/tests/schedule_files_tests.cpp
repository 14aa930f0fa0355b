/*
 * Checks appending to and removing from a day's entry file, and colouring a day in its week's
 * settings file, by comparing the bytes left on disk. Texts go in as wide strings and are expected
 * back as Shift-JIS with CR LF line breaks. Failures are provoked in two ways, by a write limit
 * smaller than the new content and by holding the file open, and each time the old content must
 * survive. The write limit outlives a single call, so the fixture lifts it after each test.
 */
#include "schedule_files.h"
#include "day_file_fixture.h"

#include "file_replace.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace {

class ScheduleFilesTest : public DayFileFixture {
protected:
    ScheduleFilesTest() : DayFileFixture(L"C:\\tests\\diaryfiles-schedule") {}

    void TearDown() override
    {
        // The limit stays in force until it is set again, and a failed ASSERT leaves the test body
        // early. Lifting it here keeps later tests from failing on their writes.
        SetReplaceWriteLimit(SIZE_MAX);
        DayFileFixture::TearDown();
    }

    // Gives the file a write time long past, as a file synchronised a year ago has.
    static FILETIME SetOldWriteTime(const std::wstring &path)
    {
        // The third field is the day of the week, which the conversion ignores, so this is 2 April
        // 2001, 9:30.
        SYSTEMTIME past{2001, 4, 0, 2, 9, 30, 0, 0};
        FILETIME time{};
        SystemTimeToFileTime(&past, &time);
        // Opening with FILE_WRITE_ATTRIBUTES is enough to set the time and leaves the content
        // alone. If the open fails, SetFileTime fails on the invalid handle and the EXPECT reports
        // it.
        HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
        CloseHandle(file);
        return time;
    }

    static FILETIME LastWriteTime(const std::wstring &path)
    {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime;
    }

    // The names in the day-file folder, to see that no temporary file was left behind.
    std::wstring FolderNames() const
    {
        // Each name is followed by a space, so a folder holding one file gives "20020401.dat " and
        // a leftover file would make the string longer. Names that begin with a dot are passed
        // over, which drops the "." and ".." entries.
        std::wstring names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\DailyData\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (found.cFileName[0] != L'.')
                names += std::wstring(found.cFileName) + L" ";
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }
};

TEST_F(ScheduleFilesTest, LinesAreAppendedAndRemoved)
{
    std::wstring path = DayFile(kMonday, kEntryFile);
    ASSERT_EQ(AppendToDayFile(path.c_str(), L"会議", true), kStatusOk);
    ASSERT_EQ(AppendToDayFile(path.c_str(), L"xyz", true), kStatusOk);
    ASSERT_EQ(AppendToDayFile(path.c_str(), L"会議", false), kStatusOk);
    EXPECT_EQ(FileContent(path), ToShiftJis(L"会議\r\nxyz\r\n会議"));
    // Both lines that equal the text go, the first and the unterminated last one, so one call
    // removes every duplicate.
    ASSERT_EQ(RemoveFromDayFile(path.c_str(), L"会議"), kStatusOk);
    EXPECT_EQ(FileContent(path), "xyz\r\n");

    // The new text starts a line of its own, whatever the old last line ended with.
    const struct {
        // A line break is put in front of the new text unless the file is empty or already ends
        // with CR LF. A lone LF does not count as an end, so "abc\n" becomes "abc\n\r\ndef\r\n".
        // The flag decides only whether the new line gets a CR LF of its own.
        const char *before;
        bool lineEnd;
        const char *after;
    } appends[] = {
        {"abc", true, "abc\r\ndef\r\n"},
        {"abc", false, "abc\r\ndef"},
        {"abc\r\n", true, "abc\r\ndef\r\n"},
        {"abc\n", true, "abc\n\r\ndef\r\n"},
        {"", true, "def\r\n"},
    };
    for (const auto &a : appends) {
        SCOPED_TRACE(a.before);
        ASSERT_TRUE(WriteFileBytes(path, a.before));
        ASSERT_EQ(AppendToDayFile(path.c_str(), L"def", a.lineEnd), kStatusOk);
        EXPECT_EQ(FileContent(path), a.after);
    }

    // Only whole lines match, so "abcd" stays while both "abc" lines go. The empty line disappears
    // too, because the file is rewritten without it.
    ASSERT_TRUE(WriteFileBytes(path, "abc\r\n\r\nxyz\r\nabcd\r\nabc"));
    ASSERT_EQ(RemoveFromDayFile(path.c_str(), L"abc"), kStatusOk);
    EXPECT_EQ(FileContent(path), "xyz\r\nabcd\r\n");
    ASSERT_TRUE(WriteFileBytes(path, "abc\r\nxyz\r\nabc"));
    ASSERT_EQ(RemoveFromDayFile(path.c_str(), L"abc"), kStatusOk);
    EXPECT_EQ(FileContent(path), "xyz\r\n");

    // Removing from a day without a file succeeds and must not create one.
    std::wstring missing = DayFile(kMonday + 1, kEntryFile);
    EXPECT_EQ(RemoveFromDayFile(missing.c_str(), L"abc"), kStatusOk);
    EXPECT_EQ(FileContent(missing), "<none>");
}

TEST_F(ScheduleFilesTest, AWaveDashTypedOnAnotherSystemIsStoredAsTheCodePagesOwn)
{
    std::wstring path = DayFile(kMonday, kEntryFile);
    ASSERT_EQ(AppendToDayFile(path.c_str(), L"9時\u301C10時", true), kStatusOk);
    // The two bytes are spelled out because code page 932 pairs 81 60 with U+FF5E and not with the
    // U+301C that was typed. The removal below passes U+301C again, so it finds the line only if
    // its text goes through the same replacement.
    EXPECT_EQ(FileContent(path), ToShiftJis(L"9時") + "\x81\x60" + ToShiftJis(L"10時") + "\r\n");
    ASSERT_EQ(RemoveFromDayFile(path.c_str(), L"9時\u301C10時"), kStatusOk);
    EXPECT_EQ(FileContent(path), "");
}

TEST_F(ScheduleFilesTest, ARemovalThatTakesNothingOutLeavesTheFileAndItsTime)
{
    std::wstring path = DayFile(kMonday, kEntryFile);
    const std::string old = ToShiftJis(L"会議\r\n昼食");
    ASSERT_TRUE(WriteFileBytes(path, old));
    // With an old time on the file, any rewrite during the test would show as a newer one.
    // Comparing the content alone would miss a rewrite with the same bytes.
    const FILETIME written = SetOldWriteTime(path);
    ASSERT_EQ(RemoveFromDayFile(path.c_str(), L"夕食"), kStatusOk);
    EXPECT_EQ(FileContent(path), old);
    FILETIME after = LastWriteTime(path);
    EXPECT_EQ(CompareFileTime(&written, &after), 0);
}

TEST_F(ScheduleFilesTest, AFailedAppendLeavesTheOldFileWhole)
{
    std::wstring path = DayFile(kMonday, kEntryFile);
    const std::string old = ToShiftJis(L"会議\r\n昼食\r\n");
    ASSERT_TRUE(WriteFileBytes(path, old));
    // The old content is 12 bytes and the new line needs 18 more, so a limit of 15 stops the write
    // after the old lines, in the middle of the new text. An append made directly to the file
    // would leave a torn line there.
    SetReplaceWriteLimit(old.size() + 3);
    EXPECT_EQ(AppendToDayFile(path.c_str(), L"長い予定の文字列", true), kStatusWriteFailed);
    EXPECT_EQ(FileContent(path), old);
    EXPECT_EQ(FolderNames(), L"20020401.dat ");
}

TEST_F(ScheduleFilesTest, AFailedRemovalLeavesTheOldFile)
{
    std::wstring path = DayFile(kMonday, kEntryFile);
    const std::string old = ToShiftJis(L"会議\r\n昼食\r\n会議\r\n夕食\r\n");
    ASSERT_TRUE(WriteFileBytes(path, old));
    // The file without its two matching lines would still be 12 bytes, well over the limit of 3.
    SetReplaceWriteLimit(3);
    EXPECT_EQ(RemoveFromDayFile(path.c_str(), L"会議"), kStatusWriteFailed);
    EXPECT_EQ(FileContent(path), old);
    EXPECT_EQ(FolderNames(), L"20020401.dat ");

    FileHeldElsewhere held(path);
    ASSERT_TRUE(held.Held());
    // With the limit lifted, the open handle is the only thing left that can make these two calls
    // fail.
    SetReplaceWriteLimit(SIZE_MAX);
    EXPECT_EQ(AppendToDayFile(path.c_str(), L"abc", true), kStatusWriteFailed);
    EXPECT_EQ(RemoveFromDayFile(path.c_str(), L"会議"), kStatusWriteFailed);
}

TEST_F(ScheduleFilesTest, MarksColourTheDayInItsWeeksSettingsFile)
{
    // The entry has one digit for each day from Monday to Sunday, 2 for R and 1 for B, and 0000012
    // is the default. Friday is the fifth digit, so R gives 0000212. Digits missing from a short
    // entry come from the default at their own places: 12 becomes 12 followed by 00212. Other
    // marks, such as a space or a small r, change nothing.
    const DayNumber friday = DayNumberOf(2002, 5, 3);
    const DayNumber sunday = DayNumberOf(2002, 5, 5);
    const DayNumber saturday = DayNumberOf(2002, 5, 4);
    struct Case {
        const char *before;  // null: no settings file
        DayNumber day;
        wchar_t mark;
        const char *after;   // null: still no file
    } cases[] = {
        {nullptr, friday, L'R', "[DAYCOLOR]\r\nHoliday=0000212\r\n"},
        {nullptr, friday, L'B', "[DAYCOLOR]\r\nHoliday=0000112\r\n"},
        {nullptr, saturday, L'B', nullptr},  // the default colours need no file
        {nullptr, friday, L' ', nullptr},
        {nullptr, friday, L'r', nullptr},
        {"[SG]\r\nTakeOver=1\r\n", sunday, L'B',
         "[SG]\r\nTakeOver=1\r\n[DAYCOLOR]\r\nHoliday=0000011\r\n"},
        {"[DAYCOLOR]\r\nHoliday=1000012\r\n[SG]\r\nTakeOver=1\r\n", friday, L'R',
         "[DAYCOLOR]\r\nHoliday=1000212\r\n[SG]\r\nTakeOver=1\r\n"},
        {"[DAYCOLOR]\r\nHoliday=1000012\r\n", DayNumberOf(2002, 4, 29), L'B',
         "[DAYCOLOR]\r\nHoliday=1000012\r\n"},
        // An entry with fewer digits is replaced up to its own line end only.
        {"[DAYCOLOR]\r\nHoliday=12\r\n[SG]\r\nTakeOver=1\r\n", friday, L'R',
         "[DAYCOLOR]\r\nHoliday=1200212\r\n[SG]\r\nTakeOver=1\r\n"},
        {"[DAYCOLOR]\r\nHoliday=\r\nX", friday, L'B', "[DAYCOLOR]\r\nHoliday=0000112\r\nX"},
        {"Holiday=1", friday, L'R', "Holiday=1000212"},
    };
    // Friday, Saturday and Sunday all share the file named after the Monday of their week, here 29
    // April.
    const std::wstring settingsFile = DayFile(DayNumberOf(2002, 4, 29), kWeekSettingsFile);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.before ? c.before : "<none>") << " " << c.day << " "
                                        << static_cast<char>(c.mark));
        // Each case starts without a file, so one that expects none cannot see what the case
        // before it wrote.
        DeleteFileW(settingsFile.c_str());
        if (c.before) {
            ASSERT_TRUE(WriteFileBytes(settingsFile, c.before));
        }
        SetDayColour(c.day, c.mark);
        EXPECT_EQ(FileContent(settingsFile), c.after ? c.after : "<none>");
    }
    // The next week has a file of its own.
    DeleteFileW(settingsFile.c_str());
    // 6 May is the Monday after, so its first digit changes and the file of the earlier week must
    // not come back.
    SetDayColour(DayNumberOf(2002, 5, 6), L'R');
    EXPECT_EQ(FileContent(settingsFile), "<none>");
    EXPECT_EQ(FileContent(DayFile(DayNumberOf(2002, 5, 6), kWeekSettingsFile)),
              "[DAYCOLOR]\r\nHoliday=2000012\r\n");
}

} // namespace
