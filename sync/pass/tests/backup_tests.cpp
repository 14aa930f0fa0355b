/*
 * Checks that old contents survive a pass: how backup folders are named and aged, that a file is
 * kept before it is replaced or deleted, and what retention may remove. BackupTest works with one
 * fixed pass time, so the folder's name is known beforehand. RetentionTest counts ages back from
 * the PC's real clock, because RemoveExpiredBackups is given no time. Its tests fill the folders
 * first, set their times next and only then start the removal, as adding a file would make an old
 * folder look new.
 */
#include "backup_names.h"
#include "backup_store.h"
#include "device_clock.h"
#include "engine_fixture.h"
#include "pass.h"

#include <functional>

namespace {

TEST(BackupNames, PassFoldersAreNamedAfterThePassTime)
{
    const SYSTEMTIME pass = MakeLocalTime(2002, 4, 3, 9, 5, 7);
    // The number 1 adds no suffix; a higher one is appended after a dash.
    EXPECT_EQ(PassFolderName(pass, 1), L"20020403-090507");
    EXPECT_EQ(PassFolderName(pass, 3), L"20020403-090507-3");

    // Most refused names break a single rule: a dash without a number, a time of four digits, a
    // letter in the date, month 13, an underscore for the dash, a letter after the time.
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
            // The suffix is accepted but is no part of the time, so "-12" formats back to the
            // plain name.
            EXPECT_EQ(PassFolderName(read, 1), L"20020403-090507") << c.name;
        }
    }
}

TEST(BackupNames, DaysKeptAndExpiry)
{
    // Text that is not wholly a number gives the default, even "7x", which starts with one. Zero
    // is a value of its own, and a number that is too large is capped instead of refused.
    EXPECT_EQ(BackupDays(L""), kDefaultBackupDays);
    EXPECT_EQ(BackupDays(L"abc"), kDefaultBackupDays);
    EXPECT_EQ(BackupDays(L"7x"), kDefaultBackupDays);
    EXPECT_EQ(BackupDays(L"0"), 0);
    EXPECT_EQ(BackupDays(L"90"), 90);
    EXPECT_EQ(BackupDays(L"99999999999"), 100000);

    const SYSTEMTIME now = MakeLocalTime(2002, 5, 3, 12, 0, 0);
    // April has 30 days, so 30 days before 3 May 12:00 is 3 April 12:00. One second earlier has
    // expired; that very moment has not.
    EXPECT_TRUE(BackupExpired(MakeLocalTime(2002, 4, 3, 11, 59, 59), now, 30));
    EXPECT_FALSE(BackupExpired(MakeLocalTime(2002, 4, 3, 12, 0, 0), now, 30));
    // With 0 days nothing expires, however old it is.
    EXPECT_FALSE(BackupExpired(MakeLocalTime(1993, 1, 1), now, 0));
}

class BackupTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine.KeepBackups(kPcFolder, kPassTime);
    }

    static std::wstring Kept(const wchar_t *side, const std::wstring &name)
    {
        // The folder's name is kPassTime written out, so the two have to be changed together.
        return BackupFolder(kPcFolder) + L"\\20020410-083000\\" + side + L"\\" + name;
    }
    static FILETIME WrittenAt(const std::wstring &hostPath)
    {
        // Zeroed first, so a missing file fails the expectation and gives a zero time instead of a
        // random one.
        WIN32_FILE_ATTRIBUTE_DATA status{};
        EXPECT_TRUE(GetFileAttributesExW(hostPath.c_str(), GetFileExInfoStandard, &status));
        return status.ftLastWriteTime;
    }
    static void ExpectSameTime(const FILETIME &a, const FILETIME &b)
    {
        // Exact to the 100 ns tick: a kept file whose time was rounded to the second would fail.
        EXPECT_EQ(CompareFileTime(&a, &b), 0) << TimeTextOf(a) << " / " << TimeTextOf(b);
    }

    static inline const SYSTEMTIME kPassTime = MakeLocalTime(2002, 4, 10, 8, 30, 0);
};

TEST_F(BackupTest, WhatIsReplacedIsKeptWithItsOldTime)
{
    // Shift-JIS bytes followed by 600 more: the kept copy must match byte for byte, with no text
    // conversion on the way.
    const std::string oldDevice = ToShiftJis(L"12:30 会議\r\n") + std::string(600, 'd');
    PutPc(L"20020403.dat", "pc newer", kNewer);
    PutDevice(L"20020403.dat", oldDevice, kOlder);
    PutPc(L"20020401.dtw", "pc older memo", kOlder);
    PutDevice(L"20020401.dtw", "device newer memo", kNewer);
    PutPc(L"20020404.dat", "new on the device", kOlder);
    // Read before the pass, which replaces both of these files.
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
    // The pattern now matches everything in the folder, so the backup folder's absence comes from
    // the listing itself and not from a narrow pattern.
    options.pcPattern = kPcFolder + L"\\*";
    for (const ListedName &listed : engine.ListNames(options))
        EXPECT_NE(listed.name, kBackupFolderName);
}

TEST_F(BackupTest, ADayDeletedOnBothSidesIsKeptFromBothSides)
{
    // The newer file is empty, and the copy treats that as a deleted day: it removes the file on
    // both sides instead of copying emptiness over the text.
    PutPc(L"20020403.dat", "", kNewer);
    PutDevice(L"20020403.dat", "the text emptied by mistake", kOlder);
    const FILETIME pcWritten = WrittenAt(PcPath(L"20020403.dat"));
    const FILETIME deviceWritten = WrittenAt(DeviceHostPath(L"20020403.dat"));

    EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Deleted);
    EXPECT_FALSE(Exists(PcPath(L"20020403.dat")));
    EXPECT_FALSE(Exists(DeviceHostPath(L"20020403.dat")));
    EXPECT_EQ(Bytes(Kept(L"device", L"20020403.dat")), "the text emptied by mistake");
    ExpectSameTime(WrittenAt(Kept(L"device", L"20020403.dat")), deviceWritten);
    // The empty file is kept as well. Bytes gives "<missing>" for a file that is not there, so an
    // empty result shows that it exists.
    EXPECT_EQ(Bytes(Kept(L"pc", L"20020403.dat")), "");
    ExpectSameTime(WrittenAt(Kept(L"pc", L"20020403.dat")), pcWritten);
}

// Nothing is replaced or deleted whose old content did not reach the backup folder.
TEST_F(BackupTest, WhatCannotBeKeptIsNotReplacedOrDeleted)
{
    // The three names cover the three cases: the first would replace a device file, the second
    // would delete one, the third is new there.
    PutPc(L"20020403.dat", "pc newer", kNewer);
    PutDevice(L"20020403.dat", "device older", kOlder);
    PutPc(L"20020404.dat", "", kNewer);
    PutDevice(L"20020404.dat", "device text", kOlder);
    PutPc(L"20020405.dat", "new on the device", kOlder);

    // Each spoil breaks the backup in its own way: the first lets no byte be written on the PC,
    // the second puts a plain file where the folder has to be made.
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
        // Clears what the case before left, since the second case needs this name free for its
        // file.
        RemoveFolderTree(BackupFolder(kPcFolder));
        engine.KeepBackups(kPcFolder, kPassTime);
        c.spoil();
        for (const wchar_t *name : {L"20020403.dat", L"20020404.dat"}) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
            CopyResult result = Copy(name);
            // The failure names the device file that was left alone, although what failed was
            // writing its backup on the PC; backupPath tells that place.
            ExpectFailure(result, Side::Device, DevicePath(name), c.reason, true);
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the path begins with the backup folder.
            EXPECT_EQ(result.failure.backupPath.rfind(BackupFolder(kPcFolder), 0), 0u)
                << testing::PrintToString(result.failure.backupPath);
        }
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "device older");
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "device text");
        EXPECT_EQ(Bytes(PcPath(L"20020404.dat")), "");
        // Lifts the write limit for what follows. The plain file of the second case still blocks
        // the backup folder after the loop, so the last copy shows that a new file asks for no
        // backup.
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
    // A second engine with the same folder and the same time stands for another pass within one
    // second. The plain name is taken, so it gets "-2".
    SyncEngine second(pc, device);
    second.KeepBackups(kPcFolder, kPassTime);
    // Later than the text the first copy left on the device, so that "second text" is what gets
    // replaced and kept this time.
    PutPc(L"20020403.dat", "third text", MakeLocalTime(2002, 4, 6, 9, 0, 0));
    EXPECT_EQ(second.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")).outcome,
              CopyOutcome::Copied);
    EXPECT_EQ(second.BackupPassFolder(), BackupFolder(kPcFolder) + L"\\20020410-083000-2");
    EXPECT_EQ(Bytes(Kept(L"device", L"20020403.dat")), "first text");
    EXPECT_EQ(Bytes(second.BackupPassFolder() + L"\\device\\20020403.dat"), "second text");
}

constexpr LONGLONG kSecondsPerDay = 86400;

// The PC's own clock that many seconds ago, as a file time.
FILETIME PcTimeAgo(LONGLONG seconds)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    // File times count 100 ns ticks, ten million to the second: 60 seconds take off 600,000,000.
    ticks.QuadPart -= seconds * 10000000;
    return {ticks.LowPart, ticks.HighPart};
}

// The name a pass made that many seconds ago by the PC's clock has.
std::wstring PassNameAgo(LONGLONG seconds)
{
    const FILETIME utc = PcTimeAgo(seconds);
    SYSTEMTIME universal, local;
    // This conversion applies the daylight saving rule of the date itself, not today's, so a name
    // from 40 days back shows the hour the clock showed then.
    EXPECT_TRUE(FileTimeToSystemTime(&utc, &universal) &&
                SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local));
    return PassFolderName(local, 1);
}

bool SetFolderTimes(const std::wstring &folder, const FILETIME &time)
{
    // Windows opens a folder only with FILE_FLAG_BACKUP_SEMANTICS; without it the call fails.
    HANDLE handle = CreateFileW(folder.c_str(), FILE_WRITE_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    // Creation, access and write time are all set, so no recent one is left behind on the folder.
    const bool set = SetFileTime(handle, &time, &time, &time) != FALSE;
    CloseHandle(handle);
    return set;
}

class QuietView : public PassView {
public:
    void ShowName(const std::wstring &, const std::wstring &, const std::wstring &,
                  const std::wstring &) override
    {
    }
    void KeepDrawing() override {}
    void DrawNow() override {}
};

// Backup folders of earlier passes, aged by the PC's clock, and the retention over them.
class RetentionTest : public EngineTest {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, so the offset is put back here even where the test
        // does it too, and the links go before the base class tears down.
        SetEnvironmentClockOffset(0);
        for (const std::wstring &link : links)
            EXPECT_TRUE(RemoveHostLink(link)) << testing::PrintToString(link);
        EngineTest::TearDown();
    }

    static std::wstring PassPath(const std::wstring &name) { return kBackups + L"\\" + name; }
    // A folder shaped like a pass folder, with a kept file of each side.
    static void PutKept(const std::wstring &folder)
    {
        for (const wchar_t *side : {L"\\device", L"\\pc"}) {
            // ASSERT leaves only this function; the calling test is marked as failed but goes on.
            ASSERT_TRUE(CreateFolderPath(folder + side));
            ASSERT_TRUE(WriteFileBytes(folder + side + L"\\20020301.dat", "kept text"));
        }
    }
    // A host link, removed again when the test ends.
    void MakeLink(const std::wstring &link, const std::wstring &target)
    {
        // Noted before it is made, so that TearDown goes for it even when the ASSERT below fails.
        links.push_back(link);
        ASSERT_TRUE(MakeHostLink(link, target)) << testing::PrintToString(link);
    }

    static inline const std::wstring kBackups = BackupFolder(kPcFolder);
    std::vector<std::wstring> links;
};

TEST_F(RetentionTest, RetentionRemovesOnlyOldVersionsUnderTheBackupFolder)
{
    // 40 and 5 days lie well on either side of the 30 used below. The "-2" folder checks that a
    // numbered name ages like a plain one.
    const std::wstring old = PassPath(PassNameAgo(40 * kSecondsPerDay));
    const std::wstring oldAgain = old + L"-2";
    const std::wstring recent = PassPath(PassNameAgo(5 * kSecondsPerDay));
    for (const std::wstring &pass : {old, oldAgain, recent})
        PutKept(pass);
    // What the pass never made stays: a folder of the user's in an old pass folder, an old
    // folder of another name, a file beside them, and the day files.
    ASSERT_TRUE(CreateFolderPath(oldAgain + L"\\notes"));
    ASSERT_TRUE(WriteFileBytes(oldAgain + L"\\notes\\mine.txt", "mine"));
    ASSERT_TRUE(CreateFolderPath(kBackups + L"\\2002 old"));
    ASSERT_TRUE(WriteFileBytes(kBackups + L"\\readme.txt", "mine"));
    PutPc(L"20020301.dat", "the day file", kOlder);
    // Set last, because every file or folder made inside moves the folder's write time to now.
    // "2002 old" is aged too, so its name alone is what keeps it.
    for (const std::wstring &pass : {old, oldAgain, kBackups + L"\\2002 old"})
        ASSERT_TRUE(SetFolderTimes(pass, PcTimeAgo(40 * kSecondsPerDay)));
    ASSERT_TRUE(SetFolderTimes(recent, PcTimeAgo(5 * kSecondsPerDay)));

    // Zero days must remove nothing; this runs first, while there is still something to lose.
    RemoveExpiredBackups(kPcFolder, 0);
    EXPECT_TRUE(Exists(old + L"\\pc\\20020301.dat"));

    RemoveExpiredBackups(kPcFolder, 30);
    EXPECT_FALSE(Exists(old));
    // The pass's own side folders go, while the pass folder stays because it still holds the
    // user's notes.
    EXPECT_FALSE(Exists(oldAgain + L"\\device"));
    EXPECT_FALSE(Exists(oldAgain + L"\\pc"));
    EXPECT_EQ(Bytes(oldAgain + L"\\notes\\mine.txt"), "mine");
    EXPECT_EQ(Bytes(recent + L"\\device\\20020301.dat"), "kept text");
    EXPECT_EQ(Bytes(recent + L"\\pc\\20020301.dat"), "kept text");
    EXPECT_TRUE(Exists(kBackups + L"\\2002 old"));
    EXPECT_EQ(Bytes(kBackups + L"\\readme.txt"), "mine");
    EXPECT_EQ(Bytes(PcPath(L"20020301.dat")), "the day file");
}

TEST_F(RetentionTest, AFolderGoesOnlyWhenItsNameAndItsOwnTimeAreBothOld)
{
    // Rows three to five have only one of the two ages past the limit and must stay. The extra 60
    // and 120 seconds give folders of like age names of their own, and 31 and 29 days keep a full
    // day from the limit, so the time the test takes does not matter.
    struct Case {
        LONGLONG namedAgo;   // seconds before now by the PC's clock, as the name says
        LONGLONG writtenAgo; // and as the folder's own times say
        bool removed;
    } cases[] = {
        {40 * kSecondsPerDay, 40 * kSecondsPerDay, true},
        {31 * kSecondsPerDay, 31 * kSecondsPerDay, true},
        {40 * kSecondsPerDay + 60, 0, false},
        {40 * kSecondsPerDay + 120, 60, false},
        {60, 40 * kSecondsPerDay, false},
        {29 * kSecondsPerDay, 29 * kSecondsPerDay, false},
    };
    std::vector<std::wstring> passes;
    for (const Case &c : cases) {
        passes.push_back(PassPath(PassNameAgo(c.namedAgo)));
        PutKept(passes.back());
        ASSERT_TRUE(SetFolderTimes(passes.back(), PcTimeAgo(c.writtenAgo)));
    }

    RemoveExpiredBackups(kPcFolder, 30);
    for (size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(passes[i]));
        EXPECT_EQ(Exists(passes[i]), !cases[i].removed);
        EXPECT_EQ(Bytes(passes[i] + L"\\pc\\20020301.dat"),
                  cases[i].removed ? "<missing>" : "kept text");
    }
}

// The device is 40 days ahead: its clock would make the backups of minutes ago look expired.
TEST_F(RetentionTest, ADeviceClockAheadKeepsTodaysBackupsAndThePcClockNamesTheNewOne)
{
    const std::wstring earlier = PassPath(PassNameAgo(10 * 60));
    PutKept(earlier);
    ASSERT_TRUE(SetFolderTimes(earlier, PcTimeAgo(10 * 60)));
    // Gives the pass something to replace, so that it makes a backup folder whose name can be
    // checked.
    PutPc(L"20020403.dat", "pc newer", kNewer);
    PutDevice(L"20020403.dat", "device older", kOlder);
    SetEnvironmentClockOffset(40 * kSecondsPerDay);
    SYSTEMTIME deviceNow, before;
    GetDeviceLocalTime(&deviceNow);
    GetLocalTime(&before);
    // Shows that the setup has teeth: by the device's clock a folder named now is already past 39
    // days, so retention by that clock would remove the earlier backup.
    ASSERT_TRUE(BackupExpired(before, deviceNow, 39));

    QuietView view;
    options.recordFolder = kEngineScratch;
    SyncPass pass(engine, options, view);
    // Start runs the retention and Run makes the new backup, so both happen while the device's
    // clock is ahead.
    pass.Start();
    EXPECT_EQ(pass.Run(true), SyncPass::Stop::End);
    SYSTEMTIME after;
    GetLocalTime(&after);
    SetEnvironmentClockOffset(0);

    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "pc newer");
    for (const wchar_t *side : {L"\\device", L"\\pc"})
        EXPECT_EQ(Bytes(earlier + side + L"\\20020301.dat"), "kept text") << side;
    const std::wstring made = engine.BackupPassFolder();
    ASSERT_EQ(made.rfind(kBackups + L"\\", 0), 0u) << testing::PrintToString(made);
    const std::wstring name = made.substr(kBackups.size() + 1);
    SYSTEMTIME named;
    EXPECT_TRUE(PassFolderTime(name, &named)) << testing::PrintToString(name);
    // The names have a fixed width with the year first, so text order is time order:
    // 20020403-090507 comes before 20020403-090508. The new name must lie between the PC's clock
    // before and after the pass.
    EXPECT_LE(PassFolderName(before, 1), name);
    EXPECT_LE(name, PassFolderName(after, 1));
    EXPECT_EQ(Bytes(made + L"\\device\\20020403.dat"), "device older");
}

// Links from an expired pass to what lies outside the backup folder, shaped like a pass folder
// so that following them would find files to remove there.
TEST_F(RetentionTest, NothingIsRemovedThroughALink)
{
    const std::wstring outside = kEngineScratch + L"\\outside";
    PutKept(outside);
    ASSERT_TRUE(WriteFileBytes(outside + L"\\outside.dat", "outside text"));
    const std::wstring old = PassNameAgo(40 * kSecondsPerDay);
    // A minute older only to get a name of its own.
    const std::wstring oldLinked = PassNameAgo(40 * kSecondsPerDay + 60);
    ASSERT_TRUE(CreateFolderPath(PassPath(old) + L"\\pc"));
    ASSERT_TRUE(WriteFileBytes(PassPath(old) + L"\\pc\\20020301.dat", "kept text"));
    // The links stand at three levels: a file in a side folder, a side folder, and a whole pass
    // folder.
    MakeLink(PassPath(old) + L"\\pc\\20020302.dat", outside + L"\\outside.dat");
    MakeLink(PassPath(old) + L"\\device", outside + L"\\device");
    MakeLink(PassPath(oldLinked), outside);
    // Reads through the link beforehand: if links did not work here, the checks below would hold
    // without testing anything.
    ASSERT_EQ(Bytes(PassPath(old) + L"\\pc\\20020302.dat"), "outside text");
    // The folders outside are aged as well, so a recent time cannot be what saves them.
    for (const std::wstring &folder :
         {PassPath(old), outside, outside + L"\\device", outside + L"\\pc"})
        ASSERT_TRUE(SetFolderTimes(folder, PcTimeAgo(40 * kSecondsPerDay)));

    RemoveExpiredBackups(kPcFolder, 30);
    EXPECT_EQ(Bytes(outside + L"\\outside.dat"), "outside text");
    for (const wchar_t *side : {L"\\device", L"\\pc"})
        EXPECT_EQ(Bytes(outside + side + L"\\20020301.dat"), "kept text") << side;
    // What stands in the expired pass itself goes.
    EXPECT_FALSE(Exists(PassPath(old) + L"\\pc\\20020301.dat"));
}

} // namespace
