#include "startup.h"
#include "data_files.h"
#include "day_file_index.h"
#include "diary_command_bar.h"
#include "diary_fonts.h"
#include "diary_state.h"
#include "navigation.h"
#include "pane_questions.h"
#include "panes.h"
#include "resource.h"
#include "settings.h"
#include "tool_commands.h"
#include "week_settings.h"
#include "week_texts.h"

#include "device_message_box.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr UINT kDayChangePeriodMs = 30000;
constexpr int kSmallScreenWidth = 500;
constexpr wchar_t kSettingsResetText[] =
    L"設定ファイル(DailiData.Sys)を読み込めなかったため、設定を初期値に戻しました。";
constexpr wchar_t kDamagedFileKeptText[] =
    L"\r\n元のファイルは %ls として残してあります。"
    L"\r\n「鍵」がかかっていた場合は解除されています。「鍵」の設定でかけ直せます。";
constexpr wchar_t kDamagedFileLeftText[] =
    L"\r\n元のファイルを移せなかったため、今回の設定の変更は保存されません。";
constexpr wchar_t kInstallLocationText[] = L"%ls%ls\r\nﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟを行って下さい。";

bool Fail(HWND window)
{
    SendMessageW(window, WM_CLOSE, 0, 0);
    return false;
}

bool FailWithStatus(HWND window, StatusCode status)
{
    ReportStatus(window, status);
    return Fail(window);
}

bool FailWithMessage(HWND window, MessageCode code)
{
    ShowMessage(window, code, MB_ICONERROR);
    return Fail(window);
}

// Says once, at start, that a damaged settings record gave way to the defaults.
void TellOfSettingsReset(HWND window, const SettingsReset &reset)
{
    if (reset.damage == SettingsDamage::none)
        return;
    wchar_t fate[256];
    if (reset.damage == SettingsDamage::keptAside)
        swprintf_s(fate, kDamagedFileKeptText, reset.keptName);
    else
        wcscpy_s(fate, kDamagedFileLeftText);
    wchar_t text[512];
    swprintf_s(text, L"%ls%ls", kSettingsResetText, fate);
    ShowDeviceMessageBox(window, text, kDiaryCaption, MB_OK | MB_ICONEXCLAMATION);
}

const wchar_t *InstallLocationFaultText(InstallLocationFault fault)
{
    switch (fault) {
    case InstallLocationFault::unreadable:
        return L"を読み込めませんでした。";
    case InstallLocationFault::empty:
        return L"にデータフォルダが記録されていません。";
    case InstallLocationFault::notText:
        return L"に記録されたデータフォルダが、フォルダ名として読める文字（Shift-JIS）ではありません。";
    case InstallLocationFault::drive:
        return L"に記録されたデータフォルダにドライブ名が含まれています。機器のフォルダ（\\で始まる）だけが使えます。";
    case InstallLocationFault::network:
        return L"に記録されたデータフォルダがネットワーク上のフォルダです。機器のフォルダ（\\で始まる）だけが使えます。";
    default:
        return L"に記録されたデータフォルダが機器のフォルダ（\\で始まる）ではありません。";
    }
}

// Nothing is made anywhere before the folder is known to be the device's.
bool FailWithInstallLocation(HWND window, InstallLocationFault fault)
{
    wchar_t text[256];
    swprintf_s(text, kInstallLocationText, kInstallLocationFile, InstallLocationFaultText(fault));
    ShowDiaryText(window, text, MB_OK | MB_ICONERROR);
    diary.exitCode = kExitNoDataFolder;
    return Fail(window);
}

} // namespace

bool StartDiary(HWND window)
{
    HINSTANCE instance = diary.instance;
    diary = DiaryState{};
    diary.instance = instance;
    diary.mainWindow = window;
    for (WeekPane &pane : panes)
        pane = WeekPane{};
    settingsLoaded = false;

    InstallLocationFault fault;
    if (!ReadInstallLocation(&fault))
        return FailWithInstallLocation(window, fault);
    StatusCode status = EnsureDataFolders();
    if (status != kStatusOk)
        return FailWithStatus(window, status);
    RemoveLeftoverSaves();
    OpenDayFileIndex();
    SettingsReset reset;
    status = LoadSettings(&reset);
    if (status != kStatusOk)
        return FailWithStatus(window, status);
    TellOfSettingsReset(window, reset);
    if (!JoinPath(dataFolder, L"vemo.htp", diary.helpCommandLine, std::size(diary.helpCommandLine)))
        return FailWithStatus(window, kStatusBufferTooSmall);
    if (!CreateDiaryCommandBar(window))
        return FailWithMessage(window, kMsgDisplayFailed);
    diary.today = diary.currentDay = LocalDayNumber();
    // A font that cannot be made leaves its windows with the system font.
    CreateLabelFonts();
    CreatePaneFont(settings.fontSize, settings.fontFace);
    diary.screenClass = GetSystemMetrics(SM_CXSCREEN) <= kSmallScreenWidth ? 1 : 2;
    if (settings.carryOver == 1)
        CarryOverToday();
    if (!CreatePanes())
        return FailWithMessage(window, kMsgCannotStart);
    SetTimer(window, IDT_DAY_CHANGE, kDayChangePeriodMs, nullptr);
    PostMessageW(window, WM_COMMAND, IDM_TODAY, 0);
    return true;
}

bool CloseDiary(HWND window)
{
    // The tool goes first, so that the close sequence below runs over an enabled window.
    EndOpenTool();
    if (diary.weekStart != 0 && !MayLeaveWeek(window))
        return false;
    if (diary.weekStart != 0) {
        StatusCode status = SaveDayColors(diary.weekStart);
        if (status != kStatusOk)
            ReportStatus(window, status);
        status = SaveWeekAndTell(diary.weekStart);
        // Cancel to a question about a file changed elsewhere keeps the diary open as it is.
        if (status == kStatusSaveCancelled)
            return false;
        // A week that could not be saved keeps the window open unless the user lets its
        // changes go.
        if (status != kStatusOk) {
            ReportStatus(window, status);
            if (!AskToCloseWithoutSaving(window, diary.weekStart))
                return false;
        }
    }
    // Writes nothing unless this run read or created the record.
    StatusCode status = SaveSettings();
    if (status != kStatusOk)
        ReportStatus(window, status);
    DestroyPanes();
    KillTimer(window, IDT_DAY_CHANGE);
    DeleteDiaryFonts();
    DestroyWindow(window);
    return true;
}
