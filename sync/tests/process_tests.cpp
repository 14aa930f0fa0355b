#include "device_root.h"
#include "file_side.h"
#include "device_testing.h"
#include "rapi.h"
#include "test_program_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

const std::wstring kScratch = L"C:\\tests\\trunvo-process";
const std::wstring kProgramFolder = kScratch + L"\\program";
const std::wstring kPcFolder = kScratch + L"\\pc";
const std::wstring kDeviceRoot = kScratch + L"\\device";
// The data folder the device's install-location file names.
const std::wstring kDataFolder = L"\\My Documents\\日誌";

std::wstring LastWriteText(const std::wstring &path)
{
    WIN32_FILE_ATTRIBUTE_DATA status;
    FILETIME local;
    SYSTEMTIME time;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &status) ||
        !FileTimeToLocalFileTime(&status.ftLastWriteTime, &local) ||
        !FileTimeToSystemTime(&local, &time))
        return L"<missing>";
    wchar_t text[32];
    swprintf(text, std::size(text), L"%04u-%02u-%02u %02u:%02u:%02u", time.wYear, time.wMonth,
             time.wDay, time.wHour, time.wMinute, time.wSecond);
    return text;
}

struct DayFile {
    std::string bytes;
    std::wstring written;
};

// The day files of a folder, by name.
std::map<std::wstring, DayFile> FolderFiles(const std::wstring &folder)
{
    std::map<std::wstring, DayFile> files;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        std::wstring path = folder + L"\\" + found.cFileName;
        DayFile file;
        ReadFileBytes(path, &file.bytes);
        file.written = LastWriteText(path);
        files[found.cFileName] = file;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return files;
}

class TrunvoProcess : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kProgramFolder));
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
        ASSERT_TRUE(CreateFolderPath(DeviceDayFolder()));
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + L"\\Windows"));
        for (const wchar_t *file : {L"Trunvo.exe", L"Sync.avi"})
            ASSERT_TRUE(CopyFileW((TestProgramFolder() + L"\\" + file).c_str(),
                                  (kProgramFolder + L"\\" + file).c_str(), FALSE));
        ASSERT_TRUE(WriteFileBytes(kDeviceRoot + L"\\Windows\\voruroru.txt",
                                   ToShiftJis(kDataFolder) + "\r\n"));
        ASSERT_TRUE(WriteDeviceRoot(kDeviceRoot));
    }
    void TearDown() override
    {
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kScratch);
    }

    static std::wstring DeviceDayFolder() { return kDeviceRoot + kDataFolder + L"\\DailyData"; }

    static void Put(const std::wstring &path, const std::string &bytes, const SYSTEMTIME &written)
    {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        ASSERT_TRUE(SetLastWriteTime(path, written));
    }

    // Starts the copy of the program in its own folder.
    static void Start(const std::wstring &arguments, PROCESS_INFORMATION *started)
    {
        ASSERT_TRUE(StartDeviceProgram(kProgramFolder + L"\\Trunvo.exe", arguments, started))
            << "error " << GetLastError();
    }
    // The started program's conditions dialog, once it shows.
    static HWND Conditions(const PROCESS_INFORMATION &started)
    {
        HWND conditions = WaitForProcessWindow(started.dwProcessId, nullptr, L"同期条件入力", 30000);
        EXPECT_NE(conditions, nullptr);
        return conditions;
    }
    // Starts the program and confirms the conditions.
    static void StartConfirmed(const std::wstring &arguments, PROCESS_INFORMATION *started)
    {
        Start(arguments, started);
        if (HWND conditions = started->hProcess ? Conditions(*started) : nullptr)
            PressDialogButton(conditions, IDOK);
    }

    // A started run to its end: its summary is read and answered. Gives the exit code.
    static DWORD Finish(PROCESS_INFORMATION &started, std::wstring *summary)
    {
        HWND box = WaitForProcessWindow(started.dwProcessId, nullptr, L"Trunvo", 60000);
        EXPECT_NE(box, nullptr);
        if (box) {
            *summary = DialogStaticTexts(box);
            PressDialogButton(box, IDOK);
        }
        DWORD exitCode = 0;
        bool ended = WaitForProcessEnd(started.hProcess, 60000, &exitCode);
        if (!ended)
            TerminateProcess(started.hProcess, 1);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        EXPECT_TRUE(ended);
        return ended ? exitCode : 1;
    }

    // A started run that ends on its first message, which is read and answered.
    static DWORD RunWithoutConditions(const std::wstring &arguments, std::wstring *said)
    {
        PROCESS_INFORMATION started{};
        Start(arguments, &started);
        if (!started.hProcess)
            return 1;
        return Finish(started, said);
    }

    static void Kill(PROCESS_INFORMATION &started)
    {
        TerminateProcess(started.hProcess, 9);
        WaitForSingleObject(started.hProcess, 10000);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }

    // A large new day file copied each way: its source and its target.
    struct CopyDirection {
        const char *what;
        std::wstring source;
        std::wstring target;
    };
    static std::vector<CopyDirection> CopyDirections()
    {
        return {
            {"to the device", kPcFolder + L"\\20261221.dat", DeviceDayFolder() + L"\\20261221.dat"},
            {"to the PC", DeviceDayFolder() + L"\\20261222.dat", kPcFolder + L"\\20261222.dat"},
        };
    }

    static DWORD RunConfirmed(const std::wstring &arguments, std::wstring *summary)
    {
        PROCESS_INFORMATION started{};
        StartConfirmed(arguments, &started);
        if (!started.hProcess)
            return 1;
        return Finish(started, summary);
    }
};

// The synchroniser's temporary files in a folder.
std::vector<std::wstring> TemporariesIn(const std::wstring &folder)
{
    std::vector<std::wstring> names = FileNamesIn(folder);
    std::erase_if(names, [](const std::wstring &name) {
        return !IsReplacementTemporaryName(name, kTemporaryPrefix);
    });
    return names;
}

// The synchroniser's temporary files for a day folder: in it and in its temporary folder.
std::vector<std::wstring> Temporaries(const std::wstring &folder)
{
    std::vector<std::wstring> names = TemporariesIn(folder);
    for (const std::wstring &name : TemporariesIn(TemporaryFolder(folder)))
        names.push_back(name);
    return names;
}

TEST_F(TrunvoProcess, BringsBothFoldersIntoStep)
{
    const SYSTEMTIME older = MakeLocalTime(2002, 4, 3, 12, 30, 0);
    const SYSTEMTIME newer = MakeLocalTime(2002, 4, 5, 21, 15, 42);
    std::string longEntry(700, 'x');
    for (size_t i = 0; i < longEntry.size(); i += 50)
        longEntry.replace(i, 6, ToShiftJis(L"会議"));
    Put(kPcFolder + L"\\20020403.dat", ToShiftJis(L"12:30 会議\r\n"), newer);
    Put(DeviceDayFolder() + L"\\20020403.dat", "old", older);
    Put(kPcFolder + L"\\20020401.dtw", "old memo", older);
    Put(DeviceDayFolder() + L"\\20020401.dtw", longEntry, newer);
    Put(kPcFolder + L"\\20020408.dat", std::string(512, 'p'), older);
    Put(DeviceDayFolder() + L"\\20020409.dat", ToShiftJis(L"ﾃﾞﾊﾞｲｽだけ"), older);
    Put(kPcFolder + L"\\20020410.dat", "same time, pc text", older);
    Put(DeviceDayFolder() + L"\\20020410.dat", "same time, device text", older);
    Put(DeviceDayFolder() + L"\\20020411.dat", "", newer);
    Put(kPcFolder + L"\\20020411.dat", "emptied on the device", older);
    Put(DeviceDayFolder() + L"\\20020401.ini", "week settings stay on the device", newer);

    std::wstring summary;
    EXPECT_EQ(RunConfirmed(L"/PC " + kPcFolder + L"\\*.d* /XM", &summary), 0u);
    EXPECT_EQ(summary.substr(0, summary.find(L"\n置き換え")),
              L"同期が終わりました。\nCEへコピー: 2件\nPCへコピー: 2件\n削除: 1件\n失敗: 0件");

    std::map<std::wstring, DayFile> pc = FolderFiles(kPcFolder);
    std::map<std::wstring, DayFile> device = FolderFiles(DeviceDayFolder());
    EXPECT_EQ(pc.count(L"20020401.ini"), 0u);
    EXPECT_EQ(device.erase(L"20020401.ini"), 1u);
    EXPECT_EQ(pc.count(L"20020411.dat"), 0u);
    EXPECT_EQ(device.count(L"20020411.dat"), 0u);
    EXPECT_EQ(pc.size(), 5u);
    for (const auto &[name, file] : pc) {
        ASSERT_EQ(device.count(name), 1u) << name;
        if (name == L"20020410.dat")
            continue; // equal times: each side keeps its own text
        EXPECT_EQ(file.bytes, device[name].bytes) << name;
        EXPECT_EQ(file.written, device[name].written) << name;
    }
    EXPECT_EQ(device[L"20020403.dat"].bytes, ToShiftJis(L"12:30 会議\r\n"));
    EXPECT_EQ(device[L"20020403.dat"].written, L"2002-04-05 21:15:42");
    EXPECT_EQ(pc[L"20020401.dtw"].bytes, longEntry);
    EXPECT_EQ(device[L"20020408.dat"].bytes, std::string(512, 'p'));
    EXPECT_EQ(pc[L"20020409.dat"].bytes, ToShiftJis(L"ﾃﾞﾊﾞｲｽだけ"));
    EXPECT_EQ(pc[L"20020409.dat"].written, L"2002-04-03 12:30:00");
    EXPECT_EQ(pc[L"20020410.dat"].bytes, "same time, pc text");
    EXPECT_EQ(device[L"20020410.dat"].bytes, "same time, device text");

    std::string state;
    ASSERT_TRUE(ReadFileBytes(kProgramFolder + L"\\Trunvo.sys", &state));
    EXPECT_EQ(state, ",,");
}

// Killed at any point of copying a large new file, the program leaves the target absent or
// whole, never cut; the next run finishes the copy and removes what the killed one left.
TEST_F(TrunvoProcess, AKilledCopyLeavesTheTargetAbsentOrWhole)
{
    std::string large(2520000, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>('a' + (i * 7 + i / 256) % 26);
    const SYSTEMTIME written = MakeLocalTime(2026, 12, 21, 21, 0, 0);
    std::mt19937 random(20261221);
    for (const CopyDirection &d : CopyDirections()) {
        SCOPED_TRACE(d.what);
        Put(d.source, large, written);
        const std::wstring targetFolder = d.target.substr(0, d.target.rfind(L'\\'));
        int cutMidWrite = 0;
        for (int kill = 0; kill < 8; ++kill) {
            PROCESS_INFORMATION started{};
            StartConfirmed(L"/PC " + kPcFolder + L"\\*.d* /XM", &started);
            ASSERT_NE(started.hProcess, nullptr);
            // Half the kills come while the copy's temporary file is written, the others at
            // any time of the run.
            const bool whileWritten = kill % 2 == 0;
            for (DWORD waited = 0; whileWritten && Temporaries(targetFolder).empty() &&
                                   waited < 20000;
                 ++waited)
                Sleep(1);
            Sleep(std::uniform_int_distribution<DWORD>(0, whileWritten ? 2 : 300)(random));
            Kill(started);

            cutMidWrite += !Temporaries(targetFolder).empty();
            std::string bytes;
            if (ReadFileBytes(d.target, &bytes)) {
                EXPECT_EQ(bytes.size(), large.size()) << kill;
                EXPECT_TRUE(bytes == large) << kill;
                EXPECT_EQ(LastWriteText(d.target), L"2026-12-21 21:00:00") << kill;
                ASSERT_TRUE(DeleteFileW(d.target.c_str()));
                // Recorded as copied, the removed target would be a deletion to carry over;
                // without the record the next run copies it again.
                for (const std::wstring &name : FileNamesIn(kProgramFolder)) {
                    if (name.size() > 4 && name.substr(name.size() - 4) == L".rec") {
                        ASSERT_TRUE(DeleteFileW((kProgramFolder + L"\\" + name).c_str()));
                    }
                }
            }
        }
        EXPECT_GT(cutMidWrite, 0) << "no kill came while the file was written";

        std::wstring summary;
        EXPECT_EQ(RunConfirmed(L"/PC " + kPcFolder + L"\\*.d* /XM", &summary), 0u) << summary;
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(d.target, &bytes));
        EXPECT_TRUE(bytes == large);
        EXPECT_TRUE(Temporaries(kPcFolder).empty());
        EXPECT_TRUE(Temporaries(DeviceDayFolder()).empty());
    }
}

// With "/XM" the program asks for the install-location file when the conditions are confirmed:
// while the device lacks it, OK says so and the conditions stay open; once it is there, OK goes
// on to the pass.
TEST_F(TrunvoProcess, XmAsksForTheInstallFileOnOkUntilTheDeviceHasIt)
{
    const std::wstring location = kDeviceRoot + L"\\Windows\\voruroru.txt";
    ASSERT_TRUE(DeleteFileW(location.c_str()));
    Put(kPcFolder + L"\\20020403.dat", "pc text", MakeLocalTime(2002, 4, 3, 12, 30, 0));
    PROCESS_INFORMATION started{};
    Start(L"/PC " + kPcFolder + L"\\*.d* /XM", &started);
    ASSERT_NE(started.hProcess, nullptr);
    HWND conditions = Conditions(started);
    ASSERT_NE(conditions, nullptr);
    PressDialogButton(conditions, IDOK);
    HWND box = WaitForProcessWindow(started.dwProcessId, nullptr, L"Trunvo", 30000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(DialogStaticTexts(box), L"VORURORU.TXTが見つかりません");
    PressDialogButton(box, IDOK);
    for (DWORD waited = 0; IsWindow(box) && waited < 10000; ++waited)
        Sleep(1);
    ASSERT_FALSE(IsWindow(box));
    EXPECT_TRUE(IsWindowVisible(conditions));
    EXPECT_TRUE(FolderFiles(DeviceDayFolder()).empty());

    ASSERT_TRUE(WriteFileBytes(location, ToShiftJis(kDataFolder) + "\r\n"));
    PressDialogButton(conditions, IDOK);
    std::wstring summary;
    EXPECT_EQ(Finish(started, &summary), 0u);
    EXPECT_EQ(summary.substr(0, summary.find(L"\n置き換え")),
              L"同期が終わりました。\nCEへコピー: 1件\nPCへコピー: 0件\n削除: 0件\n失敗: 0件");
    EXPECT_EQ(FolderFiles(DeviceDayFolder())[L"20020403.dat"].bytes, "pc text");
}

// A copy killed while its temporary file is written leaves that file in the temporary folder,
// never in the day folder, and the target untouched; the next pass makes the copy and removes
// the file.
TEST_F(TrunvoProcess, AKilledCopyLeavesNoTemporaryFileAfterTheNextPass)
{
    const std::string large(2520000, 'k');
    const SYSTEMTIME written = MakeLocalTime(2026, 12, 21, 21, 0, 0);
    for (const CopyDirection &d : CopyDirections()) {
        SCOPED_TRACE(d.what);
        Put(d.source, large, written);
        const std::wstring dayFolder = d.target.substr(0, d.target.rfind(L'\\'));
        const std::wstring temporaryFolder = TemporaryFolder(dayFolder);
        PROCESS_INFORMATION started{};
        StartConfirmed(L"/PC " + kPcFolder + L"\\*.d* /XM", &started);
        ASSERT_NE(started.hProcess, nullptr);
        for (DWORD waited = 0; TemporariesIn(temporaryFolder).empty() && waited < 20000; ++waited)
            Sleep(1);
        Kill(started);
        ASSERT_EQ(TemporariesIn(temporaryFolder).size(), 1u);
        EXPECT_TRUE(TemporariesIn(dayFolder).empty());
        EXPECT_EQ(GetFileAttributesW(d.target.c_str()), INVALID_FILE_ATTRIBUTES);

        std::wstring summary;
        EXPECT_EQ(RunConfirmed(L"/PC " + kPcFolder + L"\\*.d* /XM", &summary), 0u) << summary;
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(d.target, &bytes));
        EXPECT_TRUE(bytes == large);
        EXPECT_EQ(FileNamesIn(temporaryFolder), std::vector<std::wstring>{});
        EXPECT_TRUE(TemporariesIn(dayFolder).empty());
    }
}

// Each copy that cannot be made is named with its side and reason; the others are made, and
// the exit code says that not everything was.
TEST_F(TrunvoProcess, FailuresAreNamedAndTheRestIsCopied)
{
    const SYSTEMTIME older = MakeLocalTime(2002, 4, 3, 12, 30, 0);
    const SYSTEMTIME newer = MakeLocalTime(2002, 4, 5, 21, 15, 42);
    Put(kPcFolder + L"\\20020403.dat", "newer pc text", newer);
    Put(DeviceDayFolder() + L"\\20020403.dat", "read-only device text", older);
    ASSERT_TRUE(SetFileAttributesW((DeviceDayFolder() + L"\\20020403.dat").c_str(),
                                   FILE_ATTRIBUTE_READONLY));
    Put(kPcFolder + L"\\20020404.dat", "older pc text, held open", older);
    Put(DeviceDayFolder() + L"\\20020404.dat", "newer device text", newer);
    Put(kPcFolder + L"\\20020405.dat", "copied to the device", older);
    Put(DeviceDayFolder() + L"\\20020406.dat", "copied to the pc", older);

    std::wstring summary;
    DWORD exitCode = 0;
    {
        FileHeldElsewhere held(kPcFolder + L"\\20020404.dat");
        ASSERT_TRUE(held.Held());
        exitCode = RunConfirmed(L"/PC " + kPcFolder + L"\\*.d* /XM", &summary);
    }
    SetFileAttributesW((DeviceDayFolder() + L"\\20020403.dat").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_NE(exitCode, 0u);
    const std::wstring device = kDataFolder + L"\\DailyData\\";
    std::wstring pc = kPcFolder;
    CharUpperBuffW(pc.data(), static_cast<DWORD>(pc.size()));
    for (const std::wstring &line :
         {std::wstring(L"CEへコピー: 1件\nPCへコピー: 1件\n削除: 0件\n失敗: 2件\n"),
          L"CE側 " + device + L"20020403.dat: 読み取り専用です",
          L"PC側 " + pc + L"\\20020404.dat: ほかのプログラムが使用中です"})
        EXPECT_NE(summary.find(line), std::wstring::npos) << testing::PrintToString(summary);

    std::map<std::wstring, DayFile> pcFiles = FolderFiles(kPcFolder);
    std::map<std::wstring, DayFile> deviceFiles = FolderFiles(DeviceDayFolder());
    EXPECT_EQ(deviceFiles[L"20020403.dat"].bytes, "read-only device text");
    EXPECT_EQ(pcFiles[L"20020404.dat"].bytes, "older pc text, held open");
    EXPECT_EQ(deviceFiles[L"20020405.dat"].bytes, "copied to the device");
    EXPECT_EQ(pcFiles[L"20020406.dat"].bytes, "copied to the pc");
}

// While one run is under way on a PC folder, a second run on it says so and ends; the first
// then makes its pass as if alone.
TEST_F(TrunvoProcess, ASecondRunOnTheSamePcFolderSaysAPassIsRunningAndEnds)
{
    Put(kPcFolder + L"\\20020403.dat", "pc text", MakeLocalTime(2002, 4, 3, 12, 30, 0));
    PROCESS_INFORMATION first{};
    Start(L"/PC " + kPcFolder + L"\\*.d* /XM", &first);
    ASSERT_NE(first.hProcess, nullptr);
    HWND conditions = Conditions(first);

    std::wstring pc = kPcFolder;
    CharLowerBuffW(pc.data(), static_cast<DWORD>(pc.size()));
    std::wstring said;
    DWORD secondExit = RunWithoutConditions(L"/pc " + pc + L"\\*.dat /ce \\elsewhere\\*.d*", &said);
    EXPECT_EQ(said, L"同期を実行中です。実行中の同期が終わってから始めて下さい。");
    EXPECT_NE(secondExit, 0u);

    if (conditions)
        PressDialogButton(conditions, IDOK);
    std::wstring summary;
    EXPECT_EQ(Finish(first, &summary), 0u);
    EXPECT_EQ(summary.substr(0, summary.find(L"\n置き換え")),
              L"同期が終わりました。\nCEへコピー: 1件\nPCへコピー: 0件\n削除: 0件\n失敗: 0件");
    EXPECT_EQ(FolderFiles(DeviceDayFolder()).size(), 1u);
}

} // namespace
