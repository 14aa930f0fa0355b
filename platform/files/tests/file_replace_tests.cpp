/*
 * Tests ReplaceWholeFile on a real file in a scratch folder: creating, replacing, and failing at
 * chosen points. After a failure the tests look at the target's content and, through OtherFiles,
 * for a temporary file left beside it. The write limit is shared by the process, so TearDown
 * resets it for the tests that follow.
 */
#include "file_replace.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace {

class FileReplaceTest : public ScratchFolderTest {
protected:
    FileReplaceTest() : ScratchFolderTest(L"file_replace_tests") {}

    void SetUp() override
    {
        // The base class sets folder, so it must run before path is built from it.
        ScratchFolderTest::SetUp();
        path = folder + L"\\20020403.dat";
    }
    void TearDown() override
    {
        SetReplaceWriteLimit(SIZE_MAX);
        // A test that stops early may leave the file read-only, and DeleteFile refuses such a
        // file; the attribute is cleared before the base class removes the folder.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ScratchFolderTest::TearDown();
    }

    std::string Content() const
    {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path, &bytes));
        return bytes;
    }
    // Every name in the folder but the target: a temporary file left behind shows here.
    int OtherFiles() const
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
        int others = 0;
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        do {
            std::wstring name = found.cFileName;
            if (name != L"." && name != L".." && name != L"20020403.dat")
                ++others;
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return others;
    }

    std::wstring path;
};

TEST_F(FileReplaceTest, CreatesAMissingFileAndReplacesAnOldOne)
{
    ASSERT_EQ(ReplaceWholeFile(path.c_str(), "first", 5), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Content(), "first");
    ASSERT_EQ(ReplaceWholeFile(path.c_str(), "2", 1), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Content(), "2");
    // With no bytes the write loop does not run, and the temporary, still empty, takes the
    // target's place.
    ASSERT_EQ(ReplaceWholeFile(path.c_str(), "", 0), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Content(), "");
    EXPECT_EQ(OtherFiles(), 0);
}

TEST_F(FileReplaceTest, AWriteFailingAtAnyPointLeavesTheOldContentAndNoTemporaryFile)
{
    std::string old(70000, 'o');
    std::string fresh(140000, 'n');
    ASSERT_TRUE(WriteFileBytes(path, old));
    // The limits stop the write before the first byte, after one byte, exactly at the end of the
    // first 65536-byte chunk, one byte into the second, and one byte short of the end.
    for (size_t limit : {size_t{0}, size_t{1}, size_t{65536}, size_t{65537}, fresh.size() - 1}) {
        SetReplaceWriteLimit(limit);
        EXPECT_EQ(ReplaceWholeFile(path.c_str(), fresh.data(), fresh.size()),
                  static_cast<DWORD>(ERROR_DISK_FULL)) << limit;
        EXPECT_EQ(Content(), old) << limit;
        EXPECT_EQ(OtherFiles(), 0) << limit;
    }
    // A limit equal to the size is no failure: the content fits exactly.
    SetReplaceWriteLimit(fresh.size());
    EXPECT_EQ(ReplaceWholeFile(path.c_str(), fresh.data(), fresh.size()),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Content(), fresh);
}

TEST_F(FileReplaceTest, RefusedTargetsStayAsTheyWere)
{
    ASSERT_TRUE(WriteFileBytes(path, "kept"));

    EXPECT_EQ(ReplaceWholeFile(path.c_str(), "x", 1, ReplaceTarget::newFile),
              static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(Content(), "kept");

    {
        // The inner block ends the hold before Content opens the file. The hold does not change
        // the attributes, so the refusal comes from the final move, after the temporary was
        // written.
        FileHeldElsewhere holder(path);
        ASSERT_TRUE(holder.Held());
        EXPECT_EQ(ReplaceWholeFile(path.c_str(), "x", 1), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    EXPECT_EQ(Content(), "kept");

    // Here the attribute check refuses the target before a temporary file is made.
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ReplaceWholeFile(path.c_str(), "x", 1), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(Content(), "kept");
    EXPECT_EQ(OtherFiles(), 0);
}

TEST_F(FileReplaceTest, ANewFileIsMadeOnlyWhereNoneStands)
{
    // Nothing stands at path, since SetUp only builds the name, so newFile succeeds.
    EXPECT_EQ(ReplaceWholeFile(path.c_str(), "new", 3, ReplaceTarget::newFile),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Content(), "new");
}

TEST_F(FileReplaceTest, AMissingFolderFailsWithoutCreatingAnything)
{
    std::wstring lost = folder + L"\\missing\\20020403.dat";
    // Any error will do; what matters is that the missing folder is not created on the way.
    EXPECT_NE(ReplaceWholeFile(lost.c_str(), "x", 1), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(GetFileAttributesW((folder + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
