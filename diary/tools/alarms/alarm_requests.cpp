/*
 * Carries out the diary's alarm commands: it gathers the input, has the request line built and
 * starts the alarm program with it. Timed requests come from an edit control's selection and the
 * device clock, interval requests from the settings record that the dialog has just updated.
 * Request lines live in a caller's buffer of kRequestCapacity characters.
 */
#include "alarm_requests.h"
#include "data_files.h"
#include "diary_state.h"
#include "interval_alarm_dialog.h"
#include "program_launch.h"
#include "selection_text.h"
#include "settings.h"
#include "tools.h"

#include "device_clock.h"

namespace {

// The alarm program is always started from here, whatever the settings record names.
constexpr wchar_t kAlarmFolder[] = L"\\Windows";
constexpr wchar_t kAlarmFileName[] = L"Alarm.exe";

void FocusWeek()
{
    // With no pane focused, the focus stays where it is.
    if (diary.focusedPane)
        SetFocus(diary.focusedPane);
}

} // namespace

void StartAlarm(HWND owner, const wchar_t *request)
{
    wchar_t path[kPathLength];
    // A path that cannot be joined and a program that does not start give the user the same
    // message.
    if (!JoinPath(kAlarmFolder, kAlarmFileName, path, kPathLength) || !StartProgram(path, request))
        ShowMessage(owner, kMsgAlarmStartFailed, MB_ICONSTOP);
}

bool BuildTimedAlarm(HWND edit, wchar_t *line)
{
    wchar_t selection[kAlarmSelectionCapacity];
    if (!GetSelectionText(edit, selection, kAlarmSelectionCapacity))
        return false;
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    MessageCode refusal = TimedAlarmLine(selection, diary.currentDay, diary.today, now.wHour,
                                         now.wMinute, line, kRequestCapacity);
    if (refusal == kRequestBuilt)
        return true;
    ShowMessage(GetParent(edit), refusal, MB_ICONEXCLAMATION);
    return false;
}

bool BuildIntervalAlarm(wchar_t *line)
{
    return IntervalAlarmLine(settings.intervalAlarmPeriod, settings.intervalAlarmActions,
                             settings.intervalAlarmMessage, line, kRequestCapacity);
}

void TimedAlarmCommand()
{
    if (!diary.focusedPane)
        return;
    wchar_t line[kRequestCapacity];
    // After a refusal nothing is started and FocusWeek is not called.
    if (BuildTimedAlarm(diary.focusedPane, line)) {
        StartAlarm(diary.mainWindow, line);
        FocusWeek();
    }
}

void IntervalAlarmCommand()
{
    wchar_t line[kRequestCapacity];
    // The order matters: the dialog stores the choices on OK, and BuildIntervalAlarm then reads
    // them from the settings. Any other result skips the building and the start.
    if (RunIntervalAlarmDialog(diary.instance, diary.mainWindow) == IDOK && BuildIntervalAlarm(line))
        StartAlarm(diary.mainWindow, line);
    FocusWeek();
}

void StartAlarmCommand()
{
    StartAlarm(diary.mainWindow, L"");
    FocusWeek();
}
