/*
 * Tests which file names count as a replacement's temporary file, and which files
 * RemoveLeftoverReplacements deletes from a folder. The folder tests fill a scratch folder with
 * files that each break one condition for removal, then compare both the returned count and the
 * names that remain.
 */
#include "file_replace.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(ReplacementTemporaryName, IsThePrefixUpToFourHexDigitsAndTmp)
{
    struct Case {
        const wchar_t *name;
        bool temporary;
    } cases[] = {
        {L"~vm1.tmp", true},      {L"~vmA2f.tmp", true},    {L"~VMFFFF.TMP", true},
        {L"~vm12345.tmp", false}, {L"~vm.tmp", false},      {L"~vmXYZ.tmp", false},
        {L"~vm1.tmp.bak", false}, {L"~vm1.dat", false},     {L"vm1.tmp", false},
        {L"20020403.dat", false}, {L"~tv1234.tmp", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsReplacementTemporaryName(c.name), c.temporary) << c.name;
    // With the other prefix, the name refused in the table above is accepted.
    EXPECT_TRUE(IsReplacementTemporaryName(L"~tv1234.tmp", L"~tv"));
}

class LeftoverTest : public ScratchFolderTest {
protected:
    LeftoverTest() : ScratchFolderTest(L"file_leftovers_tests") {}

    // A file written before this process started.
    void PutOld(const std::wstring &name)
    {
        ASSERT_TRUE(WriteFileBytes(folder + L"\\" + name, "left"));
        // The time is set after the write, since writing would bring it back to now.
        ASSERT_TRUE(SetLastWriteTime(folder + L"\\" + name, MakeLocalTime(2020, 1, 2, 3, 4, 5)));
    }
};

TEST_F(LeftoverTest, RemovesOnlyOldClosedTemporaryFiles)
{
    PutOld(L"~vm1A.tmp");
    PutOld(L"~VM2B.TMP");
    PutOld(L"~vm3C.tmp");
    PutOld(L"~vm7A.tmp");
    // Five digits here and a different prefix on the next file: both are old and closed, so only
    // their names keep them.
    PutOld(L"~vm12345.tmp");
    PutOld(L"~tv4D.tmp");
    PutOld(L"20020403.dat");
    ASSERT_TRUE(WriteFileBytes(folder + L"\\~vm5E.tmp", "written since the start"));
    ASSERT_TRUE(CreateDirectoryW((folder + L"\\~vm6F.tmp").c_str(), nullptr));
    FileHeldElsewhere held(folder + L"\\~vm3C.tmp");
    ASSERT_TRUE(held.Held());
    // Held here with every sharing allowed: open all the same.
    HANDLE sharing = CreateFileW((folder + L"\\~vm7A.tmp").c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(sharing, INVALID_HANDLE_VALUE);

    // Only ~vm1A.tmp and ~VM2B.TMP meet every condition; the second also shows that letter case
    // does not matter.
    EXPECT_EQ(RemoveLeftoverReplacements(folder.c_str()), 2);
    // Closed before TearDown, which has to delete the folder with this file in it.
    CloseHandle(sharing);
    EXPECT_EQ(FileNamesIn(folder), (std::vector<std::wstring>{L"20020403.dat", L"~tv4D.tmp",
                                                             L"~vm12345.tmp", L"~vm3C.tmp",
                                                             L"~vm5E.tmp", L"~vm7A.tmp"}));
    const DWORD keptFolder = GetFileAttributesW((folder + L"\\~vm6F.tmp").c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory bit alone would also seem
    // present if the folder were gone.
    EXPECT_TRUE(keptFolder != INVALID_FILE_ATTRIBUTES && (keptFolder & FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(LeftoverTest, AMissingFolderRemovesNothing)
{
    EXPECT_EQ(RemoveLeftoverReplacements((folder + L"\\missing").c_str()), 0);
}

} // namespace
