/*
 * Checks how the contents that a copy replaces or deletes are kept, named and later removed. The
 * first tests call the naming and expiry functions directly. The others use a fixture that turns
 * backups on with a fixed pass time, put files on both sides, copy, and compare the bytes and
 * write times found under the backup folder with those read before the copy. That order matters,
 * because the copy itself replaces or removes the originals.
 */
#include "backup_names.h"
#include "backup_store.h"
#include "engine_fixture.h"

namespace {

// The first folder of a given second has no number; a later one gets its number as a suffix, so 3
// gives "-3".
TEST(BackupNames, PassFoldersAreNamedAfterThePassTime)
{
    const SYSTEMTIME pass = MakeLocalTime(2002, 4, 3, 9, 5, 7);
    EXPECT_EQ(PassFolderName(pass, 1), L"20020403-090507");
    EXPECT_EQ(PassFolderName(pass, 3), L"20020403-090507-3");

    // A name must match the whole form and hold a real date: month 13 is refused although all its
    // characters are digits, and so is a dash with no number after it.
    struct Case {
        const wchar_t *name;
        bool pass;
    } cases[] = {
        {L"20020403-090507", true},  {L"20020403-090507-12", true}, {L"20020403-090507-", false},
        {L"20020403-0905", false},   {L"2002040a-090507", false},   {L"20021303-090507", false},
        {L"20020403_090507", false}, {L"notes", false},             {L"20020403-090507x", false},
    };
    for (const Case &c : cases) {
        SYSTEMTIME read{};
        EXPECT_EQ(PassFolderTime(c.name, &read), c.pass) << c.name;
        if (c.pass) {
            // The time read from a name leaves the number out, so "20020403-090507-12" gives back
            // the plain "20020403-090507".
            EXPECT_EQ(PassFolderName(read, 1), L"20020403-090507") << c.name;
        }
    }
}

TEST(BackupNames, DaysKeptAndExpiry)
{
    // Text that is not wholly a number falls back to the default, but "0" is a value of its own. A
    // number too large, such as 99999999999, is capped at 100000.
    EXPECT_EQ(BackupDays(L""), kDefaultBackupDays);
    EXPECT_EQ(BackupDays(L"abc"), kDefaultBackupDays);
    EXPECT_EQ(BackupDays(L"7x"), kDefaultBackupDays);
    EXPECT_EQ(BackupDays(L"0"), 0);
    EXPECT_EQ(BackupDays(L"90"), 90);
    EXPECT_EQ(BackupDays(L"99999999999"), 100000);

    const SYSTEMTIME now = MakeLocalTime(2002, 5, 3, 12, 0, 0);
    // Thirty days before 3 May 12:00 is 3 April 12:00. A backup one second older has expired; one
    // exactly at the limit has not.
    EXPECT_TRUE(BackupExpired(MakeLocalTime(2002, 4, 3, 11, 59, 59), now, 30));
    EXPECT_FALSE(BackupExpired(MakeLocalTime(2002, 4, 3, 12, 0, 0), now, 30));
    // Zero days means that nothing expires, however old it is.
    EXPECT_FALSE(BackupExpired(MakeLocalTime(1993, 1, 1), now, 0));
}

class BackupTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Each test of this fixture starts with backups on. A test that needs another engine has
        // to call this on it as well.
        engine.KeepBackups(kPcFolder, kPassTime);
    }

    // The folder name is spelled out here instead of being asked from the engine, so it must be
    // changed together with kPassTime. An empty name leaves a path ending in a backslash, which is
    // how the tests list a whole side.
    static std::wstring Kept(const wchar_t *side, const std::wstring &name)
    {
        return BackupFolder(kPcFolder) + L"\\20020410-083000\\" + side + L"\\" + name;
    }
    // A missing file fails the expectation and gives the zero time, so the test goes on and
    // reports its other differences too.
    static FILETIME WrittenAt(const std::wstring &hostPath)
    {
        WIN32_FILE_ATTRIBUTE_DATA status{};
        EXPECT_TRUE(GetFileAttributesExW(hostPath.c_str(), GetFileExInfoStandard, &status));
        return status.ftLastWriteTime;
    }
    static void ExpectSameTime(const FILETIME &a, const FILETIME &b)
    {
        // The times must be equal to the last tick; the texts are only there to make a failure
        // readable.
        EXPECT_EQ(CompareFileTime(&a, &b), 0) << TimeTextOf(a) << " / " << TimeTextOf(b);
    }

    static inline const SYSTEMTIME kPassTime = MakeLocalTime(2002, 4, 10, 8, 30, 0);
};

TEST_F(BackupTest, WhatIsReplacedIsKeptWithItsOldTime)
{
    // Shift-JIS bytes and 600 more after them show that the old content is kept byte for byte and
    // to its end.
    const std::string oldDevice = ToShiftJis(L"12:30 会議\r\n") + std::string(600, 'd');
    PutPc(L"20020403.dat", "pc newer", kNewer);
    PutDevice(L"20020403.dat", oldDevice, kOlder);
    PutPc(L"20020401.dtw", "pc older memo", kOlder);
    PutDevice(L"20020401.dtw", "device newer memo", kNewer);
    PutPc(L"20020404.dat", "new on the device", kOlder);
    // Both times are read before the pass, since afterwards these paths hold the new contents.
    const FILETIME deviceWritten = WrittenAt(DeviceHostPath(L"20020403.dat"));
    const FILETIME pcWritten = WrittenAt(PcPath(L"20020401.dtw"));

    for (const CopyResult &result : RunPass())
        EXPECT_EQ(result.outcome, CopyOutcome::Copied);
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "pc newer");
    EXPECT_EQ(Bytes(PcPath(L"20020401.dtw")), "device newer memo");

    EXPECT_EQ(engine.BackupPassFolder(), BackupFolder(kPcFolder) + L"\\20020410-083000");
    EXPECT_EQ(Bytes(Kept(L"device", L"20020403.dat")), oldDevice);
    ExpectSameTime(WrittenAt(Kept(L"device", L"20020403.dat")), deviceWritten);
    EXPECT_EQ(Bytes(Kept(L"pc", L"20020401.dtw")), "pc older memo");
    ExpectSameTime(WrittenAt(Kept(L"pc", L"20020401.dtw")), pcWritten);
    // A new file replaces nothing, and the backup folder is not a day file of the pass.
    EXPECT_EQ(FileNamesIn(PatternFolder(Kept(L"device", L""))), (std::vector<std::wstring>{L"20020403.dat"}));
    EXPECT_EQ(FileNamesIn(PatternFolder(Kept(L"pc", L""))), (std::vector<std::wstring>{L"20020401.dtw"}));
    // This wider pattern matches every name in the PC folder, the backup folder's own included, so
    // the listing has to leave that one out itself.
    options.pcPattern = kPcFolder + L"\\*";
    for (const ListedName &listed : engine.ListNames(options))
        EXPECT_NE(listed.name, kBackupFolderName);
}

// A newer empty file on the PC stands for a deleted day: the copy removes the file on both sides,
// and each side's last content is kept, the empty one too.
TEST_F(BackupTest, ADayDeletedOnBothSidesIsKeptFromBothSides)
{
    PutPc(L"20020403.dat", "", kNewer);
    PutDevice(L"20020403.dat", "the text emptied by mistake", kOlder);
    const FILETIME pcWritten = WrittenAt(PcPath(L"20020403.dat"));
    const FILETIME deviceWritten = WrittenAt(DeviceHostPath(L"20020403.dat"));

    EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Deleted);
    EXPECT_FALSE(Exists(PcPath(L"20020403.dat")));
    EXPECT_FALSE(Exists(DeviceHostPath(L"20020403.dat")));
    EXPECT_EQ(Bytes(Kept(L"device", L"20020403.dat")), "the text emptied by mistake");
    ExpectSameTime(WrittenAt(Kept(L"device", L"20020403.dat")), deviceWritten);
    EXPECT_EQ(Bytes(Kept(L"pc", L"20020403.dat")), "");
    // This also proves that the empty file was really kept, since WrittenAt fails for a file that
    // does not exist.
    ExpectSameTime(WrittenAt(Kept(L"pc", L"20020403.dat")), pcWritten);
}

// Nothing is replaced or deleted whose old content did not reach the backup folder.
TEST_F(BackupTest, WhatCannotBeKeptIsNotReplacedOrDeleted)
{
    // The first name would be replaced on the device, the second deleted on both sides, and the
    // third is new there and so has nothing to keep.
    PutPc(L"20020403.dat", "pc newer", kNewer);
    PutDevice(L"20020403.dat", "device older", kOlder);
    PutPc(L"20020404.dat", "", kNewer);
    PutDevice(L"20020404.dat", "device text", kOlder);
    PutPc(L"20020405.dat", "new on the device", kOlder);

    struct Case {
        const char *what;
        std::function<void()> spoil;
        FailureReason reason;
    } cases[] = {
        {"a full disk", [&] { pc.bytesBeforeWriteFailure = 0; }, FailureReason::DiskFull},
        {"a file where the backup folder goes",
         [&] { ASSERT_TRUE(WriteFileBytes(BackupFolder(kPcFolder), "not a folder")); },
         FailureReason::NotAllowed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a backup folder. The second case puts a file at that very path,
        // which a folder left by an earlier case would prevent.
        RemoveFolderTree(BackupFolder(kPcFolder));
        engine.KeepBackups(kPcFolder, kPassTime);
        c.spoil();
        for (const wchar_t *name : {L"20020403.dat", L"20020404.dat"}) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
            CopyResult result = Copy(name);
            ExpectFailure(result, Side::Device, DevicePath(name), c.reason, true);
            // Finding the text at position 0 means that the path begins with the backup folder:
            // the failure tells where the old content should have gone.
            EXPECT_EQ(result.failure.backupPath.rfind(BackupFolder(kPcFolder), 0), 0u)
                << testing::PrintToString(result.failure.backupPath);
        }
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "device older");
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "device text");
        // The empty PC file must still be there with the device text, so that the deletion can be
        // tried again as a whole.
        EXPECT_EQ(Bytes(PcPath(L"20020404.dat")), "");
        // Lifts the limit again; otherwise the next case would fail for a full disk and the last
        // copy could not be written.
        pc.bytesBeforeWriteFailure = SIZE_MAX;
    }
    // A copy that replaces nothing needs no backup.
    EXPECT_EQ(Copy(L"20020405.dat").outcome, CopyOutcome::Copied);
}

TEST_F(BackupTest, PassesInTheSameSecondKeepTheirOwnFolders)
{
    PutPc(L"20020403.dat", "second text", kNewer);
    PutDevice(L"20020403.dat", "first text", kOlder);
    EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Copied);
    SyncEngine second(pc, device);
    second.KeepBackups(kPcFolder, kPassTime);
    // The later time makes the PC file the newer one again, so the second engine has "second text"
    // on the device to replace.
    PutPc(L"20020403.dat", "third text", MakeLocalTime(2002, 4, 6, 9, 0, 0));
    EXPECT_EQ(second.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")).outcome,
              CopyOutcome::Copied);
    // The first engine's folder already has the plain name for this second, so the second engine
    // takes the next number and leaves the first one's files alone.
    EXPECT_EQ(second.BackupPassFolder(), BackupFolder(kPcFolder) + L"\\20020410-083000-2");
    EXPECT_EQ(Bytes(Kept(L"device", L"20020403.dat")), "first text");
    EXPECT_EQ(Bytes(second.BackupPassFolder() + L"\\device\\20020403.dat"), "second text");
}

TEST_F(BackupTest, RetentionRemovesOnlyOldVersionsUnderTheBackupFolder)
{
    const std::wstring backups = BackupFolder(kPcFolder);
    const std::wstring old = backups + L"\\20020301-080000";
    const std::wstring oldAgain = backups + L"\\20020301-080000-2";
    const std::wstring recent = backups + L"\\20020405-080000";
    for (const std::wstring &pass : {old, oldAgain, recent}) {
        // If the write fails because the side's folder is not there yet, the folder is made and
        // the write is tried again.
        for (const wchar_t *side : {L"device", L"pc"})
            ASSERT_TRUE(WriteFileBytes(pass + L"\\" + side + L"\\20020301.dat", "kept text") ||
                        (CreateFolderPath(pass + L"\\" + side) &&
                         WriteFileBytes(pass + L"\\" + side + L"\\20020301.dat", "kept text")));
    }
    // What the pass never made stays: a folder of the user's in an old pass folder, an old
    // folder of another name, a file beside them, and the day files.
    ASSERT_TRUE(CreateFolderPath(oldAgain + L"\\notes"));
    ASSERT_TRUE(WriteFileBytes(oldAgain + L"\\notes\\mine.txt", "mine"));
    ASSERT_TRUE(CreateFolderPath(backups + L"\\2002 old"));
    ASSERT_TRUE(WriteFileBytes(backups + L"\\readme.txt", "mine"));
    PutPc(L"20020301.dat", "the day file", kOlder);

    // With 0 days even the passes of 1 March stay.
    RemoveExpiredBackups(kPcFolder, 0, kPassTime);
    EXPECT_TRUE(Exists(old + L"\\pc\\20020301.dat"));

    // Thirty days before 10 April 08:30 is 11 March 08:30, so both passes of 1 March go and the
    // one of 5 April stays.
    RemoveExpiredBackups(kPcFolder, 30, kPassTime);
    EXPECT_FALSE(Exists(old));
    // Only the two side folders go from this pass; the folder itself has to stay, because it still
    // holds the notes.
    EXPECT_FALSE(Exists(oldAgain + L"\\device"));
    EXPECT_FALSE(Exists(oldAgain + L"\\pc"));
    EXPECT_EQ(Bytes(oldAgain + L"\\notes\\mine.txt"), "mine");
    EXPECT_EQ(Bytes(recent + L"\\device\\20020301.dat"), "kept text");
    EXPECT_EQ(Bytes(recent + L"\\pc\\20020301.dat"), "kept text");
    EXPECT_TRUE(Exists(backups + L"\\2002 old"));
    EXPECT_EQ(Bytes(backups + L"\\readme.txt"), "mine");
    EXPECT_EQ(Bytes(PcPath(L"20020301.dat")), "the day file");
}

} // namespace
