/*
 * Runs both setup jobs on real files in a scratch install folder. The fixture writes pages linked
 * to \Voredod, so a page that still names it was not rewritten. A test plants a location file,
 * spoils a page where it needs to, calls Record or ReadRecordedFolder, and compares the notice,
 * the location bytes and the pages. The failing page is placed at different points of the run to
 * show what stays done before it and untouched after it.
 */
#include "install_steps.h"

#include "device_testing.h"
#include "file_replace.h"
#include "install_location.h"
#include "setup_fixture.h"
#include "setup_messages.h"

#include <gtest/gtest.h>

namespace {

// The same folder twice, as recorded in bytes and as typed; the two have to change together.
const std::string kFolder = "\\tests\\pelkon\\Install";
const std::wstring kTypedFolder = L"\\tests\\pelkon\\Install";
const std::string kOldFolder = "\\Voredod";

std::string LocationBytes()
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(ScratchInstall::kLocation, &bytes));
    return bytes;
}

// How the diary reads the location file: at most 259 bytes, CR taken as NUL, the text up to
// the first NUL.
std::string FolderTheDiaryReads()
{
    std::string bytes = LocationBytes().substr(0, kMaxFolderBytes);
    for (char &byte : bytes) {
        if (byte == '\r')
            byte = '\0';
    }
    // Without a NUL, find gives npos and substr keeps the whole text. For "\Voredod", CR, LF, the
    // CR has become a NUL and "\Voredod" is left.
    return bytes.substr(0, bytes.find('\0'));
}

// SetUp writes the pages but no location file. A test that needs one writes it first, and the test
// for a missing file relies on its absence.
class InstallStepsTest : public testing::Test {
protected:
    void SetUp() override { scratch.WritePages(kOldFolder); }

    SetupNotice Record(const std::wstring &folder)
    {
        return RecordInstallFolder(ScratchInstall::kLocation, folder);
    }

    // Expects the main page and the first subPages sub pages to link to folder. Pages are
    // rewritten in the order of kSubPageNames, so a smaller count describes a run that stopped
    // part way; the pages behind it are left to the caller to check.
    void ExpectPagesLinkedTo(const std::string &folder, size_t subPages = kSubPageNames.size())
    {
        EXPECT_EQ(scratch.Page(kMainPageName), ScratchInstall::MainPage(folder));
        for (size_t i = 0; i < subPages; ++i)
            EXPECT_EQ(scratch.Page(kSubPageNames[i]), ScratchInstall::SubPage(folder, kSubPageNames[i]))
                << i + 1;
    }

    ScratchInstall scratch;
};

TEST_F(InstallStepsTest, ReadsTheFirstLineOfTheLocationFile)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\My Documents\\\x93\xfa\x8e\x8f\r\nold\r\n"));
    // The old value shows that the text is replaced, not added to.
    std::wstring folder = L"stale";
    EXPECT_EQ(ReadRecordedFolder(ScratchInstall::kLocation, &folder), std::nullopt);
    EXPECT_EQ(folder, L"\\My Documents\\日誌");
}

TEST_F(InstallStepsTest, AMissingLocationFileIsReportedAndNeverCreated)
{
    std::wstring folder = L"stale";
    std::optional<SetupNotice> notice = ReadRecordedFolder(ScratchInstall::kLocation, &folder);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, kLocationFileMissing);
    EXPECT_EQ(notice->caption, NoticeCaption::ProgramName);
    EXPECT_EQ(folder, L"");

    // The typed folder passes its checks because the pages exist, so the run gets as far as the
    // location file and must stop there, before any page.
    SetupNotice result = Record(kTypedFolder);
    EXPECT_EQ(result.text, kLocationFileMissing);
    EXPECT_EQ(result.caption, NoticeCaption::ProgramName);
    EXPECT_EQ(GetFileAttributesW(ScratchInstall::kLocation), INVALID_FILE_ATTRIBUTES);
    ExpectPagesLinkedTo(kOldFolder);
}

TEST_F(InstallStepsTest, AHeldLocationFileCannotBeRead)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    FileHeldElsewhere held(ScratchInstall::kLocation);
    ASSERT_TRUE(held.Held());
    std::wstring folder;
    std::optional<SetupNotice> notice = ReadRecordedFolder(ScratchInstall::kLocation, &folder);
    ASSERT_TRUE(notice);
    // A file held elsewhere fails at opening, not at reading, so the notice is the one for a
    // missing file.
    EXPECT_EQ(notice->text, kLocationFileMissing);
}

TEST_F(InstallStepsTest, RecordsTheFolderAndPointsEveryPageAtIt)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    SetupNotice result = Record(kTypedFolder);
    EXPECT_EQ(result.text, kSetupDone);
    EXPECT_EQ(result.caption, NoticeCaption::ProgramName);
    // The new record takes 21 + 1 bytes and the old text only 10, so nothing of the old text is
    // left behind it.
    EXPECT_EQ(LocationBytes(), std::string(kFolder + '\0'));
    ExpectPagesLinkedTo(kFolder);
}

TEST_F(InstallStepsTest, RunningAgainWithTheSameFolderChangesNothing)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    ASSERT_EQ(Record(kTypedFolder).text, kSetupDone);
    std::string location = LocationBytes();
    // Slot 0 is the main page and slot i + 1 is sub page i; the size has to cover all seven sub
    // pages and the main page.
    std::string pages[8] = {scratch.Page(kMainPageName)};
    for (size_t i = 0; i < kSubPageNames.size(); ++i)
        pages[i + 1] = scratch.Page(kSubPageNames[i]);

    ASSERT_EQ(Record(kTypedFolder).text, kSetupDone);
    EXPECT_EQ(LocationBytes(), location);
    EXPECT_EQ(scratch.Page(kMainPageName), pages[0]);
    for (size_t i = 0; i < kSubPageNames.size(); ++i)
        EXPECT_EQ(scratch.Page(kSubPageNames[i]), pages[i + 1]);
}

TEST_F(InstallStepsTest, AShorterFolderLeavesTheOldTailWhichReadersIgnore)
{
    const std::string old = "\\My Documents\\Old Diary Folder\r\n";
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, old));
    ASSERT_EQ(Record(kTypedFolder).text, kSetupDone);
    // The record covers 22 of the old 32 bytes, so the last 10, "y Folder" with its line end, stay
    // in the file.
    EXPECT_EQ(LocationBytes(), kFolder + '\0' + old.substr(kFolder.size() + 1));

    // Both readers have to stop at the NUL: the diary's way of reading and setup's own.
    EXPECT_EQ(FolderTheDiaryReads(), kFolder);
    std::wstring shown;
    EXPECT_EQ(ReadRecordedFolder(ScratchInstall::kLocation, &shown), std::nullopt);
    EXPECT_EQ(shown, kTypedFolder);
}

TEST_F(InstallStepsTest, AJapaneseFolderIsRecordedInShiftJis)
{
    const std::wstring typed = L"\\tests\\pelkon\\ベモ日誌";
    ASSERT_TRUE(CreateFolderPath(typed));
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    const std::string folder = ToShiftJis(typed);
    // The fixture's pages lie in another folder, so this one needs its own full set, linked to the
    // old folder.
    ASSERT_TRUE(WriteFileBytes(typed + L"\\vemo.htp", ScratchInstall::MainPage(kOldFolder)));
    for (std::string_view pageName : kSubPageNames)
        ASSERT_TRUE(WriteFileBytes(typed + WideFolder(pageName), ScratchInstall::SubPage(kOldFolder, pageName)));

    ASSERT_EQ(Record(typed).text, kSetupDone);
    EXPECT_EQ(LocationBytes(), folder + '\0');
    std::string page;
    ASSERT_TRUE(ReadFileBytes(typed + L"\\vemo.htp", &page));
    EXPECT_EQ(page, ScratchInstall::MainPage(folder));
    std::wstring shown;
    EXPECT_EQ(ReadRecordedFolder(ScratchInstall::kLocation, &shown), std::nullopt);
    EXPECT_EQ(shown, typed);
}

// The cases share one location file and one set of pages, which works only because a refusal
// writes nothing; each round checks that again.
TEST_F(InstallStepsTest, AFolderThatCannotBeTheInstallFolderIsRefusedWithNothingWritten)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    // This folder exists but has no main page. "Instal" does not exist at all, and the case ending
    // in vemo.htp names the page itself, below which no page can be found.
    ASSERT_TRUE(CreateFolderPath(L"C:\\tests\\pelkon\\Empty"));
    struct Case {
        std::wstring typed;
        const wchar_t *message;
    } cases[] = {
        {L"", kFolderEmpty},
        {L"\\tests\\pelkon\\Empty", kFolderWithoutHelp},
        {L"\\tests\\pelkon\\Instal", kFolderWithoutHelp},
        {L"\\tests\\pelkon\\Install\\vemo.htp", kFolderWithoutHelp},
        {L"\\tests\\pelkon\\Install\"", kFolderReservedCharacter},
        {L"\\tests\\pelkon\\a=b", kFolderReservedCharacter},
        {L"\\tests\\pelkon\\Café\\Ångström", kFolderNotInCodePage},
        {L"\\" + std::wstring(130, L'日'), kFolderTooLong},
        // The install folder itself, named the ways the device's remote file layer refuses.
        {L"C:\\tests\\pelkon\\Install", kFolderNotDevicePath},
        {L"tests\\pelkon\\Install", kFolderNotDevicePath},
    };
    for (const Case &c : cases) {
        SetupNotice result = Record(c.typed);
        EXPECT_EQ(result.text, c.message) << testing::PrintToString(c.typed);
        EXPECT_EQ(result.caption, NoticeCaption::ProgramName);
        EXPECT_EQ(LocationBytes(), "\\Voredod\r\n");
        ExpectPagesLinkedTo(kOldFolder);
    }
}

TEST_F(InstallStepsTest, AFailedPageWriteLeavesThePageWhole)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    // A limit of 20 bytes is less than the main page needs, so the first page replacement fails.
    SetReplaceWriteLimit(20);
    SetupNotice result = Record(kTypedFolder);
    // Lifted before the checks, so that the limit does not reach into later tests.
    SetReplaceWriteLimit(SIZE_MAX);
    EXPECT_EQ(result.text, kWriteError);
    // The caption tells the two write failures apart: a failed location file has the same text,
    // but under the program's name.
    EXPECT_EQ(result.caption, NoticeCaption::Error);
    ExpectPagesLinkedTo(kOldFolder);
}

TEST_F(InstallStepsTest, AnInvalidMainPageIsLeftUnchangedAndStopsTheRun)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    std::string invalid = ScratchInstall::MainPage(kOldFolder);
    const std::string link = "\"\\Voredod\\vemo_about.htp\"";
    // Without its quotes the link has the equals sign right before the page name, which makes it
    // invalid.
    invalid.replace(invalid.find(link), link.size(), "\\vemo_about.htp");
    ASSERT_TRUE(WriteFileBytes(scratch.PagePath(kMainPageName), invalid));

    SetupNotice result = Record(kTypedFolder);
    EXPECT_EQ(result.text, kPageInvalid);
    EXPECT_EQ(result.caption, NoticeCaption::Error);
    EXPECT_EQ(scratch.Page(kMainPageName), invalid);
    // The first sub page still has its old link, so the run ended before the sub pages.
    EXPECT_EQ(scratch.Page(kSubPageNames[0]), ScratchInstall::SubPage(kOldFolder, kSubPageNames[0]));
}

TEST_F(InstallStepsTest, AMissingPageFourStopsAfterPagesOneToThree)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    // Index 3 is the fourth page, vemo_verup.htp, which the notice must name with its full path.
    ASSERT_TRUE(DeleteFileW(scratch.PagePath(kSubPageNames[3]).c_str()));
    SetupNotice result = Record(kTypedFolder);
    EXPECT_EQ(result.text, std::wstring(L"\\tests\\pelkon\\Install\\vemo_verup.htp") + kPageMissing);
    EXPECT_EQ(result.caption, NoticeCaption::Error);
    ExpectPagesLinkedTo(kFolder, 3);
    // Starts at 4 because page 3 was deleted; the pages behind it must not have been reached.
    for (size_t i = 4; i < kSubPageNames.size(); ++i)
        EXPECT_EQ(scratch.Page(kSubPageNames[i]), ScratchInstall::SubPage(kOldFolder, kSubPageNames[i]));
}

TEST_F(InstallStepsTest, AnInvalidPageIsLeftUnchangedAndStopsTheRun)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    const std::string invalid = "<a href=vemo.htp>back</a>";
    ASSERT_TRUE(WriteFileBytes(scratch.PagePath(kSubPageNames[1]), invalid));
    SetupNotice result = Record(kTypedFolder);
    EXPECT_EQ(result.text, kPageInvalid);
    // The main page and sub page 0 come before the invalid page and keep their new links.
    ExpectPagesLinkedTo(kFolder, 1);
    EXPECT_EQ(scratch.Page(kSubPageNames[1]), invalid);
    EXPECT_EQ(scratch.Page(kSubPageNames[2]), ScratchInstall::SubPage(kOldFolder, kSubPageNames[2]));
}

TEST_F(InstallStepsTest, APageThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    const std::wstring page = scratch.PagePath(kSubPageNames[4]);
    ASSERT_TRUE(SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_READONLY));
    // The read-only attribute does not stop every user from writing. The probe tries it out, and
    // if the file opens, the test is skipped, since the failure it needs would not happen.
    HANDLE probe = CreateFileW(page.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_NORMAL);
        GTEST_SKIP() << "this user may write read-only files";
    }
    SetupNotice result = Record(kTypedFolder);
    // Made writable again before the checks, because Windows does not delete a read-only file.
    SetFileAttributesW(page.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(result.text, kWriteError);
    EXPECT_EQ(result.caption, NoticeCaption::Error);
    // The four pages before the read-only one are done, and the page itself still has its old
    // link.
    ExpectPagesLinkedTo(kFolder, 4);
    EXPECT_EQ(scratch.Page(kSubPageNames[4]), ScratchInstall::SubPage(kOldFolder, kSubPageNames[4]));
}

TEST_F(InstallStepsTest, LargePagesAreRewrittenWhole)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    const std::string filler(12000, 'x');
    ASSERT_TRUE(WriteFileBytes(scratch.PagePath(kMainPageName), ScratchInstall::MainPage(kOldFolder) + filler));
    // Fills the first sub page to exactly 10240 bytes. The new folder is 21 bytes against 8, so
    // its link grows by 13 and the page passes that size while being rewritten.
    const std::string nearLimit(10240 - ScratchInstall::SubPage(kOldFolder, kSubPageNames[0]).size(), 'y');
    ASSERT_TRUE(WriteFileBytes(scratch.PagePath(kSubPageNames[0]),
                               ScratchInstall::SubPage(kOldFolder, kSubPageNames[0]) + nearLimit));

    ASSERT_EQ(Record(kTypedFolder).text, kSetupDone);
    // The filler stands behind the links, so a page cut short would lose part of it.
    EXPECT_EQ(scratch.Page(kMainPageName), ScratchInstall::MainPage(kFolder) + filler);
    EXPECT_EQ(scratch.Page(kSubPageNames[0]), ScratchInstall::SubPage(kFolder, kSubPageNames[0]) + nearLimit);
}

}  // namespace
