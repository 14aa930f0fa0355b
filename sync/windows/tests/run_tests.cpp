#include "compare_dialog.h"
#include "copy_dialog.h"
#include "device_files.h"
#include "device_message_box.h"
#include "device_root.h"
#include "device_testing.h"
#include "dialog_driver.h"
#include "message_box_recorder.h"
#include "claim.h"
#include "pc_files.h"
#include "rapi.h"
#include "resource.h"
#include "app.h"
#include "test_program_folder.h"
#include "window_picture.h"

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
const std::wstring kDeviceDayFolder = kDeviceRoot + kDeviceFolder;
constexpr wchar_t kCompareTitle[] = L"同期－ファイルの日付比較中";
constexpr wchar_t kCopyTitle[] = L"同期中．．．";

// The four texts of the compare window: PC path and time, device path and time.
std::wstring CompareTexts()
{
    HWND compare = FindThreadWindow(kCompareTitle);
    std::wstring texts;
    for (int id : {IDC_PC_PATH, IDC_PC_TIME, IDC_DEVICE_PATH, IDC_DEVICE_TIME})
        texts += (texts.empty() ? L"" : L"|") + WindowText(GetDlgItem(compare, id));
    return texts;
}

std::wstring Upper(std::wstring text)
{
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

// Records what the compare window shows each time a copy window opens. The copy windows close
// by themselves, so they are watched from a hook rather than from the driver.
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
            WindowText(call->hwnd) == kCopyTitle)
            active->shown.push_back(CompareTexts());
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline CopyWindowWatch *active = nullptr;
    HHOOK hook;
    std::vector<std::wstring> shown;
};

// Records, over a message-box recorder, what the compare window shows when a message box
// opens: the summary at the end of a pass comes while it is still up.
class ComparedAtMessage {
public:
    ComparedAtMessage() : previous(SetMessageBoxHandler(Handle)) { active = this; }
    ~ComparedAtMessage()
    {
        SetMessageBoxHandler(previous);
        active = nullptr;
    }
    const std::vector<std::wstring> &Shown() const { return shown; }

private:
    static int Handle(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type)
    {
        active->shown.push_back(CompareTexts());
        return active->previous(owner, text, caption, type);
    }

    static inline ComparedAtMessage *active = nullptr;
    MessageBoxHandler previous;
    std::vector<std::wstring> shown;
};

// Counts the texts the compare window's PC path box is given.
class PathTextCount {
public:
    PathTextCount()
    {
        active = this;
        hook = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~PathTextCount()
    {
        UnhookWindowsHookEx(hook);
        active = nullptr;
    }
    int Count() const { return count; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        auto *call = reinterpret_cast<CWPSTRUCT *>(lParam);
        if (code == HC_ACTION && active && call->message == WM_SETTEXT &&
            GetDlgCtrlID(call->hwnd) == IDC_PC_PATH &&
            WindowText(GetParent(call->hwnd)) == kCompareTitle)
            ++active->count;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline PathTextCount *active = nullptr;
    HHOOK hook;
    int count = 0;
};

class SyncRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
        ASSERT_TRUE(CreateFolderPath(kDeviceDayFolder));
        ASSERT_TRUE(WriteDeviceRoot(kDeviceRoot));
        GetCurrentDirectoryW(ARRAYSIZE(savedFolder), savedFolder);
        ASSERT_TRUE(SetCurrentDirectoryW(TestProgramFolder().c_str())); // where Sync.avi is
        ASSERT_TRUE(WriteFileBytes(kStateFile, ",,"));
    }
    void TearDown() override
    {
        SetCurrentDirectoryW(savedFolder);
        PegRapiUninit();
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kScratch);
    }

    static void Put(const std::wstring &path, std::string_view bytes, const SYSTEMTIME &written)
    {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        ASSERT_TRUE(SetLastWriteTime(path, written));
    }
    // The first step of a run: the conditions are confirmed as they are.
    static void ConfirmConditions(DialogDriver &driver)
    {
        driver.Then(L"同期条件入力", [](HWND dialog) {
            PressDialogButton(dialog, IDOK);
            return true;
        });
    }
    static int Run(const std::wstring &commandLine, const DialogDriver &driver)
    {
        int exitCode = RunSync(commandLine.c_str(), kStateFile);
        EXPECT_TRUE(driver.AllDone());
        EXPECT_FALSE(driver.TimedOut());
        return exitCode;
    }
    static std::wstring BothFolders()
    {
        return L"/PC " + kPcFolder + L"\\*.d* /CE " + kDeviceFolder + L"\\*.d*";
    }

    wchar_t savedFolder[MAX_PATH] = {};
};

TEST_F(SyncRunTest, EmptyCommandLineOnlyTellsSo)
{
    MessageBoxRecorder boxes;
    DialogDriver driver(3000);
    EXPECT_EQ(RunSync(L"  ", kStateFile), kNotSynchronised);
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
        {BothFolders() + L" /DT", L"パラメータエラーが発生しました"},
    };
    for (const Case &c : cases) {
        MessageBoxRecorder boxes;
        DialogDriver driver;
        ConfirmConditions(driver);
        EXPECT_EQ(Run(c.commandLine, driver), kNotSynchronised);
        EXPECT_EQ(boxes.OnlyText(), c.message) << c.commandLine;
        if (!boxes.Boxes().empty()) {
            EXPECT_EQ(boxes.Boxes()[0].caption, L"Trunvo");
        }
    }
    // Nothing was copied.
    EXPECT_EQ(GetFileAttributesW((kDeviceDayFolder + L"\\20020403.dat").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

// "/XM" reads the device's install-location file when the conditions are confirmed, the device
// being connected by then. While the file is missing OK says so and the conditions stay open,
// nothing is copied and the state file stays as it was; once the device has the file, OK goes on
// and the pass copies into the folder it names.
TEST_F(SyncRunTest, XmReadsTheInstallFileOnOkAndKeepsTheConditionsOpenUntilItIsThere)
{
    ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\20020403.dat", "pc text"));
    MessageBoxRecorder boxes;
    CopyWindowWatch watch;
    DialogDriver driver;
    driver.Then(L"同期条件入力", [](HWND dialog) {
        ClickButton(dialog, IDC_DAYS_CHECK);
        PressDialogButton(dialog, IDOK);
        return true;
    });
    driver.Then(L"同期条件入力", [&](HWND dialog) {
        if (boxes.Boxes().empty())
            return false;
        EXPECT_EQ(boxes.OnlyText(), L"VORURORU.TXTが見つかりません");
        EXPECT_EQ(boxes.Boxes()[0].caption, L"Trunvo");
        EXPECT_TRUE(watch.Shown().empty());
        std::string state;
        EXPECT_TRUE(ReadFileBytes(kStateFile, &state));
        EXPECT_EQ(state, ",,");
        EXPECT_TRUE(CreateFolderPath(kDeviceRoot + L"\\Windows"));
        EXPECT_TRUE(WriteFileBytes(kDeviceRoot + L"\\Windows\\voruroru.txt", "\\Voredod\r\n"));
        PressDialogButton(dialog, IDOK);
        return true;
    });
    EXPECT_EQ(Run(L"/PC " + kPcFolder + L"\\*.d* /XM", driver), kSynchronised);
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(kDeviceDayFolder + L"\\20020403.dat", &bytes));
    EXPECT_EQ(bytes, "pc text");
    EXPECT_EQ(watch.Shown().size(), 1u);
    ASSERT_TRUE(ReadFileBytes(kStateFile, &bytes));
    EXPECT_EQ(bytes, ",,30");
}

// While another run holds the PC folder, however it spelt it, a run says so before the
// conditions and ends: nothing is copied and the state file stays. Once it is released, the run
// goes on.
TEST_F(SyncRunTest, WhileAnotherRunHoldsThePcFolderARunSaysSoAndEnds)
{
    ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\20020403.dat", "pc text"));
    {
        std::wstring spelt = kPcFolder + L"\\";
        CharLowerBuffW(spelt.data(), static_cast<DWORD>(spelt.size()));
        PassClaim other(spelt);
        ASSERT_TRUE(other.Claimed());
        MessageBoxRecorder boxes;
        DialogDriver driver(3000);
        EXPECT_EQ(RunSync(BothFolders().c_str(), kStateFile), kNotSynchronised);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(boxes.OnlyText(), kPassRunningMessage);
        if (!boxes.Boxes().empty()) {
            EXPECT_EQ(boxes.Boxes()[0].caption, L"Trunvo");
        }
        EXPECT_EQ(GetFileAttributesW((kDeviceDayFolder + L"\\20020403.dat").c_str()),
                  INVALID_FILE_ATTRIBUTES);
        std::string state;
        ASSERT_TRUE(ReadFileBytes(kStateFile, &state));
        EXPECT_EQ(state, ",,");
    }
    MessageBoxRecorder boxes;
    DialogDriver driver;
    ConfirmConditions(driver);
    EXPECT_EQ(Run(BothFolders(), driver), kSynchronised);
    EXPECT_NE(GetFileAttributesW((kDeviceDayFolder + L"\\20020403.dat").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

// An install-location file that records no device folder (empty, a drive, a network share, a
// relative path) is named on each OK and the conditions stay open; after the user gives up,
// nothing was copied anywhere and the state file is as it was.
TEST_F(SyncRunTest, XmRefusesAnInstallFileWithoutADeviceFolder)
{
    ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\20020403.dat", "pc text"));
    ASSERT_TRUE(CreateFolderPath(kDeviceRoot + L"\\Windows"));
    const std::vector<std::string> refused = {"", "\r\n", "C:\\Voredod\r\n", "Z:\\Voredod\r\n",
                                              "\\\\pc\\share\r\n", "Voredod\r\n",
                                              "\\Vore\x82\r\n", "\\Vo\x85\x40red\r\n"};
    MessageBoxRecorder boxes;
    DialogDriver driver;
    size_t pressed = 0;
    WindowPicture opened, afterRefusals;
    // One OK for each recorded text, once the message of the one before was shown.
    driver.Then(L"同期条件入力", [&](HWND dialog) {
        if (boxes.Boxes().size() != pressed)
            return false;
        if (pressed == 0) {
            ClickButton(dialog, IDC_PERIOD_CHECK);
            SetDlgItemTextW(dialog, IDC_PERIOD_FROM, L"19980601");
            opened = TakeWindowPicture(dialog, PictureArea::wholeWindow);
        }
        if (pressed == refused.size()) {
            afterRefusals = TakeWindowPicture(dialog, PictureArea::wholeWindow);
            boxes.Answer(IDYES);
            PressDialogButton(dialog, IDCANCEL);
            return true;
        }
        EXPECT_TRUE(WriteFileBytes(kDeviceRoot + L"\\Windows\\voruroru.txt", refused[pressed]));
        ++pressed;
        PressDialogButton(dialog, IDOK);
        return false;
    });
    EXPECT_EQ(Run(L"/PC " + kPcFolder + L"\\*.d* /XM", driver), kNotSynchronised);
    ASSERT_EQ(boxes.Boxes().size(), refused.size() + 1);
    for (size_t i = 0; i < refused.size(); ++i)
        EXPECT_EQ(boxes.Boxes()[i].text,
                  L"\\Windows\\VORURORU.TXTに機器のフォルダ名が記録されていません。"
                  L"ﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟを行って下さい。")
            << refused[i];
    EXPECT_EQ(boxes.Boxes().back().text, L"同期を取りやめますか？");
    // The user finds the window as it was, entries included.
    EXPECT_TRUE(afterRefusals == opened) << Differences(afterRefusals, opened);
    EXPECT_EQ(FileNamesIn(kDeviceRoot), std::vector<std::wstring>{});
    EXPECT_EQ(GetFileAttributesW((kDeviceRoot + L"\\DailyData").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(FileNamesIn(kDeviceDayFolder), std::vector<std::wstring>{});
    std::string state;
    ASSERT_TRUE(ReadFileBytes(kStateFile, &state));
    EXPECT_EQ(state, ",,");
}

// Without a device the run says so: with "/XM" on OK, and the conditions stay open for the user
// to connect it; otherwise after the conditions, and the run ends.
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
            const bool xm = device == L"/XM";
            if (xm)
                driver.Then(L"同期条件入力", [&](HWND dialog) {
                    if (boxes.Boxes().empty())
                        return false;
                    boxes.Answer(IDYES);
                    PressDialogButton(dialog, IDCANCEL);
                    return true;
                });
            CopyWindowWatch watch;
            EXPECT_EQ(Run(L"/PC " + kPcFolder + L"\\*.d* " + device, driver), kNotSynchronised);
            ASSERT_EQ(boxes.Boxes().size(), xm ? 2u : 1u) << device;
            EXPECT_EQ(boxes.Boxes()[0].text, NotConnectedMessage()) << device;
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
    struct PutFile {
        const wchar_t *name;
        SYSTEMTIME written;
    } puts[] = {
        {L"20020403.dat", MakeLocalTime(2002, 4, 10, 9, 0, 0)},  // in the period, recent
        {L"20020404.dat", MakeLocalTime(2002, 3, 1, 9, 0, 0)},   // in the period, old
        {L"20020408.dat", MakeLocalTime(2002, 4, 10, 9, 0, 0)},  // after the period, recent
        {L"20020331.dtw", MakeLocalTime(2002, 4, 10, 9, 0, 0)},  // before the period, recent
    };
    for (const PutFile &put : puts)
        Put(kPcFolder + L"\\" + put.name, "pc text", put.written);
    MessageBoxRecorder boxes;
    DialogDriver driver;
    ConfirmConditions(driver);
    EXPECT_EQ(Run(BothFolders(), driver), kSynchronised);
    SetEnvironmentClockOffset(0);

    EXPECT_EQ(boxes.OnlyText(),
              L"同期が終わりました。\nCEへコピー: 1件\nPCへコピー: 0件\n削除: 0件\n失敗: 0件");
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONINFORMATION));
    for (const PutFile &put : puts) {
        std::string bytes;
        EXPECT_EQ(ReadFileBytes(kDeviceDayFolder + L"\\" + put.name, &bytes),
                  lstrcmpW(put.name, L"20020403.dat") == 0)
            << put.name;
    }
}

// With the calendar chosen, a pass that changed a day on the PC, or finds the calendar file
// missing, makes it afresh from the PC's days; one that changed nothing leaves it alone.
TEST_F(SyncRunTest, TheCalendarFileFollowsThePcDaysAfterAPass)
{
    const std::wstring calendar = kPcFolder + L"\\Vemo.ics";
    auto pass = [&](const char *state) {
        EXPECT_TRUE(WriteFileBytes(kStateFile, state));
        MessageBoxRecorder boxes;
        DialogDriver driver;
        ConfirmConditions(driver);
        Run(BothFolders(), driver);
        return boxes.Boxes().empty() ? MessageBoxRecorder::Box{} : boxes.Boxes().back();
    };
    auto calendarText = [&] {
        std::string bytes;
        return ReadFileBytes(calendar, &bytes) ? bytes : std::string("<missing>");
    };
    Put(kDeviceDayFolder + L"\\20020403.dat", ToShiftJis(L"12:30 会議"), MakeLocalTime(2002, 4, 3, 12, 0, 0));
    pass(",,,,1");
    EXPECT_NE(calendarText().find("DTSTART:20020403T123000\r\nDTEND:20020403T133000\r\nSUMMARY:"
                                  "\xE4\xBC\x9A\xE8\xAD\xB0\r\n"),
              std::string::npos)
        << calendarText();

    ASSERT_TRUE(WriteFileBytes(calendar, "kept"));
    pass(",,,,1");
    EXPECT_EQ(calendarText(), "kept") << "nothing changed, nothing written";

    ASSERT_TRUE(DeleteFileW(calendar.c_str()));
    pass(",,");
    EXPECT_EQ(calendarText(), "<missing>") << "not chosen";
    pass(",,,,1");
    EXPECT_NE(calendarText().find("SUMMARY:"), std::string::npos) << "a missing file is made";

    // A file that cannot be written is named in the summary, and the pass's copies stand.
    ASSERT_TRUE(DeleteFileW(calendar.c_str()));
    ASSERT_TRUE(CreateDirectoryW(calendar.c_str(), nullptr));
    Put(kDeviceDayFolder + L"\\20020404.dat", ToShiftJis(L"休み"), MakeLocalTime(2002, 4, 4, 12, 0, 0));
    MessageBoxRecorder::Box summary = pass(",,,,1");
    EXPECT_NE(summary.text.find(L"PCへコピー: 1件"), std::wstring::npos) << summary.text;
    EXPECT_NE(summary.text.find(L"ｶﾚﾝﾀﾞｰのﾌｧｲﾙ " + Upper(kPcFolder) + L"\\Vemo.ics を書き込めませんでした"),
              std::wstring::npos)
        << summary.text;
    EXPECT_EQ(summary.Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    std::string copied;
    EXPECT_TRUE(ReadFileBytes(kPcFolder + L"\\20020404.dat", &copied));
}

// One copy window serves the pass from the first name to copy; the compare window shows that
// name when it opens, and the last name once the pass is done.
TEST_F(SyncRunTest, PassShowsEachNameAndCopiesWithTheAnimation)
{
    Put(kPcFolder + L"\\20020403.dat", ToShiftJis(L"12:30 会議"), MakeLocalTime(2002, 4, 3, 12, 0, 0));
    Put(kDeviceDayFolder + L"\\20020401.dtw", "memo", MakeLocalTime(2002, 4, 1, 8, 0, 0));
    Put(kPcFolder + L"\\20020402.dat", "old", MakeLocalTime(2002, 3, 1, 8, 0, 0));
    Put(kDeviceDayFolder + L"\\20020402.dat", "new", MakeLocalTime(2002, 4, 2, 8, 0, 0));

    MessageBoxRecorder boxes;
    ComparedAtMessage atSummary;
    DialogDriver driver;
    ConfirmConditions(driver);
    CopyWindowWatch watch;
    EXPECT_EQ(Run(L"/pc " + kPcFolder + L"\\*.d* /ce " + kDeviceFolder + L"\\*.d*", driver),
              kSynchronised);

    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              L"同期が終わりました。\nCEへコピー: 1件\nPCへコピー: 2件\n削除: 0件\n失敗: 0件\n"
              L"置き換え・削除の前の内容: " + Upper(kPcFolder) + L"\\Trunvo-backup\\" +
                  boxes.Boxes()[0].text.substr(boxes.Boxes()[0].text.rfind(L'\\') + 1));
    ASSERT_EQ(watch.Shown().size(), 1u);
    const std::wstring pc = Upper(kPcFolder), device = Upper(kDeviceFolder);
    const std::wstring first = watch.Shown()[0];
    EXPECT_TRUE(first == pc + L"\\20020403.dat|2002 04/03 12:00:00|" + device + L"\\20020403.dat|" ||
                first == pc + L"\\20020402.dat|2002 03/01 08:00:00|" + device +
                             L"\\20020402.dat|2002 04/02 08:00:00")
        << testing::PrintToString(first);
    ASSERT_EQ(atSummary.Shown().size(), 1u);
    EXPECT_EQ(atSummary.Shown()[0], pc + L"\\20020401.dtw||" + device + L"\\20020401.dtw|2002 04/01 08:00:00");

    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kDeviceDayFolder + L"\\20020403.dat", &bytes));
    EXPECT_EQ(bytes, ToShiftJis(L"12:30 会議"));
    ASSERT_TRUE(ReadFileBytes(kPcFolder + L"\\20020401.dtw", &bytes));
    EXPECT_EQ(bytes, "memo");
    EXPECT_EQ(FindThreadWindow(nullptr), nullptr);
}

// Over many names the compare window's texts are set at most once per drawing interval, and
// the name it shows at the end is the last one.
TEST_F(SyncRunTest, TheCompareWindowDrawsAtMostEveryIntervalAndEndsOnTheLastName)
{
    const SYSTEMTIME written = MakeLocalTime(2002, 4, 3, 12, 0, 0);
    constexpr int kNames = 1000;
    for (int i = 0; i < kNames; ++i) {
        const std::wstring name = std::to_wstring(20000000 + i) + L".dat";
        Put(kPcFolder + L"\\" + name, "same", written);
        Put(kDeviceDayFolder + L"\\" + name, "same", written);
    }
    MessageBoxRecorder boxes;
    ComparedAtMessage atSummary;
    PathTextCount texts;
    DialogDriver driver;
    ConfirmConditions(driver);
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(Run(BothFolders(), driver), kSynchronised);
    const ULONGLONG elapsed = GetTickCount64() - start;

    EXPECT_LE(texts.Count(), static_cast<int>(elapsed / DrawTimer::kIntervalMs) + 2)
        << elapsed << " ms";
    EXPECT_GE(texts.Count(), 1);
    ASSERT_EQ(atSummary.Shown().size(), 1u);
    // The PC listing's order is the folder's own: the last name is the one listed last.
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((kPcFolder + L"\\*.d*").c_str(), &found);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::wstring last;
    do {
        last = found.cFileName;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    EXPECT_EQ(atSummary.Shown()[0].substr(0, atSummary.Shown()[0].find(L'|')),
              Upper(kPcFolder) + L"\\" + last);
}

// ｷｬﾝｾﾙ stops the copy under way, which leaves its target as it was; the pass goes on with the
// next name, and the summary tells which copy was stopped.
TEST_F(SyncRunTest, CancelStopsTheCopyUnderWayAndThePassGoesOn)
{
    std::string large(24 << 20, 'x');
    Put(kPcFolder + L"\\20020403.dat", large, MakeLocalTime(2002, 4, 3, 12, 0, 0));
    Put(kDeviceDayFolder + L"\\20020404.dat", "device only", MakeLocalTime(2002, 4, 4, 12, 0, 0));
    MessageBoxRecorder boxes;
    DialogDriver driver;
    ConfirmConditions(driver);
    driver.Then(kCopyTitle, [](HWND copy) {
        PressDialogButton(copy, IDCANCEL);
        return true;
    });
    EXPECT_EQ(Run(BothFolders(), driver), kNotSynchronised);

    EXPECT_FALSE(GetFileAttributesW((kDeviceDayFolder + L"\\20020403.dat").c_str()) !=
                 INVALID_FILE_ATTRIBUTES);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kPcFolder + L"\\20020404.dat", &bytes));
    EXPECT_EQ(bytes, "device only");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(L"PCへコピー: 1件\n削除: 0件\n失敗: 1件\n"), std::wstring::npos)
        << testing::PrintToString(boxes.Boxes()[0].text);
    EXPECT_NE(boxes.Boxes()[0].text.find(L"20020403.dat: ｷｬﾝｾﾙされました"), std::wstring::npos)
        << testing::PrintToString(boxes.Boxes()[0].text);
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    // The stopped copy left no temporary file.
    EXPECT_EQ(FileNamesIn(kDeviceDayFolder), std::vector<std::wstring>{L"20020404.dat"});
}

// A device file that is listed but cannot be opened (its host name holds a backslash, which no
// path can) is one named failure: the copy window does not wait for it, and every other
// name is compared and copied.
TEST_F(SyncRunTest, AnUnreadableDeviceFileIsOneFailureAndThePassGoesOn)
{
    const SYSTEMTIME written = MakeLocalTime(2002, 4, 3, 12, 0, 0);
    const wchar_t *deviceOnly[] = {L"20020401.dat", L"20020403.dat", L"20020405.dtw"};
    for (const wchar_t *name : deviceOnly)
        Put(kDeviceDayFolder + L"\\" + name, "device text", written);
    Put(kPcFolder + L"\\20020404.dat", "pc text", written);
    const std::wstring hostFolder = QuotedHostName(kDeviceDayFolder + L"\\.");
    ASSERT_TRUE(RunHostShell(L"cd " + hostFolder + L" && printf unreadable > '20020402\\x.dat'"));
    // Nothing of this side can delete it either.
    struct HostRemoval {
        std::wstring folder;
        ~HostRemoval() { RunHostShell(L"rm -f " + folder + L"/'20020402\\x.dat'"); }
    } removal{hostFolder};
    ASSERT_EQ(FileNamesIn(kDeviceDayFolder).size(), std::size(deviceOnly) + 1);

    MessageBoxRecorder boxes;
    DialogDriver driver;
    ConfirmConditions(driver);
    EXPECT_EQ(Run(BothFolders(), driver), kNotSynchronised);

    for (const wchar_t *name : deviceOnly) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(kPcFolder + L"\\" + name, &bytes)) << name;
        EXPECT_EQ(bytes, "device text") << name;
    }
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(kDeviceDayFolder + L"\\20020404.dat", &bytes));
    EXPECT_EQ(FileNamesIn(kPcFolder).size(), std::size(deviceOnly) + 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << testing::PrintToString(boxes.OnlyText());
    const std::wstring &summary = boxes.Boxes()[0].text;
    EXPECT_NE(summary.find(L"CEへコピー: 1件\nPCへコピー: 3件\n削除: 0件\n失敗: 1件\n"
                           L"比較できなかったもの: 1件\n"
                           L"CE側 " + Upper(kDeviceFolder) + L"\\20020402\\x.dat: 一覧にはありますが開けません"),
              std::wstring::npos)
        << testing::PrintToString(summary);
    EXPECT_EQ(FindThreadWindow(nullptr), nullptr);
}

// A view that takes the files of each name away as soon as it is shown.
class VanishingView : public PassView {
public:
    void ShowName(const std::wstring &pcPath, const std::wstring &, const std::wstring &,
                  const std::wstring &) override
    {
        DeleteFileW(pcPath.c_str());
    }
    void KeepDrawing() override {}
    void DrawNow() override {}
};

TEST_F(SyncRunTest, CopyWindowOfVanishedFilesStaysUntilCancelled)
{
    Put(kPcFolder + L"\\20020403.dat", "pc text", MakeLocalTime(2002, 4, 3, 12, 0, 0));
    ASSERT_EQ(PegRapiInit(), S_OK);
    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    SyncOptions options;
    options.pcPattern = kPcFolder + L"\\*.d*";
    options.devicePattern = kDeviceFolder + L"\\*.d*";
    options.recordFolder = kScratch;
    VanishingView view;
    SyncPass pass(engine, options, view);
    pass.Start();
    ASSERT_EQ(pass.Run(false), SyncPass::Stop::CopyNeeded);

    MessageBoxRecorder boxes;
    DialogDriver driver;
    driver.Then(kCopyTitle, [&](HWND dialog) {
        if (boxes.Boxes().size() < 2)
            return false;
        PressDialogButton(dialog, IDCANCEL);
        return true;
    });
    // No clip to be found: the copy goes on without the animation.
    ASSERT_TRUE(SetCurrentDirectoryW(kScratch.c_str()));
    const std::wstring clip = TestProgramFolder() + L"\\Sync.avi";
    const std::wstring hiddenClip = kScratch + L"\\Sync.avi.hidden";
    ASSERT_TRUE(MoveFileW(clip.c_str(), hiddenClip.c_str()));
    EXPECT_EQ(CCopyDialog(pass).DoModal(), IDCANCEL);
    EXPECT_TRUE(MoveFileW(hiddenClip.c_str(), clip.c_str()));
    EXPECT_FALSE(driver.TimedOut());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"Error opening File [Sync.avi]");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"Trunvo");
    EXPECT_EQ(boxes.Boxes()[1].text, L"指定のﾌｧｲﾙが見つかりません");
    EXPECT_EQ(boxes.Boxes()[1].caption, L"ERROR");
    EXPECT_EQ(boxes.Boxes()[1].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));

    // The pass goes on past the name, which is counted among the failures.
    EXPECT_EQ(pass.Run(false), SyncPass::Stop::End);
    ASSERT_EQ(pass.Summary().failures.size(), 1u);
    EXPECT_EQ(pass.Summary().failures[0].reason, FailureReason::Vanished);
}

} // namespace
