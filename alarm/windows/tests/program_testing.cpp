/*
 * Drives modal dialogs from a thread timer: while a dialog's loop pumps messages, each tick finds
 * the dialog in front and runs the next step on it. The callback receives no context, so the
 * running script sits in one global pointer and only one script may live at a time. The other
 * functions read and change controls, mostly for use inside steps.
 */
#include "program_testing.h"
#include "device_testing.h"
#include "resource.h"

#include <commctrl.h>

namespace {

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
            // A modal dialog disables its owner, so skipping disabled windows passes over the
            // dialogs beneath it.
            if (lstrcmpW(className, L"#32770") != 0 || !IsWindowEnabled(window))
                return TRUE;
            *reinterpret_cast<HWND *>(param) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

DialogScript::DialogScript(std::vector<Step> steps) : steps(std::move(steps))
{
    activeScript = this;
    // Without a window the system picks the timer's id, which must be kept for KillTimer.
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
    // A tick that finds no dialog uses up no step; the script waits.
    if (!script || !dialog)
        return;
    if (script->Finished()) {
        ++script->leftOpen;
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    // The index moves on before the step runs, so a tick arriving inside the step takes the
    // following one.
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
    // A click, unlike setting the state, also notifies the dialog, so its handler runs.
    if (Checked(dialog, id) != checked)
        SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0);
}

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

void SelectRow(HWND dialog, int listId, int row)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendDlgItemMessageW(dialog, listId, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

std::wstring RowText(HWND dialog, int listId, int row, int column)
{
    // Starts empty, so a row that does not exist reads as empty text.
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
    // Copies the pointers, not the text: the strings must live until the step runs.
    return [=](HWND time) {
        SetText(time, IDC_YEAR, year);
        SetText(time, IDC_MONTH, month);
        SetText(time, IDC_DAY, day);
        SetText(time, IDC_HOUR, hour);
        SetText(time, IDC_MINUTE, minute);
        Press(time, IDOK);
    };
}

Step PressIn(int id)
{
    return [=](HWND dialog) { Press(dialog, id); };
}
