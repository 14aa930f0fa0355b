#pragma once
#include "app.h"
#include "profile_testing.h"
#include "recording_services.h"

#include <windows.h>
#include <functional>
#include <string>
#include <vector>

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
