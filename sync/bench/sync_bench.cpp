// Times the synchroniser's pass over ten years of day files.
//   sync_bench prepare <pc folder> <device day folder> equal|pc-only
//       writes the day files of 2000-2009 on both sides with equal times, or on the PC only
//   sync_bench pass <pc folder> <device root>
//       one pass as the program runs it (without its windows), with \DailyData under the root
//   sync_bench window <pc folder> <device root>
//       the same pass run by the compare window, which shows and repaints every name
//   sync_bench floor <folder> <count>
//       the platform's own cost of what a pass that copies everything cannot avoid: creating
//       that many new files, each written and stamped, in one folder
//   sync_bench start
//       nothing: what starting a program costs
#include "compare_dialog.h"
#include "device_files.h"
#include "device_root.h"
#include "pc_files.h"
#include "rapi.h"
#include "sync_app.h"
#include "sync_engine.h"
#include "time_text.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t kDeviceFolder[] = L"\\DailyData";

// The compare window's messages are captioned with the program's name.
SyncApp application;

double Seconds(const LARGE_INTEGER &start)
{
    LARGE_INTEGER frequency, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
}

SyncOptions PassOptions(const std::wstring &pcFolder)
{
    SyncOptions options;
    options.pcPattern = pcFolder + L"\\*.d*";
    options.devicePattern = std::wstring(kDeviceFolder) + L"\\*.d*";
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

// Written through the PC side's own operations but for the plain create, which is quicker than a
// replacement in one step into a fresh folder; the device folder is a host folder here.
bool WriteDayFile(FileSide &files, const std::wstring &path, const std::string &bytes,
                  const FILETIME &written)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD size = static_cast<DWORD>(bytes.size());
    DWORD done = 0;
    bool ok = files.Write(file, bytes.data(), size, &done) && done == size &&
              files.SetTimes(file, written);
    return files.Close(file) && ok;
}

int Prepare(const std::wstring &pcFolder, const std::wstring &deviceFolder, bool both)
{
    PcFiles pc;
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
            if (!WriteDayFile(pc, NamePath(pcFolder, name), entry, time) ||
                (both && !WriteDayFile(pc, NamePath(deviceFolder, name), entry, time))) {
                fwprintf(stderr, L"cannot write %ls\n", name.c_str());
                return 1;
            }
            ++files;
        }
        ULARGE_INTEGER ticks{{time.dwLowDateTime, time.dwHighDateTime}};
        ticks.QuadPart += 86400ULL * 10000000ULL;
        time = {ticks.LowPart, ticks.HighPart};
    }
    wprintf(L"%d day files written\n", files);
    return 0;
}

int Pass(const std::wstring &pcFolder, const std::wstring &deviceRoot)
{
    if (!Connect(deviceRoot))
        return 1;
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);

    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    const SyncOptions options = PassOptions(pcFolder);
    const std::wstring threshold = RecentThreshold(options.days, SYSTEMTIME{});
    int names = 0, copies = 0;
    for (const ListedName &listed : engine.ListNames(options)) {
        std::wstring pcPath = NamePath(pcFolder, listed.name);
        std::wstring devicePath = NamePath(kDeviceFolder, listed.name);
        ++names;
        FileTimes times = SyncEngine::ReadTimes(listed);
        if (NeedsCopy(times.pc, times.device, threshold) &&
            engine.CopyOne(pcPath, devicePath, &listed) == CopyOutcome::Copied)
            ++copies;
    }

    double seconds = Seconds(start);
    Disconnect();
    wprintf(L"names %d copies %d seconds %.3f\n", names, copies, seconds);
    return 0;
}

int Window(const std::wstring &pcFolder, const std::wstring &deviceRoot)
{
    if (!Connect(deviceRoot))
        return 1;
    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    const SyncOptions options = PassOptions(pcFolder);
    const size_t names = engine.ListNames(options).size();
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    CCompareDialog(engine, options).DoModal();
    double seconds = Seconds(start);
    Disconnect();
    wprintf(L"names %zu seconds %.3f\n", names, seconds);
    return 0;
}

int Floor(const std::wstring &folder, int count)
{
    const std::string entry = "09:00 meeting\r\n12:30 lunch with the team\r\n18:00 write the diary\r\n";
    FILETIME written{};
    GetSystemTimeAsFileTime(&written);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i) {
        wchar_t name[32];
        swprintf(name, std::size(name), L"\\%08d.dat", 20000000 + i);
        HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD done = 0;
        if (file == INVALID_HANDLE_VALUE ||
            !WriteFile(file, entry.data(), static_cast<DWORD>(entry.size()), &done, nullptr) ||
            !SetFileTime(file, &written, &written, &written) || !CloseHandle(file)) {
            fwprintf(stderr, L"cannot create %ls\n", name);
            return 1;
        }
    }
    wprintf(L"files %d seconds %.3f\n", count, Seconds(start));
    return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc == 5 && lstrcmpW(argv[1], L"prepare") == 0)
        return Prepare(argv[2], argv[3], lstrcmpW(argv[4], L"equal") == 0);
    if (argc == 4 && lstrcmpW(argv[1], L"pass") == 0)
        return Pass(argv[2], argv[3]);
    if (argc == 4 && lstrcmpW(argv[1], L"window") == 0)
        return Window(argv[2], argv[3]);
    if (argc == 4 && lstrcmpW(argv[1], L"floor") == 0)
        return Floor(argv[2], _wtoi(argv[3]));
    if (argc == 2 && lstrcmpW(argv[1], L"start") == 0)
        return 0;
    fwprintf(stderr, L"usage: sync_bench prepare <pc> <device folder> equal|pc-only\n"
                     L"       sync_bench pass|window <pc> <device root>\n"
                     L"       sync_bench floor <folder> <count>\n"
                     L"       sync_bench start\n");
    return 2;
}
