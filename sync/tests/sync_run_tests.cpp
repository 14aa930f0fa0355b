#include "copy_dialog.h"
#include "device_files.h"
#include "device_root.h"
#include "device_testing.h"
#include "dialog_driver.h"
#include "message_box_recorder.h"
#include "pc_files.h"
#include "rapi.h"
#include "resource.h"
#include "sync_app.h"
#include "test_program_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The process's application object, as the program has one: its name captions the messages.
SyncApp application;

const std::wstring kScratch = L"C:\\tests\\trunvo-run";
const std::wstring kStateFile = kScratch + L"\\Trunvo.sys";
const std::wstring kPcFolder = kScratch + L"\\pc";
const std::wstring kDeviceRoot = kScratch + L"\\device";
const std::wstring kDeviceFolder = L"\\Voredod\\DailyData";

// Records what the compare window shows each time a copy window opens. The copy windows close
// by themselves at once, so they are watched from a hook rather than from the driver.
class CopyWindowWatch {
public:
    CopyWindowWatch()
    {
        active = this;
        hook = SetWindowsHookExW(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId());
    }
    ~CopyWindowWatch()
    {
        UnhookWindowsHookEx(hook);
        active = nullptr;
    }
    const std::vector<std::wstring> &Shown() const { return shown; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        auto *call = reinterpret_cast<CWPRETSTRUCT *>(lParam);
        if (code == HC_ACTION && active && call->message == WM_INITDIALOG &&
            WindowText(call->hwnd) == L"同期中．．．") {
            HWND compare = FindThreadWindow(L"同期－ファイルの日付比較中");
            active->shown.push_back(WindowText(GetDlgItem(compare, IDC_PC_PATH)) + L"|" +
                                    WindowText(GetDlgItem(compare, IDC_PC_TIME)) + L"|" +
                                    WindowText(GetDlgItem(compare, IDC_DEVICE_PATH)) + L"|" +
                                    WindowText(GetDlgItem(compare, IDC_DEVICE_TIME)));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline CopyWindowWatch *active = nullptr;
    HHOOK hook;
    std::vector<std::wstring> shown;
};

class SyncRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + kDeviceFolder));
        ASSERT_TRUE(WriteDeviceRoot(kDeviceRoot));
        GetCurrentDirectoryW(ARRAYSIZE(savedFolder), savedFolder);
        ASSERT_TRUE(WriteFileBytes(kStateFile, ",,"));
    }
    void TearDown() override
    {
        SetCurrentDirectoryW(savedFolder);
        PegRapiUninit();
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kScratch);
    }

    // The first step of a run: the conditions are confirmed as they are.
    static void ConfirmConditions(DialogDriver &driver)
    {
        driver.Then(L"同期条件入力", [](HWND dialog) {
            PressDialogButton(dialog, IDOK);
            return true;
        });
    }
    static void Run(const std::wstring &commandLine, const DialogDriver &driver)
    {
        RunSync(commandLine.c_str(), kStateFile);
        EXPECT_TRUE(driver.AllDone());
        EXPECT_FALSE(driver.TimedOut());
    }

    wchar_t savedFolder[MAX_PATH] = {};
};

TEST_F(SyncRunTest, EmptyCommandLineOnlyTellsSo)
{
    MessageBoxRecorder boxes;
    DialogDriver driver(3000);
    RunSync(L"  ", kStateFile);
    EXPECT_FALSE(driver.TimedOut());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              L"次期バージョンでできれば自由なコピー機能を提供します。\nただいま機能は開発中です。");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Trunvo");
    EXPECT_EQ(boxes.Boxes()[0].Buttons(), static_cast<UINT>(MB_OK));
    std::string state;
    ASSERT_TRUE(ReadFileBytes(kStateFile, &state));
    EXPECT_EQ(state, ",,");
}

TEST_F(SyncRunTest, MissingValuesAreReportedAfterTheConditions)
{
    ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\20020403.dat", "pc text"));
    struct Case {
        std::wstring commandLine;
        const wchar_t *message;
    } cases[] = {
        {L"/CE " + kDeviceFolder + L"\\*.d*", L"パラメータエラーが発生しました"},
        {L"/PC " + kPcFolder + L"\\*.d*", L"パラメータの指定に誤りがあります"},
        {L"/PC " + kPcFolder + L"\\*.d* /CE   ", L"パラメータの指定に誤りがあります"},
        {L"/PC " + kPcFolder + L"\\*.d* /CE " + kDeviceFolder + L"\\*.d* /DT",
         L"パラメータエラーが発生しました"},
        {L"/PC " + kPcFolder + L"\\*.d* /XM", L"VORURORU.TXTが見つかりません"},
    };
    for (const Case &c : cases) {
        MessageBoxRecorder boxes;
        DialogDriver driver;
        ConfirmConditions(driver);
        Run(c.commandLine, driver);
        EXPECT_EQ(boxes.OnlyText(), c.message) << c.commandLine;
        if (!boxes.Boxes().empty()) {
            EXPECT_EQ(boxes.Boxes()[0].caption, L"Trunvo");
        }
    }
    // Nothing was copied.
    EXPECT_EQ(GetFileAttributesW((kDeviceRoot + kDeviceFolder + L"\\20020403.dat").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

TEST_F(SyncRunTest, WithoutADeviceTheRunSaysSoAndShowsNoPass)
{
    ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\20020403.dat", "pc text"));
    for (int setting = 0; setting < 2; ++setting) {
        if (setting == 0)
            DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        else
            ASSERT_TRUE(WriteDeviceRoot(kScratch + L"\\no device here"));
        for (const std::wstring &device : {L"/CE " + kDeviceFolder + L"\\*.d*", std::wstring(L"/XM")}) {
            MessageBoxRecorder boxes;
            DialogDriver driver;
            ConfirmConditions(driver);
            CopyWindowWatch watch;
            Run(L"/PC " + kPcFolder + L"\\*.d* " + device, driver);
            EXPECT_EQ(boxes.OnlyText(), NotConnectedMessage()) << device;
            EXPECT_NE(NotConnectedMessage().find(L"Software\\Vemo\\RemoteDevice の Root"),
                      std::wstring::npos);
            EXPECT_TRUE(watch.Shown().empty());
        }
    }
}

TEST_F(SyncRunTest, ThePassCopiesOnlyNamesWithinThePeriodAndTheRecentDays)
{
    ASSERT_TRUE(WriteFileBytes(kStateFile, "20020401,20020407,30"));
    ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2002, 4, 20, 12, 0, 0)));
    struct Put {
        const wchar_t *name;
        SYSTEMTIME written;
    } puts[] = {
        {L"20020403.dat", MakeLocalTime(2002, 4, 10, 9, 0, 0)},  // in the period, recent
        {L"20020404.dat", MakeLocalTime(2002, 3, 1, 9, 0, 0)},   // in the period, old
        {L"20020408.dat", MakeLocalTime(2002, 4, 10, 9, 0, 0)},  // after the period, recent
        {L"20020331.dtw", MakeLocalTime(2002, 4, 10, 9, 0, 0)},  // before the period, recent
    };
    for (const Put &put : puts) {
        const std::wstring path = kPcFolder + L"\\" + put.name;
        ASSERT_TRUE(WriteFileBytes(path, "pc text"));
        ASSERT_TRUE(SetLastWriteTime(path, put.written));
    }
    MessageBoxRecorder boxes;
    DialogDriver driver;
    ConfirmConditions(driver);
    Run(L"/PC " + kPcFolder + L"\\*.d* /CE " + kDeviceFolder + L"\\*.d*", driver);
    SetEnvironmentClockOffset(0);

    EXPECT_TRUE(boxes.Boxes().empty()) << testing::PrintToString(boxes.OnlyText());
    for (const Put &put : puts) {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(kDeviceRoot + kDeviceFolder + L"\\" + put.name, &bytes),
                  lstrcmpW(put.name, L"20020403.dat") == 0)
            << put.name;
    }
}

TEST_F(SyncRunTest, PassShowsEachNameAndCopiesWithTheAnimation)
{
    ASSERT_TRUE(SetCurrentDirectoryW(TestProgramFolder().c_str())); // where Sync.avi is
    const std::wstring pcFile = kPcFolder + L"\\20020403.dat";
    const std::wstring deviceFile = kDeviceRoot + kDeviceFolder + L"\\20020401.dtw";
    ASSERT_TRUE(WriteFileBytes(pcFile, ToShiftJis(L"12:30 会議")));
    ASSERT_TRUE(SetLastWriteTime(pcFile, MakeLocalTime(2002, 4, 3, 12, 0, 0)));
    ASSERT_TRUE(WriteFileBytes(deviceFile, "memo"));
    ASSERT_TRUE(SetLastWriteTime(deviceFile, MakeLocalTime(2002, 4, 1, 8, 0, 0)));

    MessageBoxRecorder boxes;
    DialogDriver driver;
    ConfirmConditions(driver);
    CopyWindowWatch watch;
    Run(L"/pc " + kPcFolder + L"\\*.d* /ce " + kDeviceFolder + L"\\*.d*", driver);

    EXPECT_TRUE(boxes.Boxes().empty()) << testing::PrintToString(boxes.OnlyText());
    const std::vector<std::wstring> &shown = watch.Shown();
    ASSERT_EQ(shown.size(), 2u);
    std::wstring upperPc = kPcFolder, upperDevice = kDeviceFolder;
    CharUpperBuffW(upperPc.data(), static_cast<DWORD>(upperPc.size()));
    CharUpperBuffW(upperDevice.data(), static_cast<DWORD>(upperDevice.size()));
    EXPECT_EQ(shown[0], upperPc + L"\\20020403.dat|2002 04/03 12:00:00|" + upperDevice +
                            L"\\20020403.dat|");
    EXPECT_EQ(shown[1], upperPc + L"\\20020401.dtw||" + upperDevice +
                            L"\\20020401.dtw|2002 04/01 08:00:00");

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kDeviceRoot + kDeviceFolder + L"\\20020403.dat", &bytes));
    EXPECT_EQ(bytes, ToShiftJis(L"12:30 会議"));
    ASSERT_TRUE(ReadFileBytes(kPcFolder + L"\\20020401.dtw", &bytes));
    EXPECT_EQ(bytes, "memo");
    EXPECT_EQ(FindThreadWindow(nullptr), nullptr);
}

TEST_F(SyncRunTest, CopyWindowOfVanishedFilesStaysUntilCancelled)
{
    ASSERT_EQ(PegRapiInit(), S_OK);
    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    MessageBoxRecorder boxes;
    DialogDriver driver;
    driver.Then(L"同期中．．．", [&](HWND dialog) {
        if (boxes.Boxes().size() < 2)
            return false;
        PressDialogButton(dialog, IDCANCEL);
        return true;
    });
    // No clip to be found: the copy goes on without the animation. The clip is looked for in
    // the program's folder too.
    ASSERT_TRUE(SetCurrentDirectoryW(kScratch.c_str()));
    const std::wstring clip = TestProgramFolder() + L"\\Sync.avi";
    const std::wstring hiddenClip = kScratch + L"\\Sync.avi.hidden";
    ASSERT_TRUE(MoveFileW(clip.c_str(), hiddenClip.c_str()));
    const ListedName listed{L"20020403.dat", FILETIME{}, FILETIME{}};
    EXPECT_EQ(CCopyDialog(engine, kPcFolder + L"\\20020403.dat", kDeviceFolder + L"\\20020403.dat",
                          listed)
                  .DoModal(),
              IDCANCEL);
    EXPECT_TRUE(MoveFileW(hiddenClip.c_str(), clip.c_str()));
    EXPECT_FALSE(driver.TimedOut());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Error opening File [Sync.avi]");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Trunvo");
    EXPECT_EQ(boxes.Boxes()[1].text, L"指定のﾌｧｲﾙが見つかりません");
    EXPECT_EQ(boxes.Boxes()[1].caption, L"ERROR");
    EXPECT_EQ(boxes.Boxes()[1].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
}

} // namespace
