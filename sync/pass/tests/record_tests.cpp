#include "pass_fixture.h"

namespace {

using PassRecordTest = PassTest;

const std::wstring kDay = L"20270108.dat";

// A PC file stamped hours ahead of the PC's clock is not taken as newer than a fresh device
// edit: with a record, the device's edit goes across when the PC's bytes did not change, and a
// PC file rewritten too is a conflict that the future time cannot decide; without a record,
// nothing is copied. Each time the summary names the time.
TEST_F(PassRecordTest, AFutureTimeOnAPcFileDoesNotOverwriteAFreshDeviceEdit)
{
    const struct {
        const char *what;
        bool recorded;
        const char *pcBytes;
        const char *pcAfter;
        const wchar_t *said;
    } cases[] = {
        {"only the PC's time moved", true, "day text", "device edit", L"）が未来です"},
        {"the PC's bytes changed too", true, "pc edit", "pc edit", L"）が未来のため、コピーしませんでした"},
        {"no record yet", false, "pc edit", "pc edit", L"）が未来のため、コピーしませんでした"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RemoveFolderTree(kRecordFolder);
        ASSERT_TRUE(CreateFolderPath(kRecordFolder));
        PutPc(kDay, "day text", kOlder);
        PutDevice(kDay, "day text", kOlder);
        if (c.recorded) {
            ASSERT_EQ(Copies(Pass()), 0);
        }
        const SYSTEMTIME ahead = PcTimeFromNow(3 * 3600);
        PutPc(kDay, c.pcBytes, ahead);
        PutDevice(kDay, "device edit", PcTimeFromNow(-60));

        const PassSummary summary = Pass();
        EXPECT_EQ(Bytes(DeviceHostPath(kDay)), "device edit");
        EXPECT_EQ(Bytes(PcPath(kDay)), c.pcAfter);
        EXPECT_TRUE(Says(summary, L"PC側 " + PcPath(kDay) + L": 時刻（" + TimeText(ahead) + c.said))
            << SummaryText(summary);
        EXPECT_EQ(Copies(Pass()), 0);
    }
}

// The device's clock runs two hours behind, or the PC's unchanged copy got a newer time: the
// device's edit since the last pass is older by the times, and still goes to the PC.
TEST_F(PassRecordTest, ADeviceEditWinsOverANewerStampedUnchangedPcCopy)
{
    const struct {
        const char *what;
        LONGLONG pcTouchedBy; // seconds added to the PC copy's time, bytes unchanged
        LONGLONG deviceEditAt; // seconds from the copy's time
    } cases[] = {
        {"device clock behind", 0, -2 * 3600},
        {"PC copy touched later", 3600, 600},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SYSTEMTIME copied = PcTimeFromNow(-4 * 3600);
        PutPc(kDay, "pc text", copied);
        DeleteFileW(DeviceHostPath(kDay).c_str());
        PassSummary summary = Pass();
        ASSERT_EQ(summary.toDevice, 1);
        ASSERT_EQ(Bytes(DeviceHostPath(kDay)), "pc text");
        if (c.pcTouchedBy != 0) {
            ASSERT_TRUE(SetLastWriteTime(PcPath(kDay), PcTimeFromNow(-4 * 3600 + c.pcTouchedBy)));
        }
        PutDevice(kDay, "device edit", PcTimeFromNow(-4 * 3600 + c.deviceEditAt));

        summary = Pass();
        EXPECT_EQ(summary.toPc, 1);
        EXPECT_TRUE(summary.conflicts.empty());
        EXPECT_EQ(Bytes(PcPath(kDay)), "device edit");
        EXPECT_EQ(Bytes(DeviceHostPath(kDay)), "device edit");
        EXPECT_EQ(Copies(Pass()), 0);
    }
}

// Changed on both sides: the newer time wins, the other version is in the backup folder, and
// the summary names the day with both times. An edit on one side against a deletion on the
// other keeps the edit.
TEST_F(PassRecordTest, AChangeOnBothSidesIsAConflictThatKeepsBothVersions)
{
    PutPc(kDay, "day text", kOlder);
    PutPc(L"20270109.dat", "second day", kOlder);
    ASSERT_EQ(Pass().toDevice, 2);
    const SYSTEMTIME pcEdit = PcTimeFromNow(-3600), deviceEdit = PcTimeFromNow(-7200);
    PutPc(kDay, "pc edit", pcEdit);
    PutDevice(kDay, "device edit", deviceEdit);
    PutPc(L"20270109.dat", "second day edited", pcEdit);
    ASSERT_TRUE(DeleteFileW(DeviceHostPath(L"20270109.dat").c_str()));

    const PassSummary summary = Pass();
    EXPECT_EQ(summary.toDevice, 2);
    EXPECT_EQ(Bytes(DeviceHostPath(kDay)), "pc edit");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20270109.dat")), "second day edited");
    std::set<std::string> backedUp;
    CollectContents(BackupFolder(kPcFolder), &backedUp);
    EXPECT_EQ(backedUp, (std::set<std::string>{"device edit"}));
    EXPECT_TRUE(Says(summary, L"両側で変更: 2件"));
    EXPECT_TRUE(Says(summary, kDay + L": PC側とCE側の両方で変更されていました（PC側 " +
                                  TimeText(pcEdit) + L"、CE側 " + TimeText(deviceEdit) +
                                  L"）。PC側の内容にそろえました"))
        << SummaryText(summary);
    EXPECT_TRUE(Says(summary, L"20270109.dat: PC側とCE側の両方で変更されていました（PC側 " +
                                  TimeText(pcEdit) + L"、CE側 削除）。PC側の内容にそろえました"));
    EXPECT_EQ(Copies(Pass()), 0);
}

// A deletion since the last pass is a change: it goes across, the deleted text kept. Without a
// usable record the times decide and the other side's copy comes back.
TEST_F(PassRecordTest, ADeletionGoesAcrossOnlyWhereTheRecordSaysSo)
{
    const struct {
        const char *what;
        void (*spoil)(const std::wstring &record);
        bool deleted;
    } cases[] = {
        {"record kept", [](const std::wstring &) {}, true},
        {"record lost", [](const std::wstring &record) { DeleteFileW(record.c_str()); }, false},
        {"record damaged",
         [](const std::wstring &record) {
             std::string bytes;
             ASSERT_TRUE(ReadFileBytes(record, &bytes));
             bytes[bytes.size() / 2] ^= 1;
             ASSERT_TRUE(WriteFileBytes(record, bytes));
         },
         false},
        {"record cut short",
         [](const std::wstring &record) {
             std::string bytes;
             ASSERT_TRUE(ReadFileBytes(record, &bytes));
             ASSERT_TRUE(WriteFileBytes(record, bytes.substr(0, bytes.size() - 30)));
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutPc(kDay, "day text", kOlder);
        PutPc(L"20270109.dat", "another day", kOlder);
        ASSERT_EQ(Pass().AllMade(), true);
        ASSERT_EQ(Bytes(DeviceHostPath(kDay)), "day text");
        ASSERT_FALSE(RecordPath().empty());
        c.spoil(RecordPath());
        ASSERT_TRUE(DeleteFileW(DeviceHostPath(kDay).c_str()));

        const PassSummary summary = Pass();
        EXPECT_TRUE(summary.AllMade()) << SummaryText(summary);
        EXPECT_EQ(summary.deleted, c.deleted ? 1 : 0);
        EXPECT_EQ(Exists(PcPath(kDay)), !c.deleted);
        EXPECT_EQ(Exists(DeviceHostPath(kDay)), !c.deleted);
        EXPECT_EQ(EveryContent().count("day text"), 1u);
        EXPECT_EQ(Copies(Pass()), 0);
        RemoveFolderTree(BackupFolder(kPcFolder));
    }
}

// A device folder that lists nothing at all says nothing of what the user deleted: a new or
// reset device gets the PC's days again.
TEST_F(PassRecordTest, AnEmptiedDeviceFolderDeletesNothingOnThePc)
{
    PutPc(kDay, "day text", kOlder);
    PutPc(L"20270109.dat", "another day", kOlder);
    ASSERT_EQ(Pass().toDevice, 2);
    RemoveFolderTree(kDeviceRoot + kDeviceFolder);
    ASSERT_TRUE(CreateFolderPath(kDeviceRoot + kDeviceFolder));
    const PassSummary summary = Pass();
    EXPECT_EQ(summary.toDevice, 2);
    EXPECT_EQ(Bytes(DeviceHostPath(kDay)), "day text");
    EXPECT_EQ(Bytes(PcPath(L"20270109.dat")), "another day");
}

// A pass with nothing to copy reads no file's bytes when sizes and times are as recorded, and
// leaves the record as it is; a file whose time alone moved is read once, and the record learns
// its time.
TEST_F(PassRecordTest, ANothingToCopyPassReadsOnlyFilesWhoseTimeMoved)
{
    for (const wchar_t *name : {L"20270108.dat", L"20270109.dat", L"20270110.dtw"}) {
        PutPc(name, "day text", kOlder);
        PutDevice(name, "day text", kOlder);
    }
    ASSERT_EQ(Copies(Pass()), 0);
    pc.sourcesOpened = device.sourcesOpened = 0;
    ASSERT_TRUE(SetLastWriteTime(RecordPath(), kOlder));
    ASSERT_EQ(Copies(Pass()), 0);
    EXPECT_EQ(pc.sourcesOpened + device.sourcesOpened, 0);
    // A record with nothing new is not written again.
    EXPECT_EQ(TimeOf(RecordPath()), TimeText(kOlder));

    ASSERT_TRUE(SetLastWriteTime(PcPath(L"20270109.dat"), kNewer));
    EXPECT_EQ(Copies(Pass()), 0);
    EXPECT_EQ(pc.sourcesOpened, 1);
    EXPECT_EQ(device.sourcesOpened, 0);
    EXPECT_EQ(Times(L"20270109.dat").device, TimeText(kOlder));
    pc.sourcesOpened = 0;
    EXPECT_EQ(Copies(Pass()), 0);
    EXPECT_EQ(pc.sourcesOpened, 0);
}

// Two PC names differing only in case, on a host that keeps both, would both be matched to the
// one device file: they are named, and none of the three files is touched until one is renamed.
TEST_F(PassRecordTest, CaseTwinsOnThePcAreNamedAndLeftUntilOneIsRenamed)
{
    const std::wstring upper = L"20270108.DAT";
    PutPc(kDay, "lower pc text", kOlder);
    ASSERT_TRUE(RunHostShell(L"printf 'upper pc text' > " + QuotedHostName(PcPath(upper))));
    ASSERT_TRUE(SetLastWriteTime(PcPath(upper), kNewer));
    PutDevice(kDay, "device text", kOlder);
    ASSERT_EQ(FileNamesIn(kPcFolder).size(), 2u);

    for (int pass = 0; pass < 2; ++pass) {
        const PassSummary summary = Pass();
        EXPECT_EQ(Copies(summary), 0);
        // Named once, at whichever of the two the PC lists first.
        const auto named = [&](const std::wstring &at, const std::wstring &other) {
            return Says(summary, L"PC側 " + PcPath(at) + L": 大文字と小文字だけが違う" + other +
                                     L"があるため、どちらもコピー・削除していません。"
                                     L"どちらかの名前を変えて下さい");
        };
        EXPECT_NE(named(kDay, upper), named(upper, kDay)) << SummaryText(summary);
        EXPECT_EQ(summary.failures.size(), 1u);
        EXPECT_EQ(Bytes(PcPath(kDay)), "lower pc text");
        EXPECT_EQ(Bytes(PcPath(upper)), "upper pc text");
        EXPECT_EQ(Bytes(DeviceHostPath(kDay)), "device text");
    }

    ASSERT_TRUE(RunHostShell(L"mv " + QuotedHostName(PcPath(upper)) + L" " +
                             QuotedHostName(PcPath(L"20270109.dat"))));
    const PassSummary summary = Pass();
    EXPECT_TRUE(summary.AllMade()) << SummaryText(summary);
    EXPECT_EQ(Bytes(DeviceHostPath(L"20270109.dat")), "upper pc text");
    EXPECT_EQ(Bytes(DeviceHostPath(kDay)), "device text");
}

// The record is one file beside the state file for each pair of folders, and another pair's
// record is not taken for this one's: the device's day is new to the other PC folder, not a
// day deleted there.
TEST_F(PassRecordTest, EachPairOfFoldersHasItsOwnRecord)
{
    PutPc(kDay, "day text", kOlder);
    ASSERT_EQ(Pass().toDevice, 1);
    const std::wstring first = RecordPath();
    ASSERT_FALSE(first.empty());
    std::string firstBytes;
    ASSERT_TRUE(ReadFileBytes(first, &firstBytes));

    const std::wstring otherPc = kEngineScratch + L"\\other-pc";
    ASSERT_TRUE(CreateFolderPath(otherPc));
    const std::wstring second = PassRecord(kRecordFolder, otherPc, kDeviceFolder).Path();
    ASSERT_NE(second, first);
    ASSERT_TRUE(WriteFileBytes(second, firstBytes));
    options.pcPattern = otherPc + L"\\*.d*";
    EXPECT_EQ(Pass().toPc, 1);
    EXPECT_EQ(Bytes(otherPc + L"\\" + kDay), "day text");
    EXPECT_EQ(Bytes(DeviceHostPath(kDay)), "day text");
    EXPECT_EQ(FileNamesIn(kRecordFolder).size(), 2u);
    EXPECT_EQ(Copies(Pass()), 0);
}

} // namespace
