// Times the synchroniser over ten years of day files, as the user waits for it.
//   sync_bench prepare <pc folder> <device day folder> equal|pc-only|pc-newer
//       writes the day files of 2000-2009: on both sides with equal times, on the PC only, or on
//       both sides with the PC's a day newer
//   sync_bench pass <pc folder> <device root> [without-backups]
//       one pass as the program runs it, without its windows, with \DailyData under the root
//   sync_bench window <pc folder> <device root> [without-backups]
//       the same pass run by the compare window and its copy window, from the window's start to
//       its summary, which comes after the last name was drawn
//   sync_bench start
//       nothing: what starting a program costs
// Each prints the seconds it measured.
#include "bench_clock.h"
#include "compare_dialog.h"
#include "device_files.h"
#include "device_message_box.h"
#include "device_root.h"
#include "pc_files.h"
#include "rapi.h"
#include "app.h"
#include "stamped_file.h"
#include "pass.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kDeviceFolder[] = L"\\DailyData";
constexpr ULONGLONG kTicksPerDay = 86400ULL * 10000000ULL;

// The compare window's messages are captioned with the program's name.
SyncApp application;

SyncOptions PassOptions(const std::wstring &pcFolder)
{
    SyncOptions options;
    options.pcPattern = pcFolder + L"\\*.d*";
    options.devicePattern = std::wstring(kDeviceFolder) + L"\\*.d*";
    // The record of the last pass goes with the prepared folders: each preparation starts
    // without one.
    options.recordFolder = pcFolder;
    return options;
}

bool Connect(const std::wstring &deviceRoot)
{
    if (WriteDeviceRoot(deviceRoot) && PegRapiInit() == S_OK)
        return true;
    fwprintf(stderr, L"no device at %ls\n", deviceRoot.c_str());
    return false;
}

void Disconnect()
{
    PegRapiUninit();
    RegDeleteKeyW(HKEY_CURRENT_USER, kRemoteDeviceKey);
}

FILETIME DaysLater(const FILETIME &time, ULONGLONG days)
{
    ULARGE_INTEGER ticks{{time.dwLowDateTime, time.dwHighDateTime}};
    ticks.QuadPart += days * kTicksPerDay;
    return {ticks.LowPart, ticks.HighPart};
}

// The entry of every day of 2000-2009 and the memo of every Monday.
int Prepare(const std::wstring &pcFolder, const std::wstring &deviceFolder, const std::wstring &kind)
{
    const bool onDevice = kind != L"pc-only";
    const ULONGLONG pcAhead = kind == L"pc-newer" ? 1 : 0;
    SYSTEMTIME day{};
    day.wYear = 2000;
    day.wMonth = 1;
    day.wDay = 1;
    day.wHour = 21;
    FILETIME time;
    if (!SystemTimeToFileTime(&day, &time))
        return 1;
    int files = 0;
    const std::string entry = "09:00 meeting\r\n12:30 lunch with the team\r\n18:00 write the diary\r\n";
    while (FileTimeToSystemTime(&time, &day) && day.wYear < 2010) {
        wchar_t stem[16];
        swprintf(stem, std::size(stem), L"%4d%02d%02d", day.wYear, day.wMonth, day.wDay);
        std::wstring names[] = {std::wstring(stem) + L".dat",
                                day.wDayOfWeek == 1 ? std::wstring(stem) + L".dtw" : L""};
        for (const std::wstring &name : names) {
            if (name.empty())
                continue;
            if (!CreateStampedFile(NamePath(pcFolder, name), entry, DaysLater(time, pcAhead)) ||
                (onDevice && !CreateStampedFile(NamePath(deviceFolder, name), entry, time))) {
                fwprintf(stderr, L"cannot write %ls\n", name.c_str());
                return 1;
            }
            ++files;
        }
        time = DaysLater(time, 1);
    }
    wprintf(L"%d day files written\n", files);
    return 0;
}

int Pass(const std::wstring &pcFolder, const std::wstring &deviceRoot, bool keepBackups)
{
    if (!Connect(deviceRoot))
        return 1;
    const double start = Seconds();
    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    const SyncOptions options = PassOptions(pcFolder);
    NoPassView view;
    SyncPass pass(engine, options, view);
    if (!keepBackups)
        pass.KeepNoBackups();
    pass.Start();
    pass.Run(true);
    const double seconds = Seconds() - start;
    Disconnect();
    const PassSummary &summary = pass.Summary();
    wprintf(L"copies %d failed %zu seconds %.3f\n", summary.toDevice + summary.toPc,
            summary.failures.size(), seconds);
    return summary.AllMade() ? 0 : 1;
}

// The time the summary of the pass was shown, when every name had been drawn.
double summaryShown = 0;
std::wstring summaryText;

int AnswerAndNote(HWND, const wchar_t *text, const wchar_t *, UINT)
{
    if (summaryShown == 0 && wcsncmp(text, L"同期が終わりました", 9) == 0) {
        summaryShown = Seconds();
        summaryText = text;
    } else {
        fwprintf(stderr, L"message: %ls\n", text);
    }
    return IDOK;
}

int Window(const std::wstring &pcFolder, const std::wstring &deviceRoot, bool keepBackups)
{
    if (!Connect(deviceRoot))
        return 1;
    // The animation clip is beside the program.
    wchar_t module[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, module, ARRAYSIZE(module));
    std::wstring folder(module, length);
    SetCurrentDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
    SetMessageBoxHandler(AnswerAndNote);

    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    const SyncOptions options = PassOptions(pcFolder);
    const double start = Seconds();
    CCompareDialog compare(engine, options);
    if (!keepBackups)
        compare.KeepNoBackups();
    compare.DoModal();
    Disconnect();
    if (summaryShown == 0) {
        fwprintf(stderr, L"no summary was shown\n");
        return 1;
    }
    wprintf(L"failed %zu seconds %.3f\n", compare.Summary().failures.size(), summaryShown - start);
    return compare.Summary().AllMade() ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    const bool keepBackups = !(argc == 5 && lstrcmpW(argv[4], L"without-backups") == 0);
    if (argc == 5 && mode == L"prepare")
        return Prepare(argv[2], argv[3], argv[4]);
    if ((argc == 4 || argc == 5) && mode == L"pass")
        return Pass(argv[2], argv[3], keepBackups);
    if ((argc == 4 || argc == 5) && mode == L"window")
        return Window(argv[2], argv[3], keepBackups);
    if (argc == 2 && mode == L"start")
        return 0;
    fwprintf(stderr, L"usage: sync_bench prepare <pc> <device folder> equal|pc-only|pc-newer\n"
                     L"       sync_bench pass|window <pc> <device root> [without-backups]\n"
                     L"       sync_bench start\n");
    return 2;
}
