/*
 * Checks how the recorded install location becomes the data folder and how that folder is then
 * made ready. Each test writes bytes to the device's install-location file, calls
 * ReadInstallLocation and looks at the shared global dataFolder, from which DiaryFilePath and
 * EnsureDataFolders work. A reading therefore has to come before either of them, unless a test
 * fills dataFolder itself.
 */
#include "data_files.h"
#include "device_testing.h"
#include "messages.h"
#include "message_box_recorder.h"

#include <gtest/gtest.h>
#include <string>

// The install-location file belongs to the whole device, so these tests run alone.
namespace {

const std::wstring kScratch = L"C:\\tests\\diaryfiles-install";

// Tests here replace the device's install-location file; the original comes back afterwards.
class InstallLocationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Remembers whether there was a file at all, so that a device without one is left without
        // one.
        hadFile = ReadFileBytes(kInstallLocationFile, &original);
        DeleteFileW(kInstallLocationFile);
    }
    void TearDown() override
    {
        DeleteFileW(kInstallLocationFile);
        if (hadFile) {
            // EXPECT rather than ASSERT: a failed restore must not skip the clearing of dataFolder
            // and the scratch folder below.
            EXPECT_TRUE(WriteFileBytes(kInstallLocationFile, original));
        }
        dataFolder[0] = L'\0';
        RemoveFolderTree(kScratch);
    }

    bool hadFile = false;
    std::string original;
};

TEST_F(InstallLocationTest, MissingFileGivesTheDefaultFolder)
{
    // A missing file counts as success with a default, unlike a file that exists but cannot be
    // read.
    EXPECT_TRUE(ReadInstallLocation());
    EXPECT_STREQ(dataFolder, L"\\Voredod");
    wchar_t path[kPathLength];
    ASSERT_TRUE(DiaryFilePath(3380, kEntryFile, path, kPathLength));
    EXPECT_STREQ(path, L"\\Voredod\\DailyData\\20020403.dat");
}

TEST_F(InstallLocationTest, PathEndsAtTheFirstCrOrNul)
{
    const std::string japanese = ToShiftJis(L"\\ﾏｲ文書\\日誌");
    // The second entry gives its length, 38, because a plain literal would end at its NUL: 19
    // characters of folder, the NUL and 18 characters of older text. The last entry records 301
    // characters, of which 259 are kept: the backslash and 258 letters.
    struct Case {
        std::string bytes;
        std::wstring folder;
    } cases[] = {
        {std::string("\\My Documents\\Diary\r\n"), L"\\My Documents\\Diary"},
        {std::string("\\My Documents\\Diary\0\\Older\\Longer\\Text", 38), L"\\My Documents\\Diary"},
        {std::string("\\My Documents\\Diary\rrest"), L"\\My Documents\\Diary"},
        {std::string("\\My Documents\\Diary"), L"\\My Documents\\Diary"},
        {japanese + "\r\n", L"\\ﾏｲ文書\\日誌"},
        {"\\" + std::string(300, 'a'), L"\\" + std::wstring(258, L'a')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes.substr(0, 40));
        ASSERT_TRUE(WriteFileBytes(kInstallLocationFile, c.bytes));
        EXPECT_TRUE(ReadInstallLocation());
        EXPECT_EQ(std::wstring(dataFolder), c.folder);
    }
}

// The folder is taken only as setup would record it: a device path in Shift-JIS.
TEST_F(InstallLocationTest, FoldersOutsideTheDeviceAreRefusedWithTheirFault)
{
    // The length 9 keeps the leading NUL, which ends the path before it starts, so the folder is
    // empty. In the bytes 82 FF, FF cannot follow a Shift-JIS lead byte. A lone LF does not end
    // the path as CR does; it stays in it and makes it notText.
    const struct {
        std::string bytes;
        InstallLocationFault fault;
    } cases[] = {
        {"\\My Documents\\Diary\r\n", InstallLocationFault::none},
        {"Z:\\tmp\\diary\r\n", InstallLocationFault::drive},
        {"\\Z:\\tmp\r\n", InstallLocationFault::drive},
        {"\\\\host\\share\r\n", InstallLocationFault::network},
        {"My Documents\r\n", InstallLocationFault::notDevicePath},
        {"", InstallLocationFault::empty},
        {std::string("\0\\Voredod", 9), InstallLocationFault::empty},
        {"\\\x82\xff\r\n", InstallLocationFault::notText},
        {"\\Voredod\n", InstallLocationFault::notText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes);
        ASSERT_TRUE(WriteFileBytes(kInstallLocationFile, c.bytes));
        // Starts as a fault that no case expects, so a call that leaves it unset fails the
        // comparison.
        InstallLocationFault fault = InstallLocationFault::unreadable;
        EXPECT_EQ(ReadInstallLocation(&fault), c.fault == InstallLocationFault::none);
        EXPECT_EQ(fault, c.fault);
        if (c.fault != InstallLocationFault::none) {
            EXPECT_STREQ(dataFolder, L"");
        }
    }
}

TEST_F(InstallLocationTest, UnreadableFileLeavesNoFolderAndStopsTheStart)
{
    ASSERT_TRUE(WriteFileBytes(kInstallLocationFile, "\\My Documents\\Diary\r\n"));
    {
        // Holds the file only for this block; it can be read again once the block ends.
        FileHeldElsewhere held(kInstallLocationFile);
        ASSERT_TRUE(held.Held());
        EXPECT_FALSE(ReadInstallLocation());
        EXPECT_STREQ(dataFolder, L"");
    }
    // The file is free again, but nothing has reread it: the empty dataFolder alone makes this
    // fail.
    EXPECT_EQ(EnsureDataFolders(), kStatusFolderFailed);
    MessageBoxRecorder boxes;
    ReportStatus(nullptr, EnsureDataFolders());
    EXPECT_EQ(boxes.OnlyText(), L"異常が発生しました。処理を中断します。");
}

TEST_F(InstallLocationTest, DataFoldersAreCreatedOnceAndFailuresGive53)
{
    ASSERT_TRUE(CreateFolderPath(kScratch));
    // Recorded as a device path, as setup records it.
    std::wstring folder = kScratch + L"\\data";
    // Dropping the two characters "C:" leaves \tests\diaryfiles-install\data, since a path with a
    // drive would be refused.
    ASSERT_TRUE(WriteFileBytes(kInstallLocationFile, ToShiftJis(folder.substr(2)) + "\r\n"));
    ASSERT_TRUE(ReadInstallLocation());
    EXPECT_EQ(EnsureDataFolders(), kStatusOk);
    EXPECT_NE(GetFileAttributesW((folder + L"\\DailyData").c_str()), INVALID_FILE_ATTRIBUTES);
    // Folders that already exist count as success.
    EXPECT_EQ(EnsureDataFolders(), kStatusOk);

    // Only one level is created: a folder whose parent is missing fails.
    std::wstring deep = kScratch + L"\\missing\\data";
    // Set directly, because ReadInstallLocation would refuse a path with a drive.
    wcscpy_s(dataFolder, deep.c_str());
    EXPECT_EQ(EnsureDataFolders(), kStatusFolderFailed);
    // A file standing where the day-file folder belongs.
    std::wstring blocked = kScratch + L"\\blocked";
    ASSERT_TRUE(CreateFolderPath(blocked));
    ASSERT_TRUE(WriteFileBytes(blocked + L"\\DailyData", "x"));
    wcscpy_s(dataFolder, blocked.c_str());
    EXPECT_EQ(EnsureDataFolders(), kStatusFolderFailed);
}

} // namespace
