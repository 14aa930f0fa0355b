#pragma once
#include "alarm_app.h"
#include "alarm_record.h"
#include "alarm_services.h"

#include <windows.h>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// What the alarm program asked of the system, instead of asking it.
class RecordingServices : public AlarmServices {
public:
    struct Notification {
        std::wstring appName;
        SYSTEMTIME time;
        DWORD flags;
        std::wstring title, text, sound; // empty for a null pointer
        bool titleSet, textSet, soundSet;
        DWORD maxSound, reserved;
    };
    struct Start {
        std::wstring path, arguments;
    };

    BOOL RunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time) override;
    HANDLE SetUserNotification(const wchar_t *appName, const SYSTEMTIME &time,
                               const CE_USER_NOTIFICATION &request) override;
    BOOL HandleAppNotifications(const wchar_t *appName) override;
    BOOL StartProgram(const std::wstring &path, const std::wstring &arguments) override;
    void StartNotificationService() override { ++serviceStarts; }

    // Registrations in order; nothing for a cancellation.
    std::vector<std::optional<SYSTEMTIME>> registrations;
    std::vector<std::wstring> registeredApps;
    std::vector<Notification> notifications;
    std::vector<Start> starts;
    std::vector<std::wstring> handled;
    int serviceStarts = 0;
    // Events in order: "register", "cancel", "notify", "start", "handle".
    std::vector<std::string> events;
    bool failRegistration = false;
    bool failNotification = false;
    bool failStart = false;
    bool failHandle = false;
};

// "YYYY-MM-DD hh:mm" of a registered time, "cancel" for a cancellation.
std::string Registered(const std::optional<SYSTEMTIME> &time);

// The alarm profile of the test device, HKEY_CURRENT_USER\software\RADIRADA\Alarm.
inline constexpr wchar_t kAlarmProfileKey[] = L"software\\RADIRADA\\Alarm";
void ResetAlarmProfile();
void WriteProfileDword(const std::wstring &section, const wchar_t *entry, DWORD value);
void WriteProfileText(const std::wstring &section, const wchar_t *entry, const std::wstring &text);
// A value of a section; nothing when missing.
std::optional<DWORD> ProfileDword(const std::wstring &section, const wchar_t *entry);
std::optional<std::wstring> ProfileText(const std::wstring &section, const wchar_t *entry);
// Names of the values a section holds.
std::vector<std::wstring> ProfileEntries(const std::wstring &section);
// Every section of the profile with its entries as stored, by name.
std::map<std::wstring, std::vector<StoredEntry>> ProfileSnapshot();

// A complete record section as the program writes it.
struct SectionValues {
    DWORD handle = 1;
    DWORD timeType = 1;
    DWORD year = 0, month = 0, day = 0, hour = 0, minute = 0, afterMinutes = 0;
    DWORD sound = 0, light = 0, dialog = 0, execute = 0;
    std::optional<std::wstring> message = std::nullopt;
    std::optional<std::wstring> program = std::nullopt;
};
void WriteSection(const std::wstring &section, const SectionValues &values);

// Holds the device clock at a local time for the lifetime of the object.
class ClockAt {
public:
    ClockAt(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0);
    ~ClockAt();
    ClockAt(const ClockAt &) = delete;
    ClockAt &operator=(const ClockAt &) = delete;
};

// An alarm application on the test profile with recorded services, as a run would see it.
class TestAlarmApp : public CAlarmApp {
public:
    explicit TestAlarmApp(AlarmServices &services) : CAlarmApp(services)
    {
        SetRegistryKey(L"RADIRADA");
    }
    BOOL Run(const wchar_t *commandLine)
    {
        m_lpCmdLine = commandLine;
        return InitInstance();
    }
};

// Runs steps inside the modal loops of the dialogs a call opens. Each step gets the foremost
// dialog of this thread; steps that press buttons post the press, so the next step sees the
// dialog it opens. Dialogs still open after the last step are cancelled and counted.
class DialogScript {
public:
    using Step = std::function<void(HWND dialog)>;
    explicit DialogScript(std::vector<Step> steps);
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    bool Finished() const { return next == steps.size(); }
    int LeftOpen() const { return leftOpen; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    std::vector<Step> steps;
    size_t next = 0;
    int leftOpen = 0;
    UINT_PTR timer;
};

using Step = DialogScript::Step;

// Steps of a time dialog: set the date kind's fields and press OK.
Step EnterDate(const wchar_t *year, const wchar_t *month, const wchar_t *day, const wchar_t *hour,
               const wchar_t *minute);
Step PressIn(int id);

// Helpers for steps.
void Press(HWND dialog, int id);
void SetText(HWND dialog, int id, const wchar_t *text);
std::wstring Text(HWND dialog, int id);
void Check(HWND dialog, int id, bool checked); // clicks the box when its state differs
bool Checked(HWND dialog, int id);
bool Enabled(HWND dialog, int id);
// Selects a row of the list view in the dialog.
void SelectRow(HWND dialog, int listId, int row);
std::wstring RowText(HWND dialog, int listId, int row, int column);
int RowCount(HWND dialog, int listId);
// The first row whose first column shows the text, or -1.
int RowWithText(HWND dialog, int listId, const std::wstring &text);
