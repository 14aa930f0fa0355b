/*
 * This code lets the alarm tests run without the real device services and without a user.
 * RecordingServices notes each call in place of carrying it out, and the profile functions reach
 * the registry directly, so that tests can check stored values independently of the code under
 * test. ClockAt holds the device clock, and DialogScript drives modal dialogs from a timer while
 * the test is blocked inside them. A script must exist before the dialog opens, and only one can
 * be active at a time.
 */
#include "alarm_test_support.h"
#include "alarm_sections.h"
#include "device_clock.h"
#include "device_testing.h"
#include "resource.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <cstdio>

namespace {

// Null becomes an empty text here; where the difference matters, the caller records it separately.
std::wstring Copy(const wchar_t *text)
{
    return text ? text : L"";
}

std::wstring SectionKey(const std::wstring &section)
{
    return std::wstring(kAlarmProfileKey) + L"\\" + section;
}

// A timer callback receives no pointer of its own, so Tick finds its script through this variable.
DialogScript *activeScript = nullptr;

// The enabled dialog of this thread on top: the one whose modal loop runs.
HWND ForemostDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            wchar_t className[16];
            GetClassNameW(window, className, ARRAYSIZE(className));
            // "#32770" is the window class of dialogs. A modal dialog disables its owner, so of
            // several nested dialogs the enabled one is the innermost.
            if (lstrcmpW(className, L"#32770") != 0 || !IsWindowEnabled(window))
                return TRUE;
            *reinterpret_cast<HWND *>(param) = window;
            // FALSE ends the enumeration at the first match.
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

BOOL RecordingServices::RunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time)
{
    // A null time means that the registration is cancelled. The call is noted before the failure
    // switch is looked at, so a call made to fail is in the lists too; the other services do the
    // same.
    events.push_back(time ? "register" : "cancel");
    registeredApps.push_back(Copy(appName));
    registrations.push_back(time ? std::optional<SYSTEMTIME>(*time) : std::nullopt);
    return !failRegistration;
}

HANDLE RecordingServices::SetUserNotification(const wchar_t *appName, const SYSTEMTIME &time,
                                              const CE_USER_NOTIFICATION &request)
{
    events.push_back("notify");
    // The texts are copied because the pointers are the caller's. The three comparisons with
    // nullptr keep a missing text apart from an empty one, which Copy makes equal.
    notifications.push_back({Copy(appName), time, request.ActionFlags,
                             Copy(request.pwszDialogTitle), Copy(request.pwszDialogText),
                             Copy(request.pwszSound), request.pwszDialogTitle != nullptr,
                             request.pwszDialogText != nullptr, request.pwszSound != nullptr,
                             request.nMaxSound, request.dwReserved});
    // The handle is the number of notifications so far, so the first is 1 and a success is never
    // null.
    return failNotification ? nullptr : reinterpret_cast<HANDLE>(notifications.size());
}

BOOL RecordingServices::HandleAppNotifications(const wchar_t *appName)
{
    events.push_back("handle");
    handled.push_back(Copy(appName));
    return !failHandle;
}

BOOL RecordingServices::StartProgram(const std::wstring &path, const std::wstring &arguments)
{
    events.push_back("start");
    starts.push_back({path, arguments});
    return !failStart;
}

// Seconds are left out: 12:30:45 shows as "12:30".
std::string Registered(const std::optional<SYSTEMTIME> &time)
{
    if (!time)
        return "cancel";
    char text[32];
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d", time->wYear, time->wMonth, time->wDay,
             time->wHour, time->wMinute);
    return text;
}

void ResetAlarmProfile()
{
    DeleteRegistryTree(HKEY_CURRENT_USER, kAlarmProfileKey);
}

void WriteProfileDword(const std::wstring &section, const wchar_t *entry, DWORD value)
{
    // RegSetKeyValueW creates the section's key if it is missing, so a section needs no setup
    // after a reset.
    EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, REG_DWORD,
                              &value, sizeof(value)),
              ERROR_SUCCESS);
}

void WriteProfileText(const std::wstring &section, const wchar_t *entry, const std::wstring &text)
{
    // The size is in bytes and includes the terminating null: "1" is stored as 2 characters, 4
    // bytes.
    EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, REG_SZ,
                              text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

std::optional<DWORD> ProfileDword(const std::wstring &section, const wchar_t *entry)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type filter makes a value of another kind fail, so a number stored as text gives
    // nothing, just like a missing one.
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<std::wstring> ProfileText(const std::wstring &section, const wchar_t *entry)
{
    wchar_t text[1024];
    DWORD size = sizeof(text);
    // A text that does not fit in 1024 characters with its null also gives nothing; it is not cut
    // short.
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, RRF_RT_REG_SZ, nullptr,
                     text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

std::vector<std::wstring> ProfileEntries(const std::wstring &section)
{
    std::vector<std::wstring> names;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // The call takes the buffer's capacity here and returns the name's length in the same
        // variable, so it must be set again on each turn.
        DWORD length = ARRAYSIZE(name);
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    RegCloseKey(key);
    return names;
}

std::map<std::wstring, std::vector<StoredEntry>> ProfileSnapshot()
{
    std::map<std::wstring, std::vector<StoredEntry>> sections;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kAlarmProfileKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return sections;
    ProfileRoot root(key);
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // Registry key names have at most 255 characters, so each fits with its null.
        DWORD length = ARRAYSIZE(name);
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // The map sorts by name, so two snapshots compare equal whatever order the registry lists
        // the keys in. As names are texts, "10" comes before "2".
        sections[name] = ReadSection(key, name);
    }
    return sections;
}

void WriteSection(const std::wstring &section, const SectionValues &v)
{
    WriteProfileDword(section, L"TIMETYPE", v.timeType);
    WriteProfileDword(section, L"YEAR", v.year);
    WriteProfileDword(section, L"MONTH", v.month);
    WriteProfileDword(section, L"DAY", v.day);
    WriteProfileDword(section, L"HOUR", v.hour);
    WriteProfileDword(section, L"MINUTE", v.minute);
    WriteProfileDword(section, L"AFTERMINUTE", v.afterMinutes);
    WriteProfileDword(section, L"ALARM", v.sound);
    WriteProfileDword(section, L"LIGTH", v.light);
    WriteProfileDword(section, L"DIALOG", v.dialog);
    WriteProfileDword(section, L"EXECAP", v.execute);
    // A text that is not given leaves its entry missing, which differs from an empty text: the
    // reader then uses its default.
    if (v.message)
        WriteProfileText(section, L"DIALOGMESSAGE", *v.message);
    if (v.program)
        WriteProfileText(section, L"EXECAPNAME", *v.program);
    // The handle is written even when it is 0, which is how a test lays down a free section.
    WriteProfileDword(section, L"HANDLE", v.handle);
}

ClockAt::ClockAt(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time = MakeLocalTime(year, month, day, hour, minute, second);
    SetDeviceClock(&time);
}

ClockAt::~ClockAt()
{
    SetDeviceClock(nullptr);
}

DialogScript::DialogScript(std::vector<Step> steps) : steps(std::move(steps))
{
    activeScript = this;
    // With no window, the timer's messages go to this thread's queue, and the dialog's own modal
    // loop dispatches them to Tick. The system picks the id, which KillTimer needs later.
    timer = SetTimer(nullptr, 0, 30, &DialogScript::Tick);
}

DialogScript::~DialogScript()
{
    KillTimer(nullptr, timer);
    activeScript = nullptr;
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    DialogScript *script = activeScript;
    HWND dialog = ForemostDialog();
    // Without a dialog no step is used up; the next tick, about 30 ms later, tries again.
    if (!script || !dialog)
        return;
    // A dialog still open after the last step is cancelled so that the test does not hang, and
    // counted so that the test can notice it.
    if (script->Finished()) {
        ++script->leftOpen;
        // Posted, not sent, so Tick returns before the dialog handles the cancel.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    // The position moves on before the step runs, because a step may open another modal dialog and
    // not return until that closes. Ticks from the inner loop come back in here meanwhile and must
    // get the following step, not the same one again.
    Step step = script->steps[script->next++];
    step(dialog);
}

void Press(HWND dialog, int id)
{
    PressDialogButton(dialog, id);
}

void SetText(HWND dialog, int id, const wchar_t *text)
{
    SetDlgItemTextW(dialog, id, text);
}

std::wstring Text(HWND dialog, int id)
{
    wchar_t text[512];
    GetDlgItemTextW(dialog, id, text, ARRAYSIZE(text));
    return text;
}

void Check(HWND dialog, int id, bool checked)
{
    // BM_CLICK toggles the box and notifies the dialog as a user's click would, so it is sent only
    // when the state differs.
    if (Checked(dialog, id) != checked)
        SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0);
}

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id)
{
    // An id the dialog does not have gives a null window, which counts as not enabled.
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// The list view takes row -1 as every row, so a -1 from RowWithText must not be passed on here.
void SelectRow(HWND dialog, int listId, int row)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(dialog, listId, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

std::wstring RowText(HWND dialog, int listId, int row, int column)
{
    // Starts empty, so a row that does not exist gives an empty text.
    wchar_t text[512] = L"";
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = ARRAYSIZE(text);
    SendDlgItemMessageW(dialog, listId, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

int RowCount(HWND dialog, int listId)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, listId, LVM_GETITEMCOUNT, 0, 0));
}

// Compares the whole text of the first column and returns the first row that matches, or -1 when
// none does.
int RowWithText(HWND dialog, int listId, const std::wstring &text)
{
    for (int row = 0; row < RowCount(dialog, listId); ++row) {
        if (RowText(dialog, listId, row, 0) == text)
            return row;
    }
    return -1;
}

Step EnterDate(const wchar_t *year, const wchar_t *month, const wchar_t *day, const wchar_t *hour,
               const wchar_t *minute)
{
    // The capture copies the pointers, not the characters, so the texts must live until the step
    // runs, as string literals do.
    return [=](HWND time) {
        SetText(time, IDC_YEAR, year);
        SetText(time, IDC_MONTH, month);
        SetText(time, IDC_DAY, day);
        SetText(time, IDC_HOUR, hour);
        SetText(time, IDC_MINUTE, minute);
        // OK comes last, when all five fields are filled in.
        Press(time, IDOK);
    };
}

Step PressIn(int id)
{
    return [=](HWND dialog) { Press(dialog, id); };
}
