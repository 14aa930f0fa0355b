/*
 * Shows the stored interval, actions and message of the interval alarm and writes them back on OK.
 * Opening fills the controls from the settings record; while the dialog is up the choices live in
 * the controls alone. OK checks them first and stores them together, so a refused OK leaves the
 * record untouched and the dialog open. The caller builds its request from that record after the
 * dialog returns IDOK.
 */
#include "interval_alarm_dialog.h"
#include "alarm_request_line.h"
#include "dialog_shape.h"
#include "modal_dialog.h"
#include "settings.h"

#include "caption_ok.h"
#include "device_message_box.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kEmptyMessageText[] = L"メッセージが入力されていません";

struct Period {
    const wchar_t *text;
    int minutes;
};

// The first entry is also the choice for a stored interval that is none of these.
constexpr Period kPeriods[] = {
    {L"15分後", 15}, {L"30分後", 30}, {L"1時間後", 60}, {L"2時間後", 120}, {L"3時間後", 180},
};

struct ActionBox {
    int id;
    int bit;
};

// In the order the boxes are ticked on opening; the focus ends on the last one ticked.
constexpr ActionBox kActionBoxes[] = {
    {IDC_INTERVAL_LIGHT, kAlarmLight},
    {IDC_INTERVAL_SOUND, kAlarmSound},
    {IDC_INTERVAL_SHOW_MESSAGE, kAlarmMessage},
};

bool Ticked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void EnableMessageField(HWND dialog)
{
    // The field follows the box's present state, so this has to run after every change of the box,
    // whether by the program or by a click.
    EnableWindow(GetDlgItem(dialog, IDC_INTERVAL_MESSAGE), Ticked(dialog, IDC_INTERVAL_SHOW_MESSAGE));
}

void FillPeriods(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_INTERVAL_PERIOD);
    int selected = 0;
    for (int i = 0; i < static_cast<int>(std::size(kPeriods)); ++i) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPeriods[i].text));
        // A stored 120 selects index 3, "2時間後"; a value such as 45 matches nothing and leaves
        // index 0.
        if (kPeriods[i].minutes == settings.intervalAlarmPeriod)
            selected = i;
    }
    SendMessageW(list, CB_SETCURSEL, selected, 0);
}

// The minutes of the chosen entry, found by its text; 0 when none is chosen.
int ChosenMinutes(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_INTERVAL_PERIOD);
    LRESULT chosen = SendMessageW(list, CB_GETCURSEL, 0, 0);
    wchar_t text[16];
    // The reported length leaves out the terminator, so 15 characters is the longest text that
    // fits the 16 of the buffer. The check must precede CB_GETLBTEXT, which takes no buffer size.
    if (chosen == CB_ERR || SendMessageW(list, CB_GETLBTEXTLEN, chosen, 0) >= LRESULT(std::size(text)))
        return 0;
    SendMessageW(list, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(text));
    for (const Period &period : kPeriods) {
        if (wcscmp(text, period.text) == 0)
            return period.minutes;
    }
    return 0;
}

// False when the dialog set the focus itself.
BOOL OnInitDialog(HWND dialog)
{
    AddCaptionOkButton(dialog);
    FillPeriods(dialog);
    // The limit holds for what the user types; text set by the program is not cut by it.
    SendDlgItemMessageW(dialog, IDC_INTERVAL_MESSAGE, EM_SETLIMITTEXT, kIntervalMessageLimit, 0);
    SetDlgItemTextW(dialog, IDC_INTERVAL_MESSAGE, settings.intervalAlarmMessage);
    bool focused = false;
    for (const ActionBox &box : kActionBoxes) {
        // The actions are separate bits: a stored 0x101 ticks the sound and message boxes and
        // leaves the light box clear, with the focus on the message box.
        if (settings.intervalAlarmActions & box.bit) {
            CheckDlgButton(dialog, box.id, BST_CHECKED);
            SetFocus(GetDlgItem(dialog, box.id));
            focused = true;
        }
    }
    // Ticking a box with CheckDlgButton sends no click notification, so the field is brought into
    // line here.
    EnableMessageField(dialog);
    return !focused;
}

void OnOk(HWND dialog)
{
    int actions = 0;
    for (const ActionBox &box : kActionBoxes) {
        if (Ticked(dialog, box.id))
            actions |= box.bit;
    }
    // Both refusals come before the first write to the settings.
    if (actions == 0) {
        ShowMessage(dialog, kMsgNoActionChosen, MB_ICONEXCLAMATION);
        return;
    }
    // The alarm program refuses an empty message, so the alarm would never be set.
    HWND message = GetDlgItem(dialog, IDC_INTERVAL_MESSAGE);
    if ((actions & kAlarmMessage) && GetWindowTextLengthW(message) == 0) {
        ShowDeviceMessageBox(dialog, kEmptyMessageText, kDiaryCaption, MB_OK | MB_ICONEXCLAMATION);
        // Puts the user in the field that needs the text.
        SetFocus(message);
        return;
    }
    settings.intervalAlarmActions = actions;
    // Without the message action the stored text is kept, ready for the next time the box is
    // ticked.
    if (actions & kAlarmMessage)
        GetDlgItemTextW(dialog, IDC_INTERVAL_MESSAGE, settings.intervalAlarmMessage,
                        static_cast<int>(std::size(settings.intervalAlarmMessage)));
    // A result of 0 means no usable choice, and the stored period stays.
    if (int minutes = ChosenMinutes(dialog))
        settings.intervalAlarmPeriod = minutes;
    EndDialog(dialog, IDOK);
}

bool OnCommand(HWND dialog, int command)
{
    switch (command) {
    case IDC_INTERVAL_SHOW_MESSAGE: EnableMessageField(dialog); return true;
    case IDOK:                      OnOk(dialog); return true;
    case IDCANCEL:                  EndDialog(dialog, IDCANCEL); return true;
    }
    return false;
}

void OnClose(HWND dialog)
{
    // The 0 differs from IDOK, so the interval command sends no request.
    EndDialog(dialog, 0);
}

constexpr DialogShape kIntervalAlarmShape{OnInitDialog, OnCommand, OnClose};

} // namespace

INT_PTR CALLBACK IntervalAlarmDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    return AnswerDialogMessage(kIntervalAlarmShape, dialog, message, wParam);
}

INT_PTR RunIntervalAlarmDialog(HINSTANCE instance, HWND owner)
{
    return RunModalDialog(instance, IDD_INTERVAL_ALARM, owner, IntervalAlarmDialogProc, 0);
}
