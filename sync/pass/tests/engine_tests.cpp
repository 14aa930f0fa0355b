/*
 * Runs the engine's whole pass and its single copies over real scratch folders, then checks
 * outcomes, bytes, write times and the file names left on both sides. A test lays out files with
 * PutPc and PutDevice, whose stamps decide the direction, then calls RunPass to work from the
 * listings or Copy to handle one name without a listing entry. Results are read back through host
 * paths, past the device API and the injected faults. Failures come from the fields of the faulty
 * sides, from handles held open and from file attributes or links. Each test starts from fresh
 * folders, but the steps within a test often build on each other.
 */
#include "engine_fixture.h"
#include "summary.h"

namespace {

using SyncEngineTest = EngineTest;

// The pass decides from the listings: a device file is opened only for a name to copy, and a
// side the listing did not find is not looked for.
TEST_F(SyncEngineTest, NewerFileWinsBothWaysAndASecondRunCopiesNothing)
{
    // Four of these five names need a copy: 20020402 has equal times and is skipped, 20020403 and
    // 20020404 go to the device, 20020401 and 20020405 go to the PC.
    PutPc(L"20020402.dat", "equal", kOlder);
    PutDevice(L"20020402.dat", "equal", kOlder);
    PutPc(L"20020403.dat", "pc newer", kNewer);
    PutDevice(L"20020403.dat", "device older", kOlder);
    PutPc(L"20020401.dtw", "pc older memo", kOlder);
    PutDevice(L"20020401.dtw", "device newer memo", kNewer);
    PutPc(L"20020404.dat", "only on the pc", kOlder);
    PutDevice(L"20020405.dat", "only on the device", kOlder);

    std::vector<CopyResult> results = RunPass();
    ASSERT_EQ(results.size(), 4u);
    int toDevice = 0;
    for (const CopyResult &result : results) {
        EXPECT_EQ(result.outcome, CopyOutcome::Copied);
        // The comparison adds 1 for a copy to the device, so a total of 2 out of 4 also fixes the
        // number of copies to the PC.
        toDevice += result.direction == CopyDirection::ToDevice;
    }
    EXPECT_EQ(toDevice, 2);
    // A device file to be replaced is read once more just before the move.
    std::sort(device.timeReads.begin(), device.timeReads.end());
    // 20020403 appears twice because it is the one device file replaced here. 20020401 and
    // 20020405 are only sources and are read once. 20020404 is not on the device and 20020402
    // needs no copy, so neither may appear. Sorting first keeps the check independent of the order
    // of the copies.
    EXPECT_EQ(device.timeReads, (std::vector<std::wstring>{DevicePath(L"20020401.dtw"),
                                                           DevicePath(L"20020403.dat"),
                                                           DevicePath(L"20020403.dat"),
                                                           DevicePath(L"20020405.dat")}));

    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "pc newer");
    EXPECT_EQ(Bytes(PcPath(L"20020401.dtw")), "device newer memo");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "only on the pc");
    EXPECT_EQ(Bytes(PcPath(L"20020405.dat")), "only on the device");
    // A copy takes over the write time of its source, not the time of copying. Both sides then
    // show the same stamp, which is what leaves the second run below nothing to do.
    const std::pair<const wchar_t *, const wchar_t *> stamps[] = {
        {L"20020403.dat", L"2002 04/05 18:00:01"},
        {L"20020401.dtw", L"2002 04/05 18:00:01"},
        {L"20020404.dat", L"2002 04/03 12:30:00"},
        {L"20020405.dat", L"2002 04/03 12:30:00"},
    };
    for (const auto &[name, stamp] : stamps) {
        FileTimes times = Times(name);
        EXPECT_EQ(times.pc, stamp) << name;
        EXPECT_EQ(times.device, stamp) << name;
    }
    // Every write went through a temporary file that took the file's name.
    EXPECT_EQ(FileNamesIn(kPcFolder).size(), 5u);
    // The five names of the setup now stand on both sides; a temporary file left in the folder
    // would make six.
    EXPECT_EQ(FileNamesIn(kDeviceRoot + kDeviceFolder).size(), 5u);

    // The record grows over the whole test, so it is emptied here to let the last check speak for
    // the second pass alone.
    device.timeReads.clear();
    EXPECT_TRUE(RunPass().empty());
    EXPECT_TRUE(device.timeReads.empty());
}

TEST_F(SyncEngineTest, EqualTimesCopyNothing)
{
    // The texts differ on purpose: with equal times the contents are not compared, and both stay
    // as they are.
    PutPc(L"20020403.dat", "pc text", kOlder);
    PutDevice(L"20020403.dat", "device text", kOlder);
    FileTimes times = Times(L"20020403.dat");
    EXPECT_EQ(times.pc, times.device);
    EXPECT_TRUE(RunPass().empty());
    // RunPass leaves such a name out before calling the engine, so CopyOne is asked directly to
    // show that it reaches the same decision itself.
    EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Unchanged);
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "device text");
}

TEST_F(SyncEngineTest, EmptyNewerFileDeletesBothSides)
{
    // A newer file of zero length stands for a deletion. The names cover an empty file on the PC,
    // one on the device, and one on the device that has no counterpart.
    PutPc(L"20020403.dat", "", kNewer);
    PutDevice(L"20020403.dat", "old text", kOlder);
    PutPc(L"20020404.dat", "old text", kOlder);
    PutDevice(L"20020404.dat", "", kNewer);
    PutDevice(L"20020405.dat", "", kOlder);

    for (const wchar_t *name : {L"20020403.dat", L"20020404.dat", L"20020405.dat"}) {
        EXPECT_EQ(Copy(name).outcome, CopyOutcome::Deleted) << name;
        EXPECT_FALSE(Exists(PcPath(name))) << name;
        EXPECT_FALSE(Exists(DeviceHostPath(name))) << name;
    }
}

TEST_F(SyncEngineTest, CopiesEveryLengthWholeInBothDirections)
{
    // The lengths lie just below, on and just above 256, on larger multiples of it and in between,
    // with 300000 for a long run of reads and writes.
    for (size_t size : {1u, 255u, 256u, 257u, 512u, 1000u, 1024u, 300000u}) {
        std::string text(size, '\0');
        // The letters repeat every 26 bytes and shift by one with each block of 256, so a block
        // lost, doubled or swapped with its neighbour changes the text. Byte 0 is 'a'; byte 256 is
        // 'a' + 22 + 1, an 'x'.
        for (size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('a' + i % 26 + (i / 256) % 7);
        // Two names, each on one side only, let a single round cover both directions.
        PutPc(L"20020403.dat", text, kNewer);
        PutDevice(L"20020404.dat", text, kNewer);
        EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Copied);
        EXPECT_EQ(Copy(L"20020404.dat").outcome, CopyOutcome::Copied);
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), text) << size;
        EXPECT_EQ(Bytes(PcPath(L"20020404.dat")), text) << size;
        // Both names are cleared from both sides before the next size. Otherwise the new source
        // would meet a target with the same kNewer stamp and the copy would end as Unchanged.
        for (const wchar_t *name : {L"20020403.dat", L"20020404.dat"}) {
            DeleteFileW(PcPath(name).c_str());
            DeleteFileW(DeviceHostPath(name).c_str());
        }
    }
}

TEST_F(SyncEngineTest, ListsPcNamesThenNewDeviceNamesWithinThePeriod)
{
    PutPc(L"19980615.dat", "a", kOlder);
    PutPc(L"19980601.dtw", "a", kOlder);
    PutPc(L"19980701.dat", "a", kOlder);
    // The pattern *.d* does not match this extension, so the file must not be listed.
    PutPc(L"19980620.ini", "week settings stay", kOlder);
    // A folder whose name does match the pattern, to show that folders are left out; 19980617.dat
    // does the same on the device.
    ASSERT_TRUE(CreateFolderPath(PcPath(L"19980616.dir")));
    PutDevice(L"19980615.dat", "a", kOlder);
    // Present on the device only and in upper case: the pattern still matches, and the name is
    // listed with its case as it stands.
    PutDevice(L"19980616.DAT", "a", kOlder);
    PutDevice(L"19980530.dat", "a", kOlder);
    PutDevice(L"19980630.dtw", "a", kOlder);
    ASSERT_TRUE(CreateFolderPath(DeviceHostPath(L"19980617.dat")));

    std::vector<std::wstring> all;
    for (const ListedName &listed : engine.ListNames(options))
        all.push_back(listed.name);
    // PC names come first, but the order within a side is not part of the check, so the two groups
    // are sorted apart. The split is at 3 because three PC files match; 19980615.dat, present on
    // both sides, counts once and among them.
    std::sort(all.begin(), all.begin() + 3);
    std::sort(all.begin() + 3, all.end());
    EXPECT_EQ(all, (std::vector<std::wstring>{L"19980601.dtw", L"19980615.dat", L"19980701.dat",
                                              L"19980530.dat", L"19980616.DAT",
                                              L"19980630.dtw"}));

    // Both ends of the period belong to it: 19980601 and 19980630 stay, while 19980530 and
    // 19980701 drop out.
    options.dateFrom = L"19980601";
    options.dateTo = L"19980630";
    std::vector<std::wstring> june;
    for (const ListedName &listed : engine.ListNames(options))
        june.push_back(listed.name);
    // With 19980701 gone only two PC names are left in front, so the split moves to 2.
    std::sort(june.begin(), june.begin() + 2);
    EXPECT_EQ(june, (std::vector<std::wstring>{L"19980601.dtw", L"19980615.dat", L"19980616.DAT",
                                               L"19980630.dtw"}));

    // The upper end now lets 19980701.dat back in, which makes 4 + 1 = 5. The lower end still
    // stands and keeps 19980530.dat out.
    options.dateTo = L"99999999";
    EXPECT_EQ(engine.ListNames(options).size(), 5u);
}

TEST_F(SyncEngineTest, NamesDifferingInCaseAreListedTwice)
{
    // The two sides are matched by exact spelling, so these names count as different ones, the
    // PC's listed first.
    PutPc(L"20020403.DAT", "pc", kOlder);
    PutDevice(L"20020403.dat", "device", kNewer);
    std::vector<ListedName> listed = engine.ListNames(options);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].name, L"20020403.DAT");
    EXPECT_EQ(listed[1].name, L"20020403.dat");
}

TEST_F(SyncEngineTest, OldFilesOutsideTheRecentDaysStay)
{
    // A fixed clock keeps the result independent of the day the test runs. Thirty days back from
    // 15 June 1998 is 16 May, and the time of day, 12:10:54, does not count.
    SYSTEMTIME now = MakeLocalTime(1998, 6, 15, 12, 10, 54);
    std::wstring threshold = RecentThreshold(L"30", now);
    PutDevice(L"19980501.dat", "written 45 days ago", MakeLocalTime(1998, 5, 1, 10, 0, 0));
    PutDevice(L"19980515.dat", "the day before the threshold", MakeLocalTime(1998, 5, 15, 23, 59, 59));
    // The first moment of the threshold day is still recent enough, while the file one second
    // older, at 23:59:59 the day before, is not.
    PutDevice(L"19980516.dat", "on the threshold day", MakeLocalTime(1998, 5, 16, 0, 0, 0));

    EXPECT_EQ(RunPass(threshold).size(), 1u);
    EXPECT_FALSE(Exists(PcPath(L"19980501.dat")));
    EXPECT_FALSE(Exists(PcPath(L"19980515.dat")));
    EXPECT_EQ(Bytes(PcPath(L"19980516.dat")), "on the threshold day");
}

// A device file that cannot be opened for its time is reported by name, not taken for missing,
// and nothing is written over it or from it.
TEST_F(SyncEngineTest, DeviceFilesHeldElsewhereOrReadOnlyAreReported)
{
    // 20020403 is newer on the held device side, 20020404 is held but equal in time, 20020405 is
    // held and has no PC file, and 20020406 is a target that is read-only instead of held.
    PutPc(L"20020403.dat", "pc text", kOlder);
    PutDevice(L"20020403.dat", "device text in use", kNewer);
    PutPc(L"20020404.dat", "pc text", kOlder);
    PutDevice(L"20020404.dat", "device text in use", kOlder);
    PutDevice(L"20020405.dat", "only on the device, in use", kOlder);
    PutPc(L"20020406.dat", "newer pc text", kNewer);
    PutDevice(L"20020406.dat", "read-only device text", kOlder);
    // Set only after PutDevice, since Windows does not open a read-only file for writing.
    ASSERT_TRUE(SetFileAttributesW(DeviceHostPath(L"20020406.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    {
        // The handles live until the end of this block, so the contents can be read again after
        // it.
        FileHeldElsewhere held(DeviceHostPath(L"20020403.dat"));
        FileHeldElsewhere heldEqual(DeviceHostPath(L"20020404.dat"));
        FileHeldElsewhere heldAlone(DeviceHostPath(L"20020405.dat"));
        ASSERT_TRUE(held.Held() && heldEqual.Held() && heldAlone.Held());

        // The listings give the times, busy or not: equal times need no copy.
        FileTimes times = SyncEngine::ReadTimes({L"20020404.dat", FILETIME{}, FILETIME{}});
        // ReadTimes is static and gets no side to ask: it works from the entry alone, here with
        // two equal times.
        EXPECT_EQ(times.pc, times.device);
        // Starts without times and is replaced by the real entry in the loop below.
        ListedName listed{L"20020403.dat", std::nullopt, std::nullopt};
        for (const ListedName &name : engine.ListNames(options)) {
            if (name.name == L"20020403.dat")
                listed = name;
        }
        // The same copy is asked for with a listing entry and without one, and both must report
        // the held file. The casts give the two list elements one common pointer type, which
        // nullptr and &listed do not share by themselves.
        for (const ListedName *name : {static_cast<const ListedName *>(&listed),
                                       static_cast<const ListedName *>(nullptr)})
            ExpectFailure(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat"), name),
                          Side::Device, DevicePath(L"20020403.dat"), FailureReason::InUse);
        ExpectFailure(Copy(L"20020405.dat"), Side::Device, DevicePath(L"20020405.dat"),
                      FailureReason::InUse);
        ExpectFailure(Copy(L"20020406.dat"), Side::Device, DevicePath(L"20020406.dat"),
                      FailureReason::ReadOnly);
        // Failed copies are counted as well: 20020403, 20020405 and 20020406 are tried, and
        // 20020404 is not, because its listed times are equal.
        EXPECT_EQ(RunPass().size(), 3u);
    }
    // Windows refuses to delete a read-only file, so the attribute is cleared before TearDown
    // removes the folder.
    SetFileAttributesW(DeviceHostPath(L"20020406.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "device text in use");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "device text in use");
    EXPECT_FALSE(Exists(PcPath(L"20020405.dat")));
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020406.dat")), "read-only device text");
    EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/03 12:30:00");
    EXPECT_EQ(Times(L"20020406.dat").device, L"2002 04/03 12:30:00");
}

// A device day file that is a link out of the device is neither read nor written through.
TEST_F(SyncEngineTest, ADeviceFileLeadingOutOfTheDeviceIsReportedAsNotAllowed)
{
    const std::wstring outside = kEngineScratch + L"\\outside.dat";
    ASSERT_TRUE(WriteFileBytes(outside, "outside text"));
    // The newer stamp matters: if the link were followed, this text would win over the older PC
    // file of 20020407 and be copied.
    ASSERT_TRUE(SetLastWriteTime(outside, kNewer));
    ASSERT_TRUE(MakeHostLink(DeviceHostPath(L"20020407.dat"), outside));
    PutPc(L"20020407.dat", "older pc text", kOlder);
    PutPc(L"20020408.dat", "newer pc text", kNewer);
    PutDevice(L"20020408.dat", "older device text", kOlder);
    // A link with no PC file of that name, where following it would create a new file on the PC.
    ASSERT_TRUE(MakeHostLink(DeviceHostPath(L"20020409.dat"), outside));
    // Makes sure that the host itself follows the link, so the refusals below cannot come from a
    // link that leads nowhere.
    ASSERT_EQ(Bytes(DeviceHostPath(L"20020407.dat")), "outside text");

    ExpectFailure(Copy(L"20020407.dat"), Side::Device, DevicePath(L"20020407.dat"),
                  FailureReason::NotAllowed);
    ExpectFailure(Copy(L"20020409.dat"), Side::Device, DevicePath(L"20020409.dat"),
                  FailureReason::NotAllowed);
    // An ordinary file in the same folder is still copied, so the refusal concerns the links and
    // not the folder.
    EXPECT_EQ(Copy(L"20020408.dat").outcome, CopyOutcome::Copied);
    EXPECT_TRUE(RemoveHostLink(DeviceHostPath(L"20020407.dat")));
    EXPECT_TRUE(RemoveHostLink(DeviceHostPath(L"20020409.dat")));
    // Checked after the links are removed, to show that neither the copies nor the removal reached
    // the file behind them.
    EXPECT_EQ(Bytes(outside), "outside text");
    EXPECT_EQ(Bytes(PcPath(L"20020407.dat")), "older pc text");
    EXPECT_FALSE(Exists(PcPath(L"20020409.dat")));
}

// The PC's time comes from its listing, so a PC file held open or read-only shows when it is to
// be written or read.
TEST_F(SyncEngineTest, APcFileHeldElsewhereOrReadOnlyIsReportedEitherWay)
{
    // 20020403 is held as the target of a copy, 20020404 as its source, and 20020405 is a
    // read-only target.
    PutPc(L"20020403.dat", "older pc text in use", kOlder);
    PutDevice(L"20020403.dat", "newer device text", kNewer);
    PutPc(L"20020404.dat", "newer pc text in use", kNewer);
    PutDevice(L"20020404.dat", "older device text", kOlder);
    PutPc(L"20020405.dat", "older read-only pc text", kOlder);
    PutDevice(L"20020405.dat", "newer device text", kNewer);
    ASSERT_TRUE(SetFileAttributesW(PcPath(L"20020405.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    {
        FileHeldElsewhere target(PcPath(L"20020403.dat"));
        FileHeldElsewhere source(PcPath(L"20020404.dat"));
        ASSERT_TRUE(target.Held() && source.Held());
        ExpectFailure(Copy(L"20020403.dat"), Side::Pc, PcPath(L"20020403.dat"), FailureReason::InUse);
        ExpectFailure(Copy(L"20020404.dat"), Side::Pc, PcPath(L"20020404.dat"), FailureReason::InUse);
    }
    ExpectFailure(Copy(L"20020405.dat"), Side::Pc, PcPath(L"20020405.dat"), FailureReason::ReadOnly);
    SetFileAttributesW(PcPath(L"20020405.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Bytes(PcPath(L"20020405.dat")), "older read-only pc text");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "older device text");
    // Exactly the three names of the setup: the refused copies left no temporary file in the PC
    // folder.
    EXPECT_EQ(FileNamesIn(kPcFolder),
              (std::vector<std::wstring>{L"20020403.dat", L"20020404.dat", L"20020405.dat"}));
}

TEST_F(SyncEngineTest, ASourceThatDoesNotOpenLeavesTheTargetUntouched)
{
    PutPc(L"20020403.dat", "pc text", kOlder);
    PutDevice(L"20020403.dat", "device text", kNewer);
    // Time reads still succeed, so the copy is decided in favour of the device and fails only when
    // its source is opened.
    device.sourceOpens = false;
    ExpectFailure(Copy(L"20020403.dat"), Side::Device, DevicePath(L"20020403.dat"),
                  FailureReason::InUse);
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
    EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/03 12:30:00");
}

TEST_F(SyncEngineTest, FailedCopyInEitherDirectionLeavesBothSidesAsTheyWere)
{
    // 700 bytes cannot fit into the 300 that the faulty side accepts, whatever the size of the
    // single writes.
    const std::string text(700, 'n');
    struct Case {
        const char *what;
        bool toDevice;
        bool targetThere;
    } cases[] = {
        {"over an older device file", true, true},
        {"to a new device file", true, false},
        {"over an older PC file", false, true},
        {"to a new PC file", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends with a full copy on both sides, so the folders are built anew before the
        // next one.
        RemoveFolderTree(kPcFolder);
        RemoveFolderTree(kDeviceRoot + kDeviceFolder);
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + kDeviceFolder));
        if (c.toDevice) {
            PutPc(L"20020403.dat", text, kNewer);
            if (c.targetThere)
                PutDevice(L"20020403.dat", "older device text", kOlder);
            // The limit goes on the side being written to. PutPc and PutDevice write past the
            // faulty sides and do not use it up.
            device.bytesBeforeWriteFailure = 300;
        } else {
            PutDevice(L"20020403.dat", text, kNewer);
            if (c.targetThere)
                PutPc(L"20020403.dat", "older pc text", kOlder);
            pc.bytesBeforeWriteFailure = 300;
        }
        FileTimes before = Times(L"20020403.dat");
        ExpectFailure(Copy(L"20020403.dat"), c.toDevice ? Side::Device : Side::Pc,
                      c.toDevice ? DevicePath(L"20020403.dat") : PcPath(L"20020403.dat"),
                      FailureReason::DiskFull);
        // Lifts the limit on both sides so that the repeated copy at the end of the case can
        // succeed.
        device.bytesBeforeWriteFailure = SIZE_MAX;
        pc.bytesBeforeWriteFailure = SIZE_MAX;

        FileTimes after = Times(L"20020403.dat");
        EXPECT_EQ(after.pc, before.pc);
        EXPECT_EQ(after.device, before.device);
        const std::string &source = text;
        const std::string target = !c.targetThere ? "<missing>"
                                   : c.toDevice   ? "older device text"
                                                  : "older pc text";
        EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), c.toDevice ? source : target);
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), c.toDevice ? target : source);
        const std::vector<std::wstring> one = {L"20020403.dat"}, none = {};
        // The source side keeps its one file. The target side holds a file only if one was there
        // before, so neither a partial copy nor a temporary file may remain.
        EXPECT_EQ(FileNamesIn(kPcFolder), c.toDevice || c.targetThere ? one : none);
        EXPECT_EQ(FileNamesIn(kDeviceRoot + kDeviceFolder), !c.toDevice || c.targetThere ? one : none);

        // The next run copies the whole file.
        EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Copied);
        EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), text);
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), text);
    }
}

// A read that fails on the first chunk must not pass for an empty source, which deletes both.
TEST_F(SyncEngineTest, ABrokenReadOfTheSourceWritesAndDeletesNothing)
{
    const std::string text(600, 'x');
    PutPc(L"20020403.dat", "pc text", kOlder);
    PutDevice(L"20020403.dat", text, kNewer);
    // With 0 the first read fails; with 1 a first read succeeds and the failure comes after data
    // has already been taken in.
    for (int readsBeforeFailure : {0, 1}) {
        // Set again in each round because Read counts it down.
        device.readsBeforeFailure = readsBeforeFailure;
        EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Failed);
        EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), text);
        EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/03 12:30:00");
    }
}

// The listing missed the device file, which stands there when the copy starts: the copy does
// not take its place, and the name decided again gives the device's newer text to the PC.
TEST_F(SyncEngineTest, AFileThatAppearedAtTheTargetIsDecidedAgain)
{
    PutPc(L"20020403.dat", "older pc text", kOlder);
    PutDevice(L"20020403.dat", "newer device text", kNewer);
    FILETIME pcWritten;
    ASSERT_TRUE(pc.LastWriteTime(PcPath(L"20020403.dat"), &pcWritten));
    // The missing device time says that the listing found no such file there. By this entry alone
    // the PC text would be copied to the device as a new file.
    const ListedName listed{L"20020403.dat", pcWritten, std::nullopt};
    CopyResult result = engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat"), &listed);
    EXPECT_EQ(result.outcome, CopyOutcome::Copied);
    // The direction is the opposite of what the entry called for, which shows that the times were
    // read again.
    EXPECT_EQ(result.direction, CopyDirection::ToPc);
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "newer device text");
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "newer device text");
    EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/05 18:00:01");

    // An empty PC file would delete both; a device file held open is kept all the same.
    PutPc(L"20020404.dat", "", kNewer);
    // By the times the PC file wins, and as it is empty, winning means deletion on both sides.
    PutDevice(L"20020404.dat", "device text", kOlder);
    {
        FileHeldElsewhere held(DeviceHostPath(L"20020404.dat"));
        ASSERT_TRUE(held.Held());
        ExpectFailure(Copy(L"20020404.dat"), Side::Device, DevicePath(L"20020404.dat"),
                      FailureReason::InUse);
    }
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "device text");
    // Bytes gives "<missing>" for an absent file, so the empty text proves that the PC file is
    // still there too.
    EXPECT_EQ(Bytes(PcPath(L"20020404.dat")), "");
}

TEST_F(SyncEngineTest, VanishedFilesAndOverlongPathsCopyNothing)
{
    // A name found on neither side is an outcome of its own, not a failure.
    EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::BothMissing);

    // A path one character too long for the platform is left alone, never cut short.
    std::wstring longName = std::wstring(kLongestPath - kPcFolder.size() - 1 - 4 + 1, L'1') +
                            L".dat";
    // The name that cutting the path at the limit would produce, ending in ".da". A file stands
    // under it on the device, so a shortened path would hit the wrong file.
    std::wstring cutName = longName.substr(0, longName.size() - 1);
    PutDevice(cutName, "another file", kOlder);
    // Guards the length sum above: folder, one backslash, the digits and the four characters of
    // ".dat" must come to one more than the limit.
    ASSERT_EQ(PcPath(longName).size(), kLongestPath + 1);
    // Only the PC path is too long. The device path uses the shorter name and a folder of 18
    // characters against the PC folder's 25, so the failure must name the PC side.
    ExpectFailure(engine.CopyOne(PcPath(longName), DevicePath(cutName)), Side::Pc,
                  PcPath(longName), FailureReason::PathTooLong);
    EXPECT_EQ(Bytes(DeviceHostPath(cutName)), "another file");
}

TEST_F(SyncEngineTest, CreatesTheDeviceFolderForACopy)
{
    PutPc(L"20020403.dat", "pc text", kOlder);
    // Removed after the PC file is in place, so the target lacks its folder as well as the file.
    RemoveFolderTree(kDeviceRoot + kDeviceFolder);
    EXPECT_EQ(Copy(L"20020403.dat").outcome, CopyOutcome::Copied);
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "pc text");
}

// Only the synchroniser's own temporary files, and none still being written, are removed.
TEST_F(SyncEngineTest, LeftoversOfAnEndedRunAreRemovedOnBothSides)
{
    const std::wstring deviceDay = kDeviceRoot + kDeviceFolder;
    for (const std::wstring &folder : {kPcFolder, deviceDay}) {
        // The first two names are to go: the prefix ~tv, four hexadecimal digits and .tmp in
        // either case. ~tv0001.tmp fits too but is held open below, ~vm1234.tmp has another prefix
        // and ~tv12345.tmp has a digit too many.
        for (const wchar_t *name : {L"~tv1A2B.tmp", L"~tvFFFF.TMP", L"~tv0001.tmp", L"~vm1234.tmp",
                                    L"~tv12345.tmp", L"20020403.dat"})
            ASSERT_TRUE(WriteFileBytes(folder + L"\\" + name, "left"));
    }
    // An open handle marks a temporary file as still being written, here one on each side.
    FileHeldElsewhere pcWriting(kPcFolder + L"\\~tv0001.tmp");
    FileHeldElsewhere deviceWriting(deviceDay + L"\\~tv0001.tmp");
    ASSERT_TRUE(pcWriting.Held() && deviceWriting.Held());
    engine.RemoveLeftovers(kPcFolder, kDeviceFolder);
    const std::vector<std::wstring> kept = {L"20020403.dat", L"~tv0001.tmp", L"~tv12345.tmp",
                                            L"~vm1234.tmp"};
    EXPECT_EQ(FileNamesIn(kPcFolder), kept);
    EXPECT_EQ(FileNamesIn(deviceDay), kept);
}

TEST_F(SyncEngineTest, DeviceFolderComesFromTheInstallLocationFile)
{
    std::wstring failure;
    SyncOptions resolved;
    // The file is not there yet, and the message says that it was not found; a file that exists
    // but cannot be read gets another message at the end of the test.
    EXPECT_FALSE(engine.ResolveDeviceFolder(resolved, &failure));
    EXPECT_EQ(failure, L"VORURORU.TXTが見つかりません");

    const std::wstring location = kDeviceRoot + L"\\Windows\\voruroru.txt";
    // Raw file contents with the pattern they must give: Shift-JIS is decoded, and a line end, a
    // closing backslash and text after a null character are dropped. The case with the null needs
    // its explicit length, 8 + 1 + 10 = 19, because the string would otherwise end at the null.
    struct Case {
        std::string bytes;
        const wchar_t *pattern;
    } cases[] = {
        {ToShiftJis(L"\\My Documents\\日誌") + "\r\n", L"\\My Documents\\日誌\\DailyData\\*.d*"},
        {std::string("\\Voredod\0older text", 19), L"\\Voredod\\DailyData\\*.d*"},
        {"\\Voredod", L"\\Voredod\\DailyData\\*.d*"},
        {"\\Data\\\r\n", L"\\Data\\DailyData\\*.d*"},
    };
    // The same options object serves every case, so each call must replace the pattern left by the
    // one before.
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(location, c.bytes));
        EXPECT_TRUE(engine.ResolveDeviceFolder(resolved, &failure));
        EXPECT_EQ(resolved.devicePattern, c.pattern);
    }

    // The file from the last case still exists, so this failure comes from its first read.
    device.readsBeforeFailure = 0;
    EXPECT_FALSE(engine.ResolveDeviceFolder(resolved, &failure));
    EXPECT_EQ(failure, L"ﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟが正常に行われていません");
}


// The diary saves the target after its old content was kept, while the new content is being
// written: the move is not made, the save stays as it is, and the next pass copies it back.
TEST_F(SyncEngineTest, ASaveOfTheTargetDuringTheCopyIsKeptAndDecidedNextPass)
{
    // Later than kNewer, so the saved text beats the source in the next pass and travels the other
    // way.
    const SYSTEMTIME kSaved = MakeLocalTime(2002, 4, 6, 9, 0, 0);
    const std::wstring deviceHostFolder = kDeviceRoot + kDeviceFolder;
    // Tells whether a copy is under way by looking for a name that starts with the temporary
    // prefix, both in the folder itself and in the one TemporaryFolder gives for it.
    const auto writing = [](const std::wstring &folder) {
        std::vector<std::wstring> names = FileNamesIn(folder);
        for (const std::wstring &name : FileNamesIn(TemporaryFolder(folder)))
            names.push_back(name);
        return std::any_of(names.begin(), names.end(), [](const std::wstring &name) {
            return name.rfind(kTemporaryPrefix, 0) == 0;
        });
    };
    const struct {
        std::wstring name;
        Side target;
    } cases[] = {{L"20020403.dat", Side::Device}, {L"20020404.dat", Side::Pc}};
    engine.KeepBackups(kPcFolder, kOlder);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const bool toPc = c.target == Side::Pc;
        // The engine takes and reports targetPath, while the test reads and writes through the
        // host paths; for the PC the two are the same.
        const std::wstring targetPath = toPc ? PcPath(c.name) : DevicePath(c.name);
        const std::wstring targetHost = toPc ? PcPath(c.name) : DeviceHostPath(c.name);
        const std::wstring sourceHost = toPc ? DeviceHostPath(c.name) : PcPath(c.name);
        const std::wstring targetFolder = toPc ? kPcFolder : deviceHostFolder;
        ASSERT_TRUE(WriteFileBytes(sourceHost, "newer source text"));
        ASSERT_TRUE(SetLastWriteTime(sourceHost, kNewer));
        ASSERT_TRUE(WriteFileBytes(targetHost, "older target text"));
        ASSERT_TRUE(SetLastWriteTime(targetHost, kOlder));
        bool saved = false;
        // Called by the engine during the pass. It waits until a temporary file shows up for the
        // target and then saves once; the flag is set first, so later calls return at once even if
        // an assertion ends this one early.
        engine.SetProgress([&] {
            if (saved || !writing(targetFolder))
                return;
            saved = true;
            ASSERT_TRUE(WriteFileBytes(targetHost, "saved meanwhile"));
            ASSERT_TRUE(SetLastWriteTime(targetHost, kSaved));
        });

        std::vector<CopyResult> results = RunPass();
        // The callback refers to variables of this round, so it must be gone before they are, and
        // the second pass has to run without it.
        engine.SetProgress(nullptr);
        ASSERT_TRUE(saved);
        // In the second round the first name has equal times on both sides again, so only the new
        // name is tried.
        ASSERT_EQ(results.size(), 1u);
        ExpectFailure(results[0], c.target, targetPath, FailureReason::Changed);
        EXPECT_EQ(Bytes(targetHost), "saved meanwhile");
        EXPECT_EQ(Bytes(sourceHost), "newer source text");
        // The abandoned copy must have cleared its temporary file, on whichever side it was
        // written.
        EXPECT_FALSE(writing(kPcFolder));
        EXPECT_FALSE(writing(deviceHostFolder));
        // The failure is also put through the summary, to check that the user is told the path and
        // the reason.
        PassSummary summary;
        summary.failures.push_back(results[0].failure);
        const std::wstring named = targetPath + L": 同期中に変更されたため、コピーしませんでした";
        EXPECT_NE(SummaryText(summary).find(named), std::wstring::npos);

        // The target's stamp, 6 April 9:00, is now newer than the source's 5 April 18:00:01, so
        // the copy runs in the opposite direction.
        results = RunPass();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].outcome, CopyOutcome::Copied);
        EXPECT_EQ(Bytes(sourceHost), "saved meanwhile");
        EXPECT_EQ(Times(c.name).pc, L"2002 04/06 09:00:00");
        EXPECT_EQ(Times(c.name).device, L"2002 04/06 09:00:00");
    }
}

} // namespace
