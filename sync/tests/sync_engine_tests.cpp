/*
 * Runs SyncEngine against two real folders, one as the PC side and one as the root of the device
 * that RAPI reaches. A test puts files with chosen bytes and write times on either side, lets the
 * engine list or copy, then checks both sides through plain host paths. The engine reaches the
 * device through a DeviceFiles subclass that can fail on demand, so broken copies can be staged as
 * well as good ones. The scratch tree and the RAPI session are set up afresh around each test, so
 * no test depends on another.
 */
#include "device_files.h"
#include "device_root.h"
#include "device_testing.h"
#include "pc_files.h"
#include "rapi.h"
#include "sync_engine.h"
#include "time_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::wstring kScratch = L"C:\\tests\\trunvo-engine";
const std::wstring kPcFolder = kScratch + L"\\pc";
const std::wstring kDeviceRoot = kScratch + L"\\device";
// Device paths are given as the device sees them, without the host root. The same file on the host
// is kDeviceRoot followed by this path.
const std::wstring kDeviceFolder = L"\\Voredod\\DailyData";

// The odd second in kNewer shows that a copied time is right to the second: it must read back as
// 18:00:01.
const SYSTEMTIME kOlder = MakeLocalTime(2002, 4, 3, 12, 30, 0);
const SYSTEMTIME kNewer = MakeLocalTime(2002, 4, 5, 18, 0, 1);

// A device whose reads, writes, opens or time reads fail on purpose.
class FaultyDevice : public DeviceFiles {
public:
    // Number of reads that still succeed. A negative value means no failure, since only 0 is
    // tested and counting down from -1 moves away from it. Once at 0 it stays there, so later
    // reads fail too until a test sets it again.
    int readsBeforeFailure = -1;
    // Bytes that may still be written. With 300, a write of 256 passes and leaves 44, and a second
    // write of 256 is refused whole.
    size_t bytesBeforeWriteFailure = SIZE_MAX;
    // Number of time reads that fail before they work again. Unlike the read counter, this fault
    // ends by itself.
    int timeReadsFailing = 0;
    bool sourceOpens = true;

    std::vector<std::wstring> timeReads;

    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override
    {
        // Recorded before the fault check, so a failed attempt counts as a look at the device too.
        timeReads.push_back(path);
        if (timeReadsFailing > 0) {
            --timeReadsFailing;
            return false;
        }
        return DeviceFiles::LastWriteTime(path, utc);
    }
    bool Write(HANDLE file, const void *buffer, DWORD size, DWORD *written) override
    {
        // A refused write passes nothing on and leaves the budget as it was; the error code makes
        // it look like a full disk.
        if (size > bytesBeforeWriteFailure) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytesBeforeWriteFailure -= size;
        return DeviceFiles::Write(file, buffer, size, written);
    }

    HANDLE OpenSource(const std::wstring &path) override
    {
        return sourceOpens ? DeviceFiles::OpenSource(path) : INVALID_HANDLE_VALUE;
    }
    bool Read(HANDLE file, void *buffer, DWORD size, DWORD *read) override
    {
        // Fails without setting *read, so the caller has only the return value to tell a broken
        // read from the end of the file.
        if (readsBeforeFailure == 0)
            return false;
        --readsBeforeFailure;
        return DeviceFiles::Read(file, buffer, size, read);
    }
};

class SyncEngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A run that was cut off may have left files behind, and they would show up in the
        // listings.
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + kDeviceFolder));
        // The install location file that ResolveDeviceFolder reads goes into this folder.
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + L"\\Windows"));
        ASSERT_TRUE(WriteDeviceRoot(kDeviceRoot));
        ASSERT_EQ(PegRapiInit(), S_OK);
        // The pattern takes in .dat and .dtw but also a name such as .dir, and leaves .ini out.
        options.pcPattern = kPcFolder + L"\\*.d*";
        options.devicePattern = kDeviceFolder + L"\\*.d*";
    }
    void TearDown() override
    {
        PegRapiUninit();
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kScratch);
    }

    // The engine is given PcPath and DevicePath. DeviceHostPath names the same device file for
    // direct Win32 access, past RAPI and the staged faults.
    static std::wstring PcPath(const std::wstring &name) { return kPcFolder + L"\\" + name; }
    static std::wstring DevicePath(const std::wstring &name) { return kDeviceFolder + L"\\" + name; }
    static std::wstring DeviceHostPath(const std::wstring &name)
    {
        return kDeviceRoot + DevicePath(name);
    }

    // The time is set after the bytes, because writing the bytes would stamp the file with the
    // current time. An ASSERT that fails in here ends only this helper, not the test that called
    // it.
    static void PutPc(const std::wstring &name, std::string_view bytes, const SYSTEMTIME &written)
    {
        ASSERT_TRUE(WriteFileBytes(PcPath(name), bytes));
        ASSERT_TRUE(SetLastWriteTime(PcPath(name), written));
    }
    static void PutDevice(const std::wstring &name, std::string_view bytes,
                          const SYSTEMTIME &written)
    {
        ASSERT_TRUE(WriteFileBytes(DeviceHostPath(name), bytes));
        ASSERT_TRUE(SetLastWriteTime(DeviceHostPath(name), written));
    }
    static std::string Bytes(const std::wstring &hostPath)
    {
        // The marker keeps a missing file apart from an empty one, which reads as "". Tests on
        // deletion rely on the difference.
        std::string bytes;
        return ReadFileBytes(hostPath, &bytes) ? bytes : std::string("<missing>");
    }
    static bool Exists(const std::wstring &hostPath)
    {
        return GetFileAttributesW(hostPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // The two times as they stand, read afresh past the device's faults; a device file held
    // open elsewhere reads as missing.
    FileTimes Times(const std::wstring &name)
    {
        FileTimes times;
        FILETIME written;
        if (pc.LastWriteTime(PcPath(name), &written))
            times.pc = TimeTextOf(written);
        // The qualified call skips the override, so this check neither uses up a staged time
        // failure nor adds to timeReads.
        if (device.DeviceFiles::LastWriteTime(DevicePath(name), &written))
            times.device = TimeTextOf(written);
        return times;
    }
    std::vector<std::wstring> ListedNames()
    {
        std::vector<std::wstring> names;
        for (const ListedName &listed : engine.ListNames(options))
            names.push_back(listed.name);
        return names;
    }

    // One pass as the compare window runs it: every listed name that needs a copy is copied.
    int RunPass(const std::wstring &threshold = L"0000 00/00")
    {
        // Counts the copies tried, not those that succeeded, as the outcome of CopyOne is dropped.
        // A pass can return 1 and still leave both files as they were. The default threshold sorts
        // below every time used in these tests.
        int copies = 0;
        for (const ListedName &listed : engine.ListNames(options)) {
            // Takes both times from the listing entry, so a name that needs no copy costs no time
            // read on the device.
            FileTimes times = SyncEngine::ReadTimes(listed);
            if (NeedsCopy(times.pc, times.device, threshold)) {
                engine.CopyOne(PcPath(listed.name), DevicePath(listed.name), &listed);
                ++copies;
            }
        }
        return copies;
    }

    // The order matters: members are built from top to bottom, and the engine is built from pc and
    // device. The engine works on this same device object, so a fault set in the middle of a test
    // takes effect at its next call.
    PcFiles pc;
    FaultyDevice device;
    SyncEngine engine{pc, device};
    SyncOptions options;
};

// The pass decides from the listings: a device file is opened only for a name to copy, and a
// side the listing did not find is not looked for.
TEST_F(SyncEngineTest, NewerFileWinsBothWaysAndASecondRunCopiesNothing)
{
    // Five names cover the cases: 20020402 equal, 20020403 newer on the PC, 20020401 newer on the
    // device, 20020404 and 20020405 on one side only. All but the equal one need a copy, hence 4.
    PutPc(L"20020402.dat", "equal", kOlder);
    PutDevice(L"20020402.dat", "equal", kOlder);
    PutPc(L"20020403.dat", "pc newer", kNewer);
    PutDevice(L"20020403.dat", "device older", kOlder);
    PutPc(L"20020401.dtw", "pc older memo", kOlder);
    PutDevice(L"20020401.dtw", "device newer memo", kNewer);
    PutPc(L"20020404.dat", "only on the pc", kOlder);
    PutDevice(L"20020405.dat", "only on the device", kOlder);

    EXPECT_EQ(RunPass(), 4);
    // Sorted because the copies follow the order of the listing, which is not what is tested here.
    std::sort(device.timeReads.begin(), device.timeReads.end());
    // 20020402 is missing here because equal times never reach CopyOne, and 20020404 because its
    // listing showed no device file.
    EXPECT_EQ(device.timeReads, (std::vector<std::wstring>{DevicePath(L"20020401.dtw"),
                                                           DevicePath(L"20020403.dat"),
                                                           DevicePath(L"20020405.dat")}));

    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "pc newer");
    EXPECT_EQ(Bytes(PcPath(L"20020401.dtw")), "device newer memo");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "only on the pc");
    EXPECT_EQ(Bytes(PcPath(L"20020405.dat")), "only on the device");
    // A target takes on the time of its source. Without that it would carry the time of the copy,
    // and the next pass would see a difference again.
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

    device.timeReads.clear();
    EXPECT_EQ(RunPass(), 0);
    // With all times equal, the second pass is settled by the listings alone.
    EXPECT_TRUE(device.timeReads.empty());
}

// The contents differ on purpose: the engine goes by the times and does not compare bytes.
TEST_F(SyncEngineTest, EqualTimesCopyNothing)
{
    PutPc(L"20020403.dat", "pc text", kOlder);
    PutDevice(L"20020403.dat", "device text", kOlder);
    FileTimes times = Times(L"20020403.dat");
    EXPECT_EQ(times.pc, times.device);
    EXPECT_EQ(RunPass(), 0);
    EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
              CopyOutcome::Unchanged);
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "device text");
}

// An empty file that is the newer one stands for a deletion, so both sides go, whichever side it
// is on.
TEST_F(SyncEngineTest, EmptyNewerFileDeletesBothSides)
{
    PutPc(L"20020403.dat", "", kNewer);
    PutDevice(L"20020403.dat", "old text", kOlder);
    PutPc(L"20020404.dat", "old text", kOlder);
    PutDevice(L"20020404.dat", "", kNewer);
    // Present on the device only. A missing side counts as older, so this empty file wins and is
    // deleted, even with the older time.
    PutDevice(L"20020405.dat", "", kOlder);

    for (const wchar_t *name : {L"20020403.dat", L"20020404.dat", L"20020405.dat"}) {
        EXPECT_EQ(engine.CopyOne(PcPath(name), DevicePath(name)), CopyOutcome::Deleted) << name;
        EXPECT_FALSE(Exists(PcPath(name))) << name;
        EXPECT_FALSE(Exists(DeviceHostPath(name))) << name;
    }
}

// The lengths lie on and around multiples of 256, where a copy made in chunks could lose or repeat
// a piece.
TEST_F(SyncEngineTest, CopiesEveryLengthWholeInBothDirections)
{
    for (size_t size : {1u, 255u, 256u, 257u, 512u, 1000u, 1024u}) {
        std::string text(size, '\0');
        // Adding i / 256 changes the letters from one 256-byte block to the next, so a repeated or
        // swapped block would show. Position 0 holds 'a', and position 256 holds 'a' + 22 + 1,
        // which is 'x'.
        for (size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>('a' + i % 26 + (i / 256));
        PutPc(L"20020403.dat", text, kNewer);
        PutDevice(L"20020404.dat", text, kNewer);
        EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
                  CopyOutcome::Copied);
        EXPECT_EQ(engine.CopyOne(PcPath(L"20020404.dat"), DevicePath(L"20020404.dat")),
                  CopyOutcome::Copied);
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), text) << size;
        EXPECT_EQ(Bytes(PcPath(L"20020404.dat")), text) << size;
        // Left in place, the copies would carry kNewer on both sides. The next length is written
        // with kNewer too, so it would count as equal and not be copied.
        for (const wchar_t *name : {L"20020403.dat", L"20020404.dat"}) {
            DeleteFileW(PcPath(name).c_str());
            DeleteFileW(DeviceHostPath(name).c_str());
        }
    }
}

// 19980615.dat is on both sides and is listed once, among the PC names.
TEST_F(SyncEngineTest, ListsPcNamesThenNewDeviceNamesWithinThePeriod)
{
    PutPc(L"19980615.dat", "a", kOlder);
    PutPc(L"19980601.dtw", "a", kOlder);
    PutPc(L"19980701.dat", "a", kOlder);
    PutPc(L"19980620.ini", "week settings stay", kOlder);
    // This folder and the one on the device match the pattern, but only files may be listed.
    ASSERT_TRUE(CreateFolderPath(PcPath(L"19980616.dir")));
    PutDevice(L"19980615.dat", "a", kOlder);
    PutDevice(L"19980616.DAT", "a", kOlder);
    PutDevice(L"19980530.dat", "a", kOlder);
    PutDevice(L"19980630.dtw", "a", kOlder);
    ASSERT_TRUE(CreateFolderPath(DeviceHostPath(L"19980617.dat")));

    std::vector<std::wstring> all = ListedNames();
    // The order within one side is left open, so each part is sorted by itself. Sorting across the
    // boundary at 3 would hide a device name listed before a PC name.
    std::sort(all.begin(), all.begin() + 3);
    std::sort(all.begin() + 3, all.end());
    EXPECT_EQ(all, (std::vector<std::wstring>{L"19980601.dtw", L"19980615.dat", L"19980701.dat",
                                              L"19980530.dat", L"19980616.DAT",
                                              L"19980630.dtw"}));

    // Both ends belong to the period: 19980601 and 19980630 stay, while 19980530 and 19980701 drop
    // out.
    options.dateFrom = L"19980601";
    options.dateTo = L"19980630";
    std::vector<std::wstring> june = ListedNames();
    std::sort(june.begin(), june.begin() + 2);
    EXPECT_EQ(june, (std::vector<std::wstring>{L"19980601.dtw", L"19980615.dat", L"19980616.DAT",
                                               L"19980630.dtw"}));

    // With the upper end out of reach 19980701 comes back, and only 19980530 is still cut off: six
    // names less one.
    options.dateTo = L"99999999";
    EXPECT_EQ(ListedNames().size(), 5u);
}

// Names are matched letter for letter, although Windows itself treats the two spellings as one
// file.
TEST_F(SyncEngineTest, NamesDifferingInCaseAreListedTwice)
{
    PutPc(L"20020403.DAT", "pc", kOlder);
    PutDevice(L"20020403.dat", "device", kNewer);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"20020403.DAT", L"20020403.dat"}));
}

TEST_F(SyncEngineTest, OldFilesOutsideTheRecentDaysStay)
{
    // Thirty days back from 15 June is 16 May. That day counts from its first second, so the file
    // written at 23:59:59 on 15 May misses it by one second.
    SYSTEMTIME now = MakeLocalTime(1998, 6, 15, 12, 10, 54);
    std::wstring threshold = RecentThreshold(L"30", now);
    PutDevice(L"19980501.dat", "written 45 days ago", MakeLocalTime(1998, 5, 1, 10, 0, 0));
    PutDevice(L"19980515.dat", "the day before the threshold", MakeLocalTime(1998, 5, 15, 23, 59, 59));
    PutDevice(L"19980516.dat", "on the threshold day", MakeLocalTime(1998, 5, 16, 0, 0, 0));

    EXPECT_EQ(RunPass(threshold), 1);
    EXPECT_FALSE(Exists(PcPath(L"19980501.dat")));
    EXPECT_FALSE(Exists(PcPath(L"19980515.dat")));
    EXPECT_EQ(Bytes(PcPath(L"19980516.dat")), "on the threshold day");
}

TEST_F(SyncEngineTest, DeviceFileHeldElsewhereIsFoundOutBeforeAnythingIsWritten)
{
    PutPc(L"20020403.dat", "pc text", kOlder);
    PutDevice(L"20020403.dat", "device text in use", kNewer);
    PutPc(L"20020404.dat", "pc text", kOlder);
    PutDevice(L"20020404.dat", "device text in use", kOlder);
    {
        // The holds last until the end of this block; the contents can be read again only after
        // it.
        FileHeldElsewhere held(DeviceHostPath(L"20020403.dat"));
        FileHeldElsewhere heldEqual(DeviceHostPath(L"20020404.dat"));
        ASSERT_TRUE(held.Held() && heldEqual.Held());

        // The listings give both times, busy or not.
        std::vector<ListedName> listed = engine.ListNames(options);
        ASSERT_EQ(listed.size(), 2u);
        // Sorted so that index 0 is the pair with the newer device file and index 1 the pair with
        // equal times.
        std::sort(listed.begin(), listed.end(),
                  [](const ListedName &a, const ListedName &b) { return a.name < b.name; });
        FileTimes times = SyncEngine::ReadTimes(listed[0]);
        EXPECT_EQ(times.pc, L"2002 04/03 12:30:00");
        EXPECT_EQ(times.device, L"2002 04/05 18:00:01");
        times = SyncEngine::ReadTimes(listed[1]);
        EXPECT_EQ(times.pc, times.device);

        // The copy opens the device file, which counts as missing; the PC copy is not written
        // over it, and the device copy cannot be read.
        for (const ListedName *name : {static_cast<const ListedName *>(&listed[0]), static_cast<const ListedName *>(nullptr)})
            EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat"), name),
                      CopyOutcome::Unchanged);
        // Only 20020403 is tried, because its listed times differ, and nothing comes of it.
        // 20020404 has equal times and is passed over, although its device file is busy as well.
        EXPECT_EQ(RunPass(), 1);
    }
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "device text in use");
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "device text in use");
    EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/03 12:30:00");
}

TEST_F(SyncEngineTest, AReadOnlyDeviceFileIsKept)
{
    PutPc(L"20020403.dat", "newer pc text", kNewer);
    PutDevice(L"20020403.dat", "read-only device text", kOlder);
    ASSERT_TRUE(SetFileAttributesW(DeviceHostPath(L"20020403.dat").c_str(), FILE_ATTRIBUTE_READONLY));
    // The copy is tried, since the PC file is newer, but the device file keeps its text and time.
    EXPECT_EQ(RunPass(), 1);
    // Windows refuses to delete a read-only file, so the attribute is cleared before the scratch
    // tree is removed.
    SetFileAttributesW(DeviceHostPath(L"20020403.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "read-only device text");
    EXPECT_EQ(Times(L"20020403.dat").device, L"2002 04/03 12:30:00");
}

// The time read still works here, so the device side is chosen as the newer one and only opening
// it fails. That gives Unchanged, while a source that opens and then breaks off gives Failed.
TEST_F(SyncEngineTest, DeviceSourceThatDoesNotOpenLeavesThePcFileUntouched)
{
    PutPc(L"20020403.dat", "pc text", kOlder);
    PutDevice(L"20020403.dat", "device text", kNewer);
    device.sourceOpens = false;
    EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
              CopyOutcome::Unchanged);
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
    EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/03 12:30:00");
}

// The names of a folder, to see that no temporary file was left.
std::vector<std::wstring> FolderNames(const std::wstring &folder)
{
    // Returns the sorted file names, or an empty list if the search cannot start.
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Also drops the "." and ".." entries, which are folders.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(SyncEngineTest, FailedCopyInEitherDirectionLeavesBothSidesAsTheyWere)
{
    // Longer than the limit of 300 set below, so the write breaks off before the text is complete.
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
        // Each case ends with the file on both sides, so the next one has to start from empty
        // folders.
        RemoveFolderTree(kPcFolder);
        RemoveFolderTree(kDeviceRoot + kDeviceFolder);
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + kDeviceFolder));
        if (c.toDevice) {
            PutPc(L"20020403.dat", text, kNewer);
            if (c.targetThere)
                PutDevice(L"20020403.dat", "older device text", kOlder);
            device.bytesBeforeWriteFailure = 300;
        } else {
            PutDevice(L"20020403.dat", text, kNewer);
            if (c.targetThere)
                PutPc(L"20020403.dat", "older pc text", kOlder);
            // The PC side's counterpart of bytesBeforeWriteFailure. It is set through a free
            // function and not on the fixture, so it has to be lifted again by hand.
            SetReplaceWriteLimit(300);
        }
        FileTimes before = Times(L"20020403.dat");
        EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
                  CopyOutcome::Failed);
        // Both limits are lifted before the checks, so that the second CopyOne below can go
        // through.
        device.bytesBeforeWriteFailure = SIZE_MAX;
        SetReplaceWriteLimit(SIZE_MAX);

        FileTimes after = Times(L"20020403.dat");
        EXPECT_EQ(after.pc, before.pc);
        EXPECT_EQ(after.device, before.device);
        const std::string &source = text;
        // What the target must still hold after the failure: its old text, or no file at all if
        // there was none.
        const std::string target = !c.targetThere ? "<missing>"
                                   : c.toDevice   ? "older device text"
                                                  : "older pc text";
        EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), c.toDevice ? source : target);
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), c.toDevice ? target : source);
        // The source folder must hold the one name in every case, the target folder only if the
        // target was there before. A temporary file left behind would be an extra name. The ||
        // binds tighter than ?:, so the whole condition picks the list.
        const std::vector<std::wstring> one = {L"20020403.dat"}, none = {};
        EXPECT_EQ(FolderNames(kPcFolder), c.toDevice || c.targetThere ? one : none);
        EXPECT_EQ(FolderNames(kDeviceRoot + kDeviceFolder), !c.toDevice || c.targetThere ? one : none);

        // The next run copies the whole file.
        EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
                  CopyOutcome::Copied);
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
    // With 0 the very first read breaks; with 1 a read gets through and the next one breaks, after
    // part of the text has arrived. The counter is used up after each round and has to be set
    // again.
    for (int readsBeforeFailure : {0, 1}) {
        device.readsBeforeFailure = readsBeforeFailure;
        EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
                  CopyOutcome::Failed);
        EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "pc text");
        EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), text);
        EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/03 12:30:00");
    }
}

// The device file is busy when its time is read, so it counts as missing, and free again when
// the copy starts: it stood there, so the name is decided again and its newer text wins.
TEST_F(SyncEngineTest, ADeviceFileFreedBeforeTheCopyKeepsItsNewerText)
{
    PutPc(L"20020403.dat", "older pc text", kOlder);
    PutDevice(L"20020403.dat", "newer device text", kNewer);
    // One failure is enough: the first time read makes the device file look missing, and the one
    // made when deciding again works.
    device.timeReadsFailing = 1;
    EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
              CopyOutcome::Copied);
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "newer device text");
    EXPECT_EQ(Bytes(PcPath(L"20020403.dat")), "newer device text");
    EXPECT_EQ(Times(L"20020403.dat").pc, L"2002 04/05 18:00:01");

    // An empty PC file would delete both; a device file that stands there is kept all the same.
    PutPc(L"20020404.dat", "", kNewer);
    PutDevice(L"20020404.dat", "device text", kOlder);
    {
        // Here the file stays busy during the whole call, not just for one time read.
        FileHeldElsewhere held(DeviceHostPath(L"20020404.dat"));
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(engine.CopyOne(PcPath(L"20020404.dat"), DevicePath(L"20020404.dat")),
                  CopyOutcome::Unchanged);
    }
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020404.dat")), "device text");
    // Read as "" and not "<missing>", so the empty PC file is still there as well.
    EXPECT_EQ(Bytes(PcPath(L"20020404.dat")), "");
}

TEST_F(SyncEngineTest, VanishedFilesAndOverlongPathsCopyNothing)
{
    EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
              CopyOutcome::BothMissing);

    // A path one character too long for the platform is left alone, never cut short.
    std::wstring longName = std::wstring(kLongestPath - kPcFolder.size() - 1 - 4 + 1, L'1') +
                            L".dat";
    // This is what the long name would become if the path were cut at the limit. A file of that
    // name really stands on the device, so a cut path would find it. kPcFolder has 25 characters,
    // so longName gets kLongestPath - 29 digits, and with the separator and ".dat" its path is one
    // over.
    std::wstring cutName = longName.substr(0, longName.size() - 1);
    PutDevice(cutName, "another file", kOlder);
    ASSERT_EQ(PcPath(longName).size(), kLongestPath + 1);
    EXPECT_FALSE(PathsFit(PcPath(longName), DevicePath(L"20020403.dat")));
    EXPECT_EQ(engine.CopyOne(PcPath(longName), DevicePath(cutName)), CopyOutcome::Unchanged);
    EXPECT_EQ(Bytes(DeviceHostPath(cutName)), "another file");
    // A path of exactly kLongestPath characters still fits, so the limit itself is allowed.
    EXPECT_TRUE(PathsFit(PcPath(cutName), DevicePath(cutName)));
}

TEST_F(SyncEngineTest, CreatesTheDeviceFolderForACopy)
{
    PutPc(L"20020403.dat", "pc text", kOlder);
    // Removes only DailyData; its parent folder stays.
    RemoveFolderTree(kDeviceRoot + kDeviceFolder);
    EXPECT_EQ(engine.CopyOne(PcPath(L"20020403.dat"), DevicePath(L"20020403.dat")),
              CopyOutcome::Copied);
    EXPECT_EQ(Bytes(DeviceHostPath(L"20020403.dat")), "pc text");
}

TEST_F(SyncEngineTest, DeviceFolderComesFromTheInstallLocationFile)
{
    std::wstring failure;
    SyncOptions resolved;
    // No location file has been written yet, so this is the answer for a missing one.
    EXPECT_FALSE(engine.ResolveDeviceFolder(resolved, &failure));
    EXPECT_EQ(failure, L"VORURORU.TXTが見つかりません");

    const std::wstring location = kDeviceRoot + L"\\Windows\\voruroru.txt";
    // The folder text ends at a line break, at a zero byte or at the end of the file, and a
    // backslash at its end is not doubled. It is read as Shift-JIS. The length 19 is needed
    // because a plain literal would stop at the zero byte: 8 characters, the zero and 10 more.
    struct Case {
        std::string bytes;
        const wchar_t *pattern;
    } cases[] = {
        {ToShiftJis(L"\\My Documents\\日誌") + "\r\n", L"\\My Documents\\日誌\\DailyData\\*.d*"},
        {std::string("\\Voredod\0older text", 19), L"\\Voredod\\DailyData\\*.d*"},
        {"\\Voredod", L"\\Voredod\\DailyData\\*.d*"},
        {"\\Data\\\r\n", L"\\Data\\DailyData\\*.d*"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(location, c.bytes));
        EXPECT_TRUE(engine.ResolveDeviceFolder(resolved, &failure));
        // The same options object is used for each case, so every call has to replace the pattern
        // left by the one before.
        EXPECT_EQ(resolved.devicePattern, c.pattern);
    }

    // The file from the last case is still there but cannot be read, which gives a different
    // message from a missing file.
    device.readsBeforeFailure = 0;
    EXPECT_FALSE(engine.ResolveDeviceFolder(resolved, &failure));
    EXPECT_EQ(failure, L"ﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟが正常に行われていません");
}

} // namespace
