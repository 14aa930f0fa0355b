#include "device_root.h"
#include "device_testing.h"
#include "rapi.h"
#include "test_program_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const std::wstring kScratch = L"C:\\tests\\trunvo-process";
const std::wstring kProgramFolder = kScratch + L"\\program";
const std::wstring kPcFolder = kScratch + L"\\pc";
const std::wstring kDeviceRoot = kScratch + L"\\device";
// The data folder the device's install-location file names.
const std::wstring kDataFolder = L"\\My Documents\\日誌";

std::wstring LastWriteText(const std::wstring &path)
{
    // The conditions below run in order, since each conversion needs the result of the one before
    // it. If one fails, the text is "<missing>", which matches no expected time.
    WIN32_FILE_ATTRIBUTE_DATA status;
    FILETIME local;
    SYSTEMTIME time;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &status) ||
        !FileTimeToLocalFileTime(&status.ftLastWriteTime, &local) ||
        !FileTimeToSystemTime(&local, &time))
        return L"<missing>";
    // The finished text has 19 characters and a closing null, so 32 leaves room.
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
    // A folder that cannot be listed gives an empty map, the same as a folder without files.
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        // This also passes over the entries "." and "..", which are directories.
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
        // The program runs from a copy, so that what it writes beside itself lands in the scratch
        // folder and each test starts without a Trunvo.sys.
        for (const wchar_t *file : {L"Trunvo.exe", L"Sync.avi"})
            ASSERT_TRUE(CopyFileW((TestProgramFolder() + L"\\" + file).c_str(),
                                  (kProgramFolder + L"\\" + file).c_str(), FALSE));
        // The device names its data folder in this file, in Shift_JIS and closed by a line end.
        // The program has to add DailyData itself to reach the day files.
        ASSERT_TRUE(WriteFileBytes(kDeviceRoot + L"\\Windows\\voruroru.txt",
                                   ToShiftJis(kDataFolder) + "\r\n"));
        ASSERT_TRUE(WriteDeviceRoot(kDeviceRoot));
    }
    void TearDown() override
    {
        // The device's registry key lies outside the scratch folder, so removing the folder tree
        // would not take it away.
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kScratch);
    }

    static std::wstring DeviceDayFolder() { return kDeviceRoot + kDataFolder + L"\\DailyData"; }

    static void Put(const std::wstring &path, const std::string &bytes, const SYSTEMTIME &written)
    {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        ASSERT_TRUE(SetLastWriteTime(path, written));
    }

    // Runs the program from its own folder, confirms the conditions and waits for its end.
    static void RunConfirmed(const std::wstring &arguments)
    {
        std::wstring program = kProgramFolder + L"\\Trunvo.exe";
        std::wstring line = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        ASSERT_TRUE(CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, kProgramFolder.c_str(), &startup, &started));
        HWND conditions = WaitForProcessWindow(started.dwProcessId, nullptr, L"同期条件入力", 30000);
        EXPECT_NE(conditions, nullptr);
        if (conditions)
            PressDialogButton(conditions, IDOK);
        DWORD exitCode = 0;
        bool ended = WaitForProcessEnd(started.hProcess, 60000, &exitCode);
        if (!ended)
            TerminateProcess(started.hProcess, 1);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        ASSERT_TRUE(ended);
    }
};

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

    RunConfirmed(L"/PC " + kPcFolder + L"\\*.d* /XM");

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

} // namespace
