/*
 * Checks the conditions kept in a state file as one comma-separated line: from date, to date,
 * days, days for old contents and a calendar flag. ReadConditionFields is tested on bytes alone;
 * LoadConditions and SaveConditions are tested on a real file in a scratch folder that the
 * StateFile fixture makes anew around each test. Loading replaces the conditions when the file
 * exists, and saving writes a line that loading turns back into the same values.
 */
#include "conditions_file.h"
#include "device_testing.h"
#include "file_replace.h"
#include "test_program_folder.h"

#include <gtest/gtest.h>

namespace {

// Options holding the given conditions and nothing else.
SyncOptions Conditions(const wchar_t *dateFrom, const wchar_t *dateTo, const wchar_t *days,
                       const wchar_t *backupDays = L"", bool dayCalendar = false)
{
    SyncOptions options;
    options.dateFrom = dateFrom;
    options.dateTo = dateTo;
    options.days = days;
    options.backupDays = backupDays;
    options.dayCalendar = dayCalendar;
    return options;
}


const std::wstring kScratch = L"C:\\tests\\trunvo-conditions";
const std::wstring kStateFile = kScratch + L"\\Trunvo.sys";

class StateFile : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an interrupted run may have left, since the missing-file test needs the
        // state file to be absent.
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kScratch));
    }
    void TearDown() override { RemoveFolderTree(kScratch); }
};

TEST(ReadConditionFields, FollowsTheReadingRules)
{
    // A line without a comma, such as "12", gives nothing. A line break, a zero byte or a byte
    // such as 0x82 ends the reading, so "1998\0,2,3" gives the from date alone. The fifth field
    // turns the calendar on when it is exactly "1"; "5" and "10" do not.
    struct Case {
        // A std::string, so that a row can hold a zero byte; that row passes its length, 9,
        // because a plain literal would end at the zero.
        std::string bytes;
        const wchar_t *dateFrom;
        const wchar_t *dateTo;
        const wchar_t *days;
        const wchar_t *backupDays;
        bool dayCalendar = false;
    } cases[] = {
        {"19980601,19980630,30", L"19980601", L"19980630", L"30", L""},
        {",,30", L"", L"", L"30", L""},
        {",,", L"", L"", L"", L""},
        {"12", L"", L"", L"", L""},
        {"00000000,99999999,", L"00000000", L"99999999", L"", L""},
        {",,,90", L"", L"", L"", L"90"},
        {"1,2,3,4,5", L"1", L"2", L"3", L"4"},
        {"19980601,19980630,30\r\nmore", L"19980601", L"19980630", L"30", L""},
        {std::string("1998\0,2,3", 9), L"1998", L"", L"", L""},
        {"1998\x82\xa0,2,3", L"1998", L"", L"", L""},
        {",,30,,1", L"", L"", L"30", L"", true},
        {"1,2,3,90,1,more", L"1", L"2", L"3", L"90", true},
        {",,30,,10", L"", L"", L"30", L"", false},
    };
    for (const Case &c : cases) {
        // Starts from filled fields, so a field absent from the bytes passes only if the reading
        // clears it. pcPattern is not a condition and must survive.
        SyncOptions options = Conditions(L"x", L"y", L"z", L"7", true);
        options.pcPattern = L"P";
        ReadConditionFields(c.bytes, options);
        EXPECT_EQ(options.dayCalendar, c.dayCalendar) << c.bytes;
        EXPECT_EQ(options.dateFrom, c.dateFrom) << c.bytes;
        EXPECT_EQ(options.dateTo, c.dateTo) << c.bytes;
        EXPECT_EQ(options.days, c.days) << c.bytes;
        EXPECT_EQ(options.backupDays, c.backupDays) << c.bytes;
        EXPECT_EQ(options.pcPattern, L"P");
    }
}

TEST_F(StateFile, MissingFileIsCreatedAndKeepsTheCommandLineValues)
{
    SyncOptions options = Conditions(L"19980601", L"99999999", L"90");
    LoadConditions(kStateFile, options);
    EXPECT_EQ(options.dateFrom, L"19980601");
    EXPECT_EQ(options.dateTo, L"99999999");
    EXPECT_EQ(options.days, L"90");
    std::string bytes;
    // bytes is empty already, so the successful read is what shows that the file was created.
    ASSERT_TRUE(ReadFileBytes(kStateFile, &bytes));
    EXPECT_EQ(bytes, "");

    // An existing file replaces them, even an empty one.
    LoadConditions(kStateFile, options);
    EXPECT_EQ(options.dateFrom, L"");
    EXPECT_EQ(options.days, L"");
}

TEST_F(StateFile, SavesOneLineAndLoadsItBack)
{
    // Longer than the new line, so that leftover old text would show if the save wrote over the
    // file without cutting it.
    ASSERT_TRUE(WriteFileBytes(kStateFile, "an older and much longer line of conditions"));
    SyncOptions saved = Conditions(L"19980601", L"19980630", L"30");
    ASSERT_TRUE(SaveConditions(kStateFile, saved));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kStateFile, &bytes));
    EXPECT_EQ(bytes, "19980601,19980630,30");

    SyncOptions loaded = Conditions(L"", L"", L"90");
    LoadConditions(kStateFile, loaded);
    EXPECT_EQ(loaded.dateFrom, L"19980601");
    EXPECT_EQ(loaded.dateTo, L"19980630");
    EXPECT_EQ(loaded.days, L"30");

    ASSERT_TRUE(SaveConditions(kStateFile, SyncOptions{}));
    ASSERT_TRUE(ReadFileBytes(kStateFile, &bytes));
    EXPECT_EQ(bytes, ",,");

    // The days old contents are kept go back only when the file gave them.
    SyncOptions keeping = Conditions(L"", L"", L"", L"90");
    ASSERT_TRUE(SaveConditions(kStateFile, keeping));
    ASSERT_TRUE(ReadFileBytes(kStateFile, &bytes));
    EXPECT_EQ(bytes, ",,,90");

    // The calendar choice comes after them, with an empty field before it when needed.
    SyncOptions calendar = Conditions(L"", L"", L"30", L"", true);
    ASSERT_TRUE(SaveConditions(kStateFile, calendar));
    ASSERT_TRUE(ReadFileBytes(kStateFile, &bytes));
    EXPECT_EQ(bytes, ",,30,,1");
    SyncOptions reloaded;
    LoadConditions(kStateFile, reloaded);
    EXPECT_TRUE(reloaded.dayCalendar);
    EXPECT_EQ(reloaded.days, L"30");
}

TEST_F(StateFile, AFailedSaveKeepsTheConditionsLastSaved)
{
    ASSERT_TRUE(WriteFileBytes(kStateFile, "19980601,19980630,30"));
    SetReplaceWriteLimit(4);
    // EXPECT and not ASSERT: the limit outlives the test, and an early return would leave it set
    // for later tests. The new line has 19 bytes, well over the limit of 4.
    EXPECT_FALSE(SaveConditions(kStateFile, Conditions(L"20020401", L"20020430", L"7")));
    SetReplaceWriteLimit(SIZE_MAX);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kStateFile, &bytes));
    EXPECT_EQ(bytes, "19980601,19980630,30");
}

TEST(StateFilePath, IsBesideTheProgram)
{
    EXPECT_EQ(StateFilePath(), TestProgramFolder() + L"\\Trunvo.sys");
}

} // namespace
