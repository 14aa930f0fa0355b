/*
 * Tests CFile on real files in a folder that the fixture recreates before each test and deletes
 * afterwards. Content goes through Open, Write, Read and Close, with WriteFileBytes and
 * ReadFileBytes as a separate way to prepare and check it. Times and attributes go through the
 * static GetStatus and SetStatus, which take a path and need no open CFile.
 */
#include <gtest/gtest.h>
#include "device_testing.h"
#include "framework.h"

namespace {

constexpr wchar_t kFolder[] = L"C:\\tests\\framework";
constexpr wchar_t kPath[] = L"C:\\tests\\framework\\20020403.dat";

class File : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kFolder);
        ASSERT_TRUE(CreateFolderPath(kFolder));
    }
    void TearDown() override { RemoveFolderTree(kFolder); }
};

TEST_F(File, CreateWriteAndReadBack)
{
    CFile file;
    EXPECT_FALSE(file.Open(kPath, CFile::modeRead));
    ASSERT_TRUE(file.Open(kPath, CFile::modeCreate | CFile::modeWrite));
    // Six ASCII characters and four further bytes make the 10; the terminator is not written.
    EXPECT_TRUE(file.Write("12:30 \x89\xef\x8b\x63", 10));
    file.Close();

    ASSERT_TRUE(file.Open(kPath, CFile::modeRead | CFile::shareDenyWrite));
    // Zeroed and longer than the 10 bytes read, so the text is still terminated for EXPECT_STREQ.
    char bytes[16] = {};
    EXPECT_EQ(file.Read(bytes, sizeof(bytes)), 10u);
    EXPECT_EQ(file.Read(bytes, sizeof(bytes)), 0u);
    EXPECT_STREQ(bytes, "12:30 \x89\xef\x8b\x63");
}

TEST_F(File, CreateTruncatesAndExclusiveOpenRefusesASecond)
{
    ASSERT_TRUE(WriteFileBytes(kPath, "old content"));
    CFile file;
    ASSERT_TRUE(file.Open(kPath, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    CFile second;
    // The file exists, so it is the exclusive hold of the first object that makes this fail.
    EXPECT_FALSE(second.Open(kPath, CFile::modeRead));
    file.Close();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kPath, &bytes));
    EXPECT_EQ(bytes, "");
}

TEST_F(File, StatusReadsAndSetsTimesAndKeepsAttributes)
{
    ASSERT_TRUE(WriteFileBytes(kPath, "abc"));
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(kPath, status));
    EXPECT_EQ(status.m_size, 3u);
    EXPECT_FALSE(status.m_attribute & FILE_ATTRIBUTE_DIRECTORY);

    CTime stamp(1998, 6, 15, 12, 10, 54);
    status.m_ctime = status.m_mtime = status.m_atime = stamp;
    // Added to the bits just read, so SetStatus is handed the other attributes unchanged.
    status.m_attribute |= FILE_ATTRIBUTE_READONLY;
    ASSERT_TRUE(CFile::SetStatus(kPath, status));

    CFileStatus after;
    ASSERT_TRUE(CFile::GetStatus(kPath, after));
    EXPECT_EQ(after.m_mtime, stamp);
    EXPECT_EQ(after.m_mtime.Format(L"%Y %m/%d %H:%M:%S"), L"1998 06/15 12:10:54");
    EXPECT_TRUE(after.m_attribute & FILE_ATTRIBUTE_READONLY);

    // Windows refuses to delete a read-only file, so the attribute has to go before Remove.
    after.m_attribute &= ~FILE_ATTRIBUTE_READONLY;
    ASSERT_TRUE(CFile::SetStatus(kPath, after));
    EXPECT_TRUE(CFile::Remove(kPath));
    EXPECT_FALSE(CFile::GetStatus(kPath, after));
    EXPECT_FALSE(CFile::SetStatus(kPath, after));
    EXPECT_FALSE(CFile::Remove(kPath));
}

} // namespace
