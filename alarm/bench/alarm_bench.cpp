// Times of Alarm.exe as the device runs it, end to end: a request with the notification service
// up, down (the request starts it) and not answering, and the list's opening, each beside 20 and
// 2 000 stored alarms; against the floor of a run that only starts. Medians of a few runs.
//   scripts/device-run <test device> build/bin/alarm_bench.exe
#include "bench_clock.h"
#include "device_testing.h"
#include "framework_app.h"
#include "notification_store.h"
#include "registry_profile.h"
#include "service_link.h"
#include "service_that_does_not_answer.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr wchar_t kAlarmExe[] = L"C:\\windows\\Alarm.exe";
constexpr wchar_t kProfileKey[] = L"software\\RADIRADA\\Alarm";
constexpr DWORD kLimitMs = 60000;
// An odd number, so the median is a measured value with as many runs below it as above.
constexpr int kRuns = 5;

// Never run as a program: it only opens the profile under the registry key of Alarm.exe, so that
// stored alarms land where that program reads them.
class BenchApp : public CApplication {
public:
    BenchApp() : CApplication(kAlarmAppName) { SetRegistryKey(kRegistryKey); }
    BOOL InitInstance() override { return FALSE; }
};

// Clears the alarms with the recorded start, and the notification store as well, so that the next
// request has to register anew.
void ResetProfile()
{
    DeleteRegistryTree(HKEY_CURRENT_USER, kProfileKey);
    DeleteRegistryTree(HKEY_CURRENT_USER, kNotificationStoreKey);
}

// Seconds from the start of Alarm.exe with the command line to its end; a message it shows is
// answered (its wait counts).
double RunAlarm(const std::wstring &commandLine, std::wstring *message = nullptr)
{
    double begin = Seconds();
    PROCESS_INFORMATION run{};
    if (!StartDeviceProgram(kAlarmExe, commandLine, &run))
        return -1;
    // The wait returns as soon as the process ends; the 20 ms only set how often a message is
    // looked for.
    while (WaitForSingleObject(run.hProcess, 20) == WAIT_TIMEOUT) {
        if (HWND box = WaitForProcessWindow(run.dwProcessId, L"#32770", L"Alarm", 0)) {
            if (message)
                *message = DialogStaticTexts(box);
            PressDialogButton(box, IDOK);
        }
        // A run past the 60 seconds is ended by force, and its time still counts. Only a program
        // that could not be started gives -1.
        if (Seconds() - begin > kLimitMs / 1000.0)
            TerminateProcess(run.hProcess, 1);
    }
    double seconds = Seconds() - begin;
    CloseHandle(run.hThread);
    CloseHandle(run.hProcess);
    return seconds;
}

// Seconds until the list shows every row, and until the run has ended after OK.
std::pair<double, double> OpenList(int rows)
{
    double begin = Seconds();
    PROCESS_INFORMATION run{};
    if (!StartDeviceProgram(kAlarmExe, L"", &run))
        return {-1, -1};
    double shown = -1;
    for (;;) {
        HWND list = WaitForProcessWindow(run.dwProcessId, L"#32770", L"Alarm", 0);
        HWND view = list ? FindWindowExW(list, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
        // The count must match exactly. With any other number of rows the loop goes on until the
        // limit or the end of the process, and the first result stays -1.
        if (view && SendMessageW(view, LVM_GETITEMCOUNT, 0, 0) == rows) {
            shown = Seconds() - begin;
            PressDialogButton(list, IDOK);
            break;
        }
        if (Seconds() - begin > kLimitMs / 1000.0 ||
            WaitForSingleObject(run.hProcess, 5) != WAIT_TIMEOUT)
            break;
    }
    WaitForSingleObject(run.hProcess, kLimitMs);
    double ended = Seconds() - begin;
    CloseHandle(run.hThread);
    CloseHandle(run.hProcess);
    return {shown, ended};
}

// Sorts its own copy. With an even count the upper of the two middle values is taken: four values
// give the one at index 2.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// Hands over the run's number, so that each run can ask for a different minute.
double MedianOf(const std::function<double(int run)> &measure)
{
    std::vector<double> values;
    for (int run = 0; run < kRuns; ++run)
        values.push_back(measure(run));
    return Median(values);
}

// The request line of an alarm `days` days and `minute` minutes after now, to the minute.
std::wstring RequestIn(int days, int minute)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ticks;
    SystemTimeToFileTime(&now, &ticks);
    ULONGLONG value = (static_cast<ULONGLONG>(ticks.dwHighDateTime) << 32) | ticks.dwLowDateTime;
    // FILETIME counts 100 ns steps, 600000000 to the minute. The extra minute makes up for the
    // seconds dropped below: at 10:15:40, one day and 0 minutes give 10:16 tomorrow, never a
    // moment less than a day away.
    value += (days * 1440ULL + minute + 1) * 600000000ULL;
    ticks = {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
    SYSTEMTIME at;
    FileTimeToSystemTime(&ticks, &at);
    wchar_t line[64];
    // 10:16 on 7 March 2025 becomes "-f202503071016 -A".
    swprintf(line, std::size(line), L"-f%04u%02u%02u%02u%02u -A", at.wYear, at.wMonth, at.wDay,
             at.wHour, at.wMinute);
    return line;
}

// Daily alarms filling the list sections.
void StoreAlarms(BenchApp &app, int count)
{
    std::vector<AlarmRecord> records(count);
    for (int i = 0; i < count; ++i) {
        records[i].handle = kListHandle;
        records[i].timeType = TT_DAILY;
        // One alarm a minute from midnight: number 125 is due at 02:05. After 1440 the times
        // repeat, so number 1500 falls on 01:00 again.
        records[i].hour = static_cast<uint16_t>(i / 60 % 24);
        records[i].minute = static_cast<uint16_t>(i % 60);
        records[i].sound = 1;
    }
    SaveListSections(app, records, {});
}

void Report(const char *what, double seconds)
{
    printf("%-62s %7.3f s\n", what, seconds);
    // Shows each result as soon as it is measured, even when the output is redirected.
    fflush(stdout);
}

} // namespace

int wmain()
{
    BenchApp app;
    // The service is down while its store is deleted and starts again on the empty one.
    StopNotifyService(15000);
    ResetProfile();
    StartNotifyService();
    RunAlarm(L"Other words"); // warm the caches

    Report("floor: a run that only starts (service up)",
           MedianOf([](int) { return RunAlarm(L"Other words"); }));
    // RunAlarm takes its own time, so the reset before each run is not counted.
    Report("request, service up, new registration", MedianOf([](int) {
               ResetProfile();
               return RunAlarm(RequestIn(1, 0));
           }));
    // Builds on the alarm left by the measurement above: it is due a day earlier, so these
    // requests do not change the registered start.
    Report("request, service up, registration kept", MedianOf([](int run) {
               return RunAlarm(RequestIn(2, run));
           }));
    Report("request, service down (the request starts it)", MedianOf([](int) {
               // Stopped before every run, because the run before has started it again.
               StopNotifyService(15000);
               ResetProfile();
               return RunAlarm(RequestIn(1, 0));
           }));
    {
        StopNotifyService(15000);
        ServiceThatDoesNotAnswer hung;
        std::wstring message;
        Report("request, service hung, new registration (to its message)", MedianOf([&](int) {
                   ResetProfile();
                   return RunAlarm(RequestIn(1, 0), &message);
               }));
        printf("  its message: %s\n", message == L"PegRunAppAtTime NG" ? "PegRunAppAtTime NG"
                                                                       : "(other)");
    }
    StartNotifyService();
    ResetProfile();
    // Registers an earlier alarm while the real service answers, so that the requests below find a
    // start they can keep.
    RunAlarm(RequestIn(1, 0));
    {
        StopNotifyService(15000);
        ServiceThatDoesNotAnswer hung;
        Report("request, service hung, registration kept", MedianOf([](int run) {
                   return RunAlarm(RequestIn(2, run));
               }));
    }
    StartNotifyService();

    for (int count : {20, 2000}) {
        char what[96];
        ResetProfile();
        StoreAlarms(app, count);
        snprintf(what, sizeof(what), "request beside %d alarms, first after they were written",
                 count);
        // Measured once, as only one request can be the first after the alarms were written.
        Report(what, RunAlarm(RequestIn(5, 0)));
        snprintf(what, sizeof(what), "request beside %d alarms", count);
        // Starts at minute 1, since the request above has taken minute 0.
        Report(what, MedianOf([](int run) { return RunAlarm(RequestIn(5, run + 1)); }));
        std::vector<double> shown, ended;
        for (int run = 0; run < kRuns; ++run) {
            // Each opening takes the requests over, so the list has one row more each time.
            RunAlarm(RequestIn(6, run));
            // The stored alarms, 1 first request, kRuns measured ones and run + 1 from this loop:
            // with 20 alarms the first opening waits for 20 + 1 + 5 + 1 = 27 rows.
            auto [list, end] = OpenList(count + kRuns + 2 + run);
            shown.push_back(list);
            ended.push_back(end);
        }
        snprintf(what, sizeof(what), "list with %d alarms: opened with every row", count);
        Report(what, Median(shown));
        snprintf(what, sizeof(what), "list with %d alarms: OK and the run ended", count);
        Report(what, Median(ended));
    }
    ResetProfile();
    StopNotifyService(15000);
    return 0;
}
