#include "device_testing.h"
#include "diary_test_support.h"
#include "save_loop_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <random>
#include <set>
#include <string>

// A program saving the week through the diary's own save routine is killed at random points:
// every day file must hold one whole version of its text, and nothing left behind may look like
// a day file to the search or the synchroniser.
namespace {

const std::wstring kFolder = L"C:\\tests\\interrupted-save";
const std::wstring kDataFolder = L"\\tests\\interrupted-save";

std::wstring SaveLoopProgram()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring program(path, length);
    return program.substr(0, program.find_last_of(L'\\') + 1) + L"diary_save_loop.exe";
}

std::wstring PaneFileName(int pane)
{
    wchar_t name[16];
    swprintf(name, 16, pane == 7 ? L"20020401.dtw" : L"200204%02d.dat", pane + 1);
    return name;
}

std::set<std::wstring> Listing(const std::wstring &pattern)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((kFolder + L"\\DailyData\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.insert(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

class InterruptedSaveTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kFolder);
        ASSERT_TRUE(CreateFolderPath(kFolder + L"\\DailyData"));
    }
    void TearDown() override { RemoveFolderTree(kFolder); }
};

TEST_F(InterruptedSaveTest, EveryDayFileHoldsAWholeVersionOfItsText)
{
    std::set<std::wstring> dayFiles;
    for (int pane = 0; pane < 8; ++pane)
        dayFiles.insert(PaneFileName(pane));
    // Half the days start with a file of their own, the others without one.
    for (int pane = 0; pane < 8; pane += 2)
        ASSERT_TRUE(WriteFileBytes(kFolder + L"\\DailyData\\" + PaneFileName(pane), "old"));

    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<DWORD> delay(0, 400);
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, kSaveLoopReady);
    ASSERT_TRUE(ready);
    const int runs = 12;
    for (int run = 0; run < runs; ++run) {
        PROCESS_INFORMATION saver{};
        ResetEvent(ready);
        ASSERT_TRUE(StartDeviceProgram(SaveLoopProgram(), kDataFolder, &saver));
        HANDLE started[] = {ready, saver.hProcess};
        EXPECT_EQ(WaitForMultipleObjects(2, started, FALSE, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
        EXPECT_EQ(WaitForSingleObject(saver.hProcess, delay(random)), static_cast<DWORD>(WAIT_TIMEOUT));
        TerminateProcess(saver.hProcess, 1);
        WaitForSingleObject(saver.hProcess, 10000);
        CloseHandle(saver.hThread);
        CloseHandle(saver.hProcess);

        for (int pane = 0; pane < 8; ++pane) {
            std::string content = FileContent(kFolder + L"\\DailyData\\" + PaneFileName(pane));
            bool whole = content == (pane % 2 == 0 ? "old" : "<none>") ||
                         content == ToShiftJis(SaveLoopText(pane, 0)) ||
                         content == ToShiftJis(SaveLoopText(pane, 1));
            EXPECT_TRUE(whole) << "run " << run << ", pane " << pane << ": " << content.size()
                               << " bytes";
        }
        std::set<std::wstring> listed = Listing(L"*.d*");
        for (const std::wstring &name : Listing(L"*.dat"))
            listed.insert(name);
        for (const std::wstring &name : listed)
            EXPECT_TRUE(dayFiles.count(name)) << "run " << run;
    }
    // The saver got going: no day is left as it started.
    for (int pane = 0; pane < 8; ++pane) {
        std::string content = FileContent(kFolder + L"\\DailyData\\" + PaneFileName(pane));
        EXPECT_NE(content, pane % 2 == 0 ? "old" : "<none>") << pane;
    }
    CloseHandle(ready);
    // Each kill may leave the temporary file it interrupted; no listing of day files shows it.
    size_t leftBehind = Listing(L"*").size() - 2 - dayFiles.size();
    std::printf("interrupted saves: %d runs, %zu unfinished temporary files left behind\n", runs,
                leftBehind);
}

} // namespace
