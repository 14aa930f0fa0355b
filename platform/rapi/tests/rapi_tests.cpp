/*
 * Exercises the Peg file calls against a host folder that stands for the device's drive. The
 * fixture builds the folder, names it in the registry and connects before a test body runs, then
 * disconnects and removes both. Tests act through the Peg calls and look at the outcome from the
 * host side, so a call that reports failure but still changed a file is noticed. The order in
 * SetUp matters, because connecting needs both the setting and the folder it names.
 */
#include "device_root.h"
#include "device_testing.h"
#include "rapi.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The device root lies one level below this folder, so a test can place files beside the root that
// exist on the host but not on the device.
const std::wstring kScratch = L"C:\\tests\\rapi";
const std::wstring kRoot = kScratch + L"\\device";

// Opens with share mode 0 and hands the handle to the caller, who has to close it when the open
// succeeds.
HANDLE OpenForWriting(const wchar_t *path, DWORD disposition)
{
    return PegCreateFile(path, GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

// Reads straight from the host, past the calls under test. A file that cannot be read gives
// "<missing>", so one comparison covers both presence and contents, and an empty file still
// differs from an absent one.
std::string HostBytes(const std::wstring &path)
{
    std::string bytes;
    return ReadFileBytes(path, &bytes) ? bytes : std::string("<missing>");
}

class RemoteDevice : public testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an interrupted earlier run may have left, so that every test starts from the
        // same tree.
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kRoot + L"\\Voredod\\DailyData"));
        // This root ends in a backslash, while the long root further down is written without one,
        // so both spellings of the setting are used.
        ASSERT_TRUE(WriteDeviceRoot(kRoot + L"\\"));
        ASSERT_EQ(PegRapiInit(), S_OK);
    }
    // GoogleTest runs this even when an ASSERT in SetUp or in the test body failed, so a broken
    // test leaves neither the setting nor its files to the next one.
    void TearDown() override
    {
        PegRapiUninit();
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kScratch);
    }
};

TEST_F(RemoteDevice, WritesReadsAndStampsDeviceFiles)
{
    const wchar_t *path = L"\\Voredod\\DailyData\\20020403.dat";
    HANDLE file = PegCreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // The 13 bytes are the text without its terminating zero, which is why the later read builds
    // its string from the count and not from a terminator.
    ASSERT_TRUE(PegWriteFile(file, "12:30 meeting", 13, &written, nullptr));
    EXPECT_EQ(written, 13u);
    FILETIME stamp{0x12345600, 0x01C1DB00};
    // Set after the write, since writing moves the last write time by itself.
    ASSERT_TRUE(PegSetFileTime(file, &stamp, &stamp, &stamp));
    ASSERT_TRUE(PegCloseHandle(file));

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kRoot + path, &bytes));
    EXPECT_EQ(bytes, "12:30 meeting");

    file = PegCreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[32] = {};
    DWORD read = 0;
    // The buffer holds 32 bytes and the file 13: reaching the end early is a success with a
    // smaller count.
    ASSERT_TRUE(PegReadFile(file, buffer, sizeof(buffer), &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "12:30 meeting");
    FILETIME lastWrite{};
    ASSERT_TRUE(PegGetFileTime(file, nullptr, nullptr, &lastWrite));
    // The comparison is exact to the 100 ns unit of FILETIME, so the drive with the scratch folder
    // has to keep times that finely; FAT, which rounds them, would fail here.
    EXPECT_EQ(CompareFileTime(&lastWrite, &stamp), 0);
    ASSERT_TRUE(PegCloseHandle(file));

    ASSERT_TRUE(PegDeleteFile(path));
    EXPECT_EQ(GetFileAttributesW((kRoot + path).c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RemoteDevice, ListsWithoutDotEntriesAndCreatesFolders)
{
    ASSERT_TRUE(PegCreateDirectory(L"\\Voredod\\DailyData\\Sub", nullptr));
    // Only the last part of a path is created: with "\Missing" absent the call has to fail instead
    // of making both folders.
    EXPECT_FALSE(PegCreateDirectory(L"\\Missing\\Sub", nullptr));
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020401.dtw", "memo"));
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020403.dat", "day"));
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020401.ini", "colours"));

    std::set<std::wstring> names;
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(L"\\Voredod\\DailyData\\*", &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    do {
        names.insert(found.cFileName);
        if (lstrcmpW(found.cFileName, L"Sub") == 0) {
            // Equality, not a bit test: the folder has to be reported with the directory attribute
            // and no other.
            EXPECT_EQ(found.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
        }
        if (lstrcmpW(found.cFileName, L"20020401.dtw") == 0) {
            EXPECT_EQ(found.nFileSizeLow, 4u);
        }
    } while (PegFindNextFile(find, &found));
    EXPECT_TRUE(PegFindClose(find));
    // Comparing the whole set is what shows that "." and ".." were left out. The order of the
    // listing is left open.
    EXPECT_EQ(names, (std::set<std::wstring>{L"Sub", L"20020401.dtw", L"20020403.dat",
                                             L"20020401.ini"}));

    // A pattern without a match gives no handle at all, so there is nothing to close.
    EXPECT_EQ(PegFindFirstFile(L"\\Voredod\\DailyData\\*.txt", &found), INVALID_HANDLE_VALUE);
}

TEST_F(RemoteDevice, KeepsTheDeviceSharingRules)
{
    std::wstring hostPath = kRoot + L"\\Voredod\\DailyData\\20020403.dat";
    ASSERT_TRUE(WriteFileBytes(hostPath, "day"));
    // Stays in scope to the end of the test, so the two opens and the delete all meet the held
    // file, and it is gone before TearDown removes the folder.
    FileHeldElsewhere held(hostPath);
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(PegCreateFile(L"\\Voredod\\DailyData\\20020403.dat", GENERIC_READ | GENERIC_WRITE, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(PegCreateFile(L"\\Voredod\\DailyData\\20020403.dat", GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PegDeleteFile(L"\\Voredod\\DailyData\\20020403.dat"));
}

TEST_F(RemoteDevice, RefusesArgumentsTheDeviceDoesNotTake)
{
    const wchar_t *path = L"\\Voredod\\DailyData\\20020403.dat";
    ASSERT_TRUE(WriteFileBytes(kRoot + path, "day"));
    // A well-formed structure, so the refusal is about passing one at all and not about its
    // contents.
    SECURITY_ATTRIBUTES security{sizeof(security), nullptr, FALSE};
    EXPECT_EQ(PegCreateFile(path, GENERIC_READ, 0, &security, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(PegCreateFile(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(PegCreateDirectory(L"\\Voredod\\New", &security));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // Checked on the host, because a call could report the error and still have made the folder.
    EXPECT_EQ(GetFileAttributesW((kRoot + L"\\Voredod\\New").c_str()), INVALID_FILE_ATTRIBUTES);

    HANDLE file = PegCreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    OVERLAPPED overlapped{};
    char buffer[8] = {};
    DWORD moved = 0;
    // Reading and writing are each tried with an OVERLAPPED and then without a place for the
    // count. The last error is looked at once, after the fourth call.
    EXPECT_FALSE(PegReadFile(file, buffer, sizeof(buffer), &moved, &overlapped));
    EXPECT_FALSE(PegReadFile(file, buffer, sizeof(buffer), nullptr, nullptr));
    EXPECT_FALSE(PegWriteFile(file, "x", 1, &moved, &overlapped));
    EXPECT_FALSE(PegWriteFile(file, "x", 1, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The handle shares nothing, so it has to be closed before the host file can be read below.
    EXPECT_TRUE(PegCloseHandle(file));
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kRoot + path, &bytes));
    EXPECT_EQ(bytes, "day");
}

TEST_F(RemoteDevice, NothingOutsideTheRootIsReached)
{
    // The file really exists one level above the root. If ".." were followed, the calls below
    // would succeed, so their failure cannot come from a missing file.
    ASSERT_TRUE(WriteFileBytes(kScratch + L"\\outside.txt", "secret"));
    EXPECT_EQ(PegCreateFile(L"\\..\\outside.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    // The first ".." leads from Voredod back to the root and only the second one leaves it, so
    // refusing a path just for starting with ".." would not be enough.
    EXPECT_FALSE(PegDeleteFile(L"\\Voredod\\..\\..\\outside.txt"));
    PEG_FIND_DATA found;
    EXPECT_EQ(PegFindFirstFile(L"\\..\\*", &found), INVALID_HANDLE_VALUE);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kScratch + L"\\outside.txt", &bytes));
    EXPECT_EQ(bytes, "secret");
}

TEST_F(RemoteDevice, ReadOnlyFilesAreNeitherWrittenNorReplacedWhoeverRuns)
{
    const wchar_t *path = L"\\Voredod\\DailyData\\20020403.dat";
    const std::wstring hostPath = kRoot + path;
    ASSERT_TRUE(WriteFileBytes(hostPath, "kept"));
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\new.tmp", "new"));
    // Set once the contents are written, since the attribute would stop that write as well.
    ASSERT_TRUE(SetFileAttributesW(hostPath.c_str(), FILE_ATTRIBUTE_READONLY));

    // CREATE_NEW is left out: it fails on an existing file whatever its attributes are.
    for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS, TRUNCATE_EXISTING}) {
        // Clears the error of the round before, so that the value checked belongs to this call.
        SetLastError(0);
        EXPECT_EQ(OpenForWriting(path, disposition), INVALID_HANDLE_VALUE) << disposition;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << disposition;
    }
    EXPECT_EQ(PegCreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PegMoveFileEx(L"\\Voredod\\DailyData\\new.tmp", path, MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(PegDeleteFile(path));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    // The attribute forbids changes only; opening for reading still has to work.
    HANDLE file = PegCreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    PegCloseHandle(file);
    // Windows does not delete read-only files, so the attribute is taken off before TearDown
    // clears the folder.
    SetFileAttributesW(hostPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(HostBytes(hostPath), "kept");
}

TEST_F(RemoteDevice, MovesAndReplacesInOneStep)
{
    const std::wstring folder = kRoot + L"\\Voredod\\DailyData";
    ASSERT_TRUE(WriteFileBytes(folder + L"\\a.tmp", "new text"));
    ASSERT_TRUE(WriteFileBytes(folder + L"\\20020403.dat", "old text"));
    EXPECT_FALSE(PegMoveFileEx(L"\\Voredod\\DailyData\\a.tmp", L"\\Voredod\\DailyData\\20020403.dat", 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // MOVEFILE_COPY_ALLOWED is a valid flag of the Windows call, but it permits a copy followed by
    // a delete, which is not one step. It is refused even next to the accepted flag.
    EXPECT_FALSE(PegMoveFileEx(L"\\Voredod\\DailyData\\a.tmp", L"\\Voredod\\DailyData\\20020403.dat",
                               MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(HostBytes(folder + L"\\20020403.dat"), "old text");

    {
        // The block limits the hold: the replacement has to fail inside it, leaving the old text,
        // and the same move has to succeed after it. That a.tmp can still be moved then shows that
        // the failures left the source alone.
        FileHeldElsewhere held(folder + L"\\20020403.dat");
        ASSERT_TRUE(held.Held());
        EXPECT_FALSE(PegMoveFileEx(L"\\Voredod\\DailyData\\a.tmp", L"\\Voredod\\DailyData\\20020403.dat",
                                   MOVEFILE_REPLACE_EXISTING));
    }
    EXPECT_EQ(HostBytes(folder + L"\\20020403.dat"), "old text");

    EXPECT_TRUE(PegMoveFileEx(L"\\Voredod\\DailyData\\a.tmp", L"\\Voredod\\DailyData\\20020403.dat",
                              MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(HostBytes(folder + L"\\20020403.dat"), "new text");
    EXPECT_EQ(HostBytes(folder + L"\\a.tmp"), "<missing>");
    // Moves into another folder under a new name; without a flag this works because nothing stands
    // there.
    EXPECT_TRUE(PegMoveFileEx(L"\\Voredod\\DailyData\\20020403.dat", L"\\Voredod\\20020404.dat", 0));
    EXPECT_EQ(HostBytes(kRoot + L"\\Voredod\\20020404.dat"), "new text");
}

TEST_F(RemoteDevice, HostDevicesAreNeverOpened)
{
    // The names vary in what could hide them: bare, in a folder with an extension, without a
    // leading backslash, and in lower case. Windows can resolve such names to a device although no
    // file of that name exists, so OPEN_EXISTING could succeed on the host.
    for (const wchar_t *path : {L"\\NUL", L"\\Voredod\\COM1.dat", L"AUX.dat", L"\\Voredod\\lpt1.txt"}) {
        EXPECT_EQ(OpenForWriting(path, OPEN_EXISTING), INVALID_HANDLE_VALUE) << path;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_NAME)) << path;
        EXPECT_EQ(OpenForWriting(path, CREATE_ALWAYS), INVALID_HANDLE_VALUE) << path;
        EXPECT_FALSE(PegDeleteFile(path)) << path;
    }
    PEG_FIND_DATA found;
    // Here the device name is a folder in the middle of the path, not its last part.
    EXPECT_EQ(PegFindFirstFile(L"\\Voredod\\CON\\*", &found), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PegCreateDirectory(L"\\PRN", nullptr));
}

TEST_F(RemoteDevice, LinksOutOfTheRootAreNotFollowed)
{
    const std::wstring outside = kScratch + L"\\outside";
    ASSERT_TRUE(CreateFolderPath(outside));
    ASSERT_TRUE(WriteFileBytes(outside + L"\\20020403.dat", "outside text"));
    // Three kinds of link: to a folder, to an existing file, and to a file that does not exist
    // yet.
    const std::wstring links[] = {kRoot + L"\\Voredod\\Linked",
                                  kRoot + L"\\Voredod\\DailyData\\20020404.dat",
                                  kRoot + L"\\Voredod\\DailyData\\20020405.dat"};
    // Takes the links away when the test body is left, also through a failing ASSERT, and so
    // before TearDown walks the tree. It is declared before the links are made, so it may be asked
    // to remove one that was not. Its count of 3 has to follow the array.
    struct LinksRemoved {
        const std::wstring *links;
        ~LinksRemoved()
        {
            for (int i = 0; i < 3; ++i)
                RemoveHostLink(links[i]);
        }
    } removed{links};
    ASSERT_TRUE(MakeHostLink(links[0], outside));
    ASSERT_TRUE(MakeHostLink(links[1], outside + L"\\20020403.dat"));
    ASSERT_TRUE(MakeHostLink(links[2], outside + L"\\created.dat"));
    // Proves that the links work on the host; otherwise the refusals below could come from broken
    // links.
    ASSERT_EQ(HostBytes(links[0] + L"\\20020403.dat"), "outside text");
    ASSERT_EQ(HostBytes(links[1]), "outside text");

    // The name exists behind the link, so CREATE_NEW would fail anyway; the error has to be the
    // one for leaving the drive, not the one for an existing file.
    for (DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS, CREATE_NEW}) {
        EXPECT_EQ(OpenForWriting(L"\\Voredod\\Linked\\20020403.dat", disposition),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS, TRUNCATE_EXISTING})
        EXPECT_EQ(OpenForWriting(L"\\Voredod\\DailyData\\20020404.dat", disposition),
                  INVALID_HANDLE_VALUE);
    // A link to a file that is not there yet is not followed to create it.
    for (DWORD disposition : {OPEN_ALWAYS, CREATE_ALWAYS, CREATE_NEW})
        EXPECT_EQ(OpenForWriting(L"\\Voredod\\DailyData\\20020405.dat", disposition),
                  INVALID_HANDLE_VALUE);
    EXPECT_EQ(PegCreateFile(L"\\Voredod\\DailyData\\20020404.dat", GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    PEG_FIND_DATA found;
    EXPECT_EQ(PegFindFirstFile(L"\\Voredod\\Linked\\*", &found), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(PegCreateDirectory(L"\\Voredod\\Linked\\Sub", nullptr));
    EXPECT_FALSE(PegDeleteFile(L"\\Voredod\\Linked\\20020403.dat"));
    // The source is an ordinary device file, so only the target's path through the link can be the
    // reason for the refusal.
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\a.tmp", "device text"));
    EXPECT_FALSE(PegMoveFileEx(L"\\Voredod\\a.tmp", L"\\Voredod\\Linked\\20020403.dat",
                               MOVEFILE_REPLACE_EXISTING));

    // Looked at after all attempts: an open that followed a link with CREATE_ALWAYS or
    // TRUNCATE_EXISTING would have emptied this file even if it then reported failure.
    EXPECT_EQ(HostBytes(outside + L"\\20020403.dat"), "outside text");
    EXPECT_EQ(HostBytes(outside + L"\\created.dat"), "<missing>");
    EXPECT_EQ(HostBytes(outside + L"\\Sub"), "<missing>");
}

TEST_F(RemoteDevice, DevicePathsOf259CharactersWorkUnderALongRoot)
{
    PegRapiUninit();
    // The root has 13 + 1 + 120 + 1 + 100 = 235 characters. With a device path of 259 the host
    // path comes to 494, far beyond MAX_PATH, though each single name stays below 255.
    const std::wstring longRoot = kScratch + L"\\" + std::wstring(120, L'r') + L"\\" + std::wstring(100, L's');
    ASSERT_TRUE(CreateFolderPath(longRoot));
    ASSERT_TRUE(WriteDeviceRoot(longRoot));
    ASSERT_EQ(PegRapiInit(), S_OK);
    const std::wstring folder = L"\\" + std::wstring(120, L'f');
    // The 5 stands for the backslash and ".dat". With 259 as the limit and a folder of 121
    // characters, 133 times "n" remain: 121 + 1 + 133 + 4 = 259.
    const std::wstring path = folder + L"\\" + std::wstring(kLongestDevicePath - folder.size() - 5, L'n') + L".dat";
    ASSERT_EQ(path.size(), kLongestDevicePath);

    ASSERT_TRUE(PegCreateDirectory(folder.c_str(), nullptr));
    HANDLE file = OpenForWriting(path.c_str(), CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(PegWriteFile(file, "long", 4, &written, nullptr));
    EXPECT_TRUE(PegCloseHandle(file));
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile((folder + L"\\*.dat").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(found.nFileSizeLow, 4u);
    PegFindClose(find);
    EXPECT_TRUE(PegDeleteFile(path.c_str()));
    // One character more makes 260, the first length to be refused.
    EXPECT_EQ(OpenForWriting((path + L"x").c_str(), CREATE_NEW), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILENAME_EXCED_RANGE));
}

TEST_F(RemoteDevice, EveryCallFailsWhenNoDeviceIsThere)
{
    // The file lies under the root used so far, so a call that went on using that root would
    // succeed and be noticed.
    ASSERT_TRUE(WriteFileBytes(kRoot + L"\\Voredod\\DailyData\\20020403.dat", "day"));
    const std::wstring missingRoot = kScratch + L"\\gone";
    // Round 0 has no setting at all; round 1 has one that names a folder nobody created.
    for (int setting = 0; setting < 2; ++setting) {
        PegRapiUninit();
        if (setting == 0)
            DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        else
            ASSERT_TRUE(WriteDeviceRoot(missingRoot));
        DWORD start = GetTickCount();
        EXPECT_EQ(PegRapiInit(), E_FAIL);
        EXPECT_EQ(PegCreateFile(L"\\Voredod\\DailyData\\20020403.dat", GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                  INVALID_HANDLE_VALUE);
        PEG_FIND_DATA found;
        EXPECT_EQ(PegFindFirstFile(L"\\Voredod\\DailyData\\*", &found), INVALID_HANDLE_VALUE);
        EXPECT_FALSE(PegCreateDirectory(L"\\Voredod\\New", nullptr));
        EXPECT_FALSE(PegDeleteFile(L"\\Voredod\\DailyData\\20020403.dat"));
        // One limit for the whole round, so no call may wait for a device. The unsigned difference
        // stays right when the tick count wraps round.
        EXPECT_LT(GetTickCount() - start, 2000u);
    }
    EXPECT_NE(GetFileAttributesW((kRoot + L"\\Voredod\\DailyData\\20020403.dat").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace
