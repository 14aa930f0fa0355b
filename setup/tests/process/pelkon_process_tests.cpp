/*
 * Drives the installed setup program through its real windows, then checks its exit code and the
 * files it leaves. Each test keeps the files' bytes before changing anything. KeptFiles is
 * declared before StartedProgram, so its destructor runs last and the files are restored after the
 * process has been dealt with, even when a fatal assertion leaves the test early.
 */
#include "caption_tap.h"
#include "data_files.h"
#include "device_testing.h"
#include "help_links.h"
#include "install_location.h"
#include "resource.h"
#include "setup_messages.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const std::wstring kProgram = L"C:\\Voredod\\Pelkon.exe";
const std::wstring kInstalledFolder = L"C:\\Voredod";
// The same folder as the user types it.
const std::wstring kTypedFolder = L"\\Voredod";

// Keeps the bytes of device files, or that they were missing, and puts them back at the end.
class KeptFiles {
public:
    // Call this before the test changes the file: a second call for the same path replaces what
    // was kept.
    void Keep(const std::wstring &path)
    {
        std::string bytes;
        kept[path] = ReadFileBytes(path, &bytes) ? std::optional<std::string>(bytes) : std::nullopt;
    }
    ~KeptFiles()
    {
        // A file missing at Keep is deleted, so one created during the test does not stay.
        // EXPECT_TRUE lets the loop go on to the remaining files when one cannot be written.
        for (const auto &[path, bytes] : kept) {
            if (bytes)
                EXPECT_TRUE(WriteFileBytes(path, *bytes)) << path;
            else
                DeleteFileW(path.c_str());
        }
    }
    // Only for a path that was kept and existed then; a missing file has no bytes to refer to.
    const std::string &Bytes(const std::wstring &path) const { return *kept.at(path); }

private:
    std::map<std::wstring, std::optional<std::string>> kept;
};

// Ends the started program if a check left it running.
class StartedProgram {
public:
    ~StartedProgram()
    {
        // The handle is still null when the program was never started.
        if (!info.hProcess)
            return;
        // A wait of zero only polls: a timeout means the process is still running.
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(info.hProcess, 1);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    PROCESS_INFORMATION info{};
};

std::wstring ControlText(HWND control)
{
    wchar_t text[512] = {};
    // The size passed counts the terminator, so at most 511 characters come back.
    SendMessageW(control, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    return text;
}

void TapCaptionOk(HWND dialog)
{
    LPARAM tap = 0;
    // A fatal assertion leaves only this helper; the calling test goes on to its wait for the
    // process.
    ASSERT_TRUE(CaptionOkTapPoint(dialog, &tap));
    ASSERT_TRUE(PostMessageW(dialog, WM_NCLBUTTONDOWN, HTCAPTION, tap));
}

std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    // Searching resumes behind the inserted text, so an occurrence of from inside to is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(PelkonProcessTest, RecordsTheTypedFolderAndPointsTheInstalledPagesAtIt)
{
    KeptFiles kept;
    kept.Keep(kInstallLocationPath);
    // Page names begin with a backslash, so plain joining gives C:\Voredod\vemo.htp.
    const std::wstring mainPage = kInstalledFolder + WideFolder(kMainPageName);
    kept.Keep(mainPage);
    for (std::string_view pageName : kSubPageNames)
        kept.Keep(kInstalledFolder + WideFolder(pageName));

    // A longer folder than the one typed below, so its tail stays behind the NUL; the pages
    // point at it too.
    const std::string old = "\\My Documents\\Old Diary Folder\r\n";
    ASSERT_TRUE(WriteFileBytes(kInstallLocationPath, old));
    const std::string oldFolder = "\\My Documents\\Old Diary Folder";
    // The opening quote in the search text limits the change to links that start with the folder.
    ASSERT_TRUE(WriteFileBytes(mainPage, Replaced(kept.Bytes(mainPage), "\"\\Voredod\\vemo_",
                                                  "\"" + oldFolder + "\\vemo_")));
    for (std::string_view pageName : kSubPageNames) {
        const std::wstring path = kInstalledFolder + WideFolder(pageName);
        ASSERT_TRUE(WriteFileBytes(path, Replaced(kept.Bytes(path), "\"\\Voredod\\vemo.htp\"",
                                                  "\"" + oldFolder + "\\vemo.htp\"")));
    }

    StartedProgram pelkon;
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &pelkon.info));
    // The setup dialog and its message boxes share the class #32770, so the title tells them
    // apart.
    HWND dialog = WaitForProcessWindow(pelkon.info.dwProcessId, L"#32770", L"ベモ日誌CE初期設定", 20000);
    ASSERT_NE(dialog, nullptr);
    HWND folderBox = GetDlgItem(dialog, IDC_FOLDER);
    EXPECT_EQ(ControlText(folderBox), L"\\My Documents\\Old Diary Folder");

    // SendMessageW returns only after the box has handled the text, so the button press below
    // finds the typed folder.
    SendMessageW(folderBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kTypedFolder.c_str()));
    PressDialogButton(dialog, IDC_RECORD_FOLDER);
    HWND done = WaitForProcessWindow(pelkon.info.dwProcessId, L"#32770", L"Pelkon", 20000);
    ASSERT_NE(done, nullptr);
    EXPECT_NE(DialogStaticTexts(done).find(kSetupDone), std::wstring::npos) << DialogStaticTexts(done);
    PressDialogButton(done, IDOK);

    TapCaptionOk(dialog);
    // Starts at a value other than the expected 0, so an exit code never filled in cannot pass.
    DWORD exitCode = 1;
    ASSERT_TRUE(WaitForProcessEnd(pelkon.info.hProcess, 20000, &exitCode));
    EXPECT_EQ(exitCode, 0u);

    const std::string folder = "\\Voredod";
    std::string location;
    ASSERT_TRUE(ReadFileBytes(kInstallLocationPath, &location));
    // The eight folder bytes and the NUL cover "\My Docum"; "ents\Old Diary Folder" and its line
    // end stay behind them.
    EXPECT_EQ(location, folder + '\0' + old.substr(folder.size() + 1));
    // The reader must stop at the NUL and not take in the old folder's tail.
    ASSERT_TRUE(ReadInstallLocation());
    EXPECT_STREQ(dataFolder, L"\\Voredod");

    // Every page points at the installed folder again, as the install left it.
    std::string page;
    ASSERT_TRUE(ReadFileBytes(mainPage, &page));
    // Comparing whole pages also shows that nothing besides the links was changed.
    EXPECT_EQ(page, kept.Bytes(mainPage));
    for (std::string_view pageName : kSubPageNames) {
        const std::wstring path = kInstalledFolder + WideFolder(pageName);
        ASSERT_TRUE(ReadFileBytes(path, &page));
        EXPECT_EQ(page, kept.Bytes(path)) << pageName;
    }
}

// A folder setup could not record ends the run with exit code 4.
TEST(PelkonProcessTest, AFolderNotRecordedEndsSetupWithItsExitCode)
{
    KeptFiles kept;
    kept.Keep(kInstallLocationPath);
    StartedProgram pelkon;
    ASSERT_TRUE(StartDeviceProgram(kProgram, L"", &pelkon.info));
    HWND dialog = WaitForProcessWindow(pelkon.info.dwProcessId, L"#32770", L"ベモ日誌CE初期設定", 20000);
    ASSERT_NE(dialog, nullptr);
    const std::wstring withoutHelp = L"\\Voredod\\DailyData";
    SendMessageW(GetDlgItem(dialog, IDC_FOLDER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(withoutHelp.c_str()));
    PressDialogButton(dialog, IDC_RECORD_FOLDER);
    HWND refused = WaitForProcessWindow(pelkon.info.dwProcessId, L"#32770", L"Pelkon", 20000);
    ASSERT_NE(refused, nullptr);
    EXPECT_NE(DialogStaticTexts(refused).find(kFolderWithoutHelp), std::wstring::npos) << DialogStaticTexts(refused);
    PressDialogButton(refused, IDOK);

    PostMessageW(dialog, WM_CLOSE, 0, 0);
    DWORD exitCode = 0;
    ASSERT_TRUE(WaitForProcessEnd(pelkon.info.hProcess, 20000, &exitCode));
    EXPECT_EQ(exitCode, 4u);
    std::string location;
    ASSERT_TRUE(ReadFileBytes(kInstallLocationPath, &location));
    // A refused folder must leave the location file exactly as it was.
    EXPECT_EQ(location, kept.Bytes(kInstallLocationPath));
}

}  // namespace
