/*
 * Drives the interval alarm dialog from inside its own modal loop and checks what it shows,
 * refuses and stores. Each test fills the global settings, hands RunWith a step that works the
 * controls and closes the dialog, then compares the settings and the dialog result afterwards. The
 * settings are shared by all the tests here, so each one stores its starting choices before it
 * opens the dialog.
 */
#include "interval_alarm_dialog.h"
#include "alarm_request_line.h"
#include "settings.h"

#include "caption_ok.h"
#include "device_testing.h"
#include "dialog_driver.h"
#include "message_box_recorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kCaption[] = L"一定時間ｱﾗｰﾑ";

bool Ticked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// BM_CLICK acts like a real click: the box changes state and the dialog is notified, so its
// enabling of the message field runs too. Setting the check state directly would skip that.
void Click(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The step has to be in place before the dialog is started, because the modal call returns only
// once the dialog has closed. The step must therefore end the dialog itself, by OK, cancel or
// close. Ran() catches a dialog that never met the step, for example because its caption changed.
INT_PTR RunWith(std::function<void(HWND)> step)
{
    DialogStep answer(kCaption, std::move(step));
    INT_PTR result = RunIntervalAlarmDialog(GetModuleHandleW(nullptr), nullptr);
    EXPECT_TRUE(answer.Ran());
    return result;
}

// Sets all three values together so nothing is left over from an earlier case. The message has to
// fit the settings array with its terminator, since wcscpy_s treats a longer one as an error.
void StoreChoices(int period, int actions, const wchar_t *message)
{
    settings.intervalAlarmPeriod = period;
    settings.intervalAlarmActions = actions;
    wcscpy_s(settings.intervalAlarmMessage, message);
}

TEST(IntervalAlarmDialogTest, OpensWithTheStoredChoices)
{
    // The entry is the index in the list of 15, 30, 60, 120 and 180 minutes. A period outside the
    // list, such as 45, opens on entry 0. Sound and light together put the focus on sound, and all
    // three put it on the message box.
    struct Case {
        int period, actions;
        int entry;
        int focus; // the box ticked last, or the list when none is ticked
    } cases[] = {
        {15, kAlarmMessage, 0, IDC_INTERVAL_SHOW_MESSAGE},
        {30, kAlarmSound, 1, IDC_INTERVAL_SOUND},
        {60, kAlarmLight, 2, IDC_INTERVAL_LIGHT},
        {120, kAlarmSound | kAlarmLight, 3, IDC_INTERVAL_SOUND},
        {180, kAlarmSound | kAlarmLight | kAlarmMessage, 4, IDC_INTERVAL_SHOW_MESSAGE},
        {45, 0, 0, IDC_INTERVAL_PERIOD},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.period << " " << c.actions);
        StoreChoices(c.period, c.actions, L"時間がたちましたよ～");
        RunWith([&](HWND dialog) {
            HWND list = GetDlgItem(dialog, IDC_INTERVAL_PERIOD);
            std::vector<std::wstring> entries;
            for (int i = 0; i < SendMessageW(list, CB_GETCOUNT, 0, 0); ++i) {
                // CB_GETLBTEXT takes no buffer size and copies the whole entry, so the buffer must
                // be longer than the longest entry.
                wchar_t text[32] = L"";
                SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                entries.push_back(text);
            }
            EXPECT_EQ(entries, (std::vector<std::wstring>{L"15分後", L"30分後", L"1時間後",
                                                          L"2時間後", L"3時間後"}));
            EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), c.entry);
            EXPECT_EQ(Ticked(dialog, IDC_INTERVAL_SOUND), (c.actions & kAlarmSound) != 0);
            EXPECT_EQ(Ticked(dialog, IDC_INTERVAL_LIGHT), (c.actions & kAlarmLight) != 0);
            EXPECT_EQ(Ticked(dialog, IDC_INTERVAL_SHOW_MESSAGE), (c.actions & kAlarmMessage) != 0);
            HWND message = GetDlgItem(dialog, IDC_INTERVAL_MESSAGE);
            EXPECT_EQ(IsWindowEnabled(message) != FALSE, (c.actions & kAlarmMessage) != 0);
            // The stored message is shown even while its field is disabled, so ticking the box
            // later brings it back.
            EXPECT_EQ(WindowText(message), L"時間がたちましたよ～");
            EXPECT_EQ(SendMessageW(message, EM_GETLIMITTEXT, 0, 0), 37);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
            EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
            // Cancelling ends the modal loop, and with it this case.
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
}

// Fault: the drop-down showed three of its five entries.
TEST(IntervalAlarmDialogTest, DropDownShowsEveryEntry)
{
    StoreChoices(15, kAlarmSound, L"時間がたちましたよ～");
    RunWith([&](HWND dialog) {
        HWND list = GetDlgItem(dialog, IDC_INTERVAL_PERIOD);
        RECT dropped{};
        // This gives the rectangle of the dropped state without opening the list. Like
        // GetWindowRect it uses screen coordinates, so the two bottoms can be subtracted.
        SendMessageW(list, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        RECT field{};
        GetWindowRect(list, &field);
        LRESULT itemHeight = SendMessageW(list, CB_GETITEMHEIGHT, 0, 0);
        // The space below the closed field must hold five rows: with rows 16 pixels high, at least
        // 80 pixels.
        EXPECT_GE(dropped.bottom - field.bottom, 5 * itemHeight);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

// Fault: メッセージで通知 with an empty message sent a request the alarm program refuses.
TEST(IntervalAlarmDialogTest, TickedMessageNeedsAText)
{
    // Stands ready before the dialog runs, so that the warning raised inside the step is recorded
    // and can be examined there.
    MessageBoxRecorder boxes;
    StoreChoices(15, kAlarmSound, L"前の文");
    INT_PTR result = RunWith([&](HWND dialog) {
        // Sound is already ticked from the stored choices, so the message is the second action.
        // The empty text alone has to stop OK, even though another action is chosen.
        Click(dialog, IDC_INTERVAL_SHOW_MESSAGE);
        SetDlgItemTextW(dialog, IDC_INTERVAL_MESSAGE, L"");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"メッセージが入力されていません");
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_TRUE(IsWindowVisible(dialog));
        // The focus goes to the empty field, where the user can type the missing text at once.
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_INTERVAL_MESSAGE);
        SetDlgItemTextW(dialog, IDC_INTERVAL_MESSAGE, L"休憩");
        // The same dialog accepts OK once the text is there, which shows that the refusal left it
        // usable.
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(settings.intervalAlarmActions, kAlarmSound | kAlarmMessage);
    EXPECT_STREQ(settings.intervalAlarmMessage, L"休憩");
}

TEST(IntervalAlarmDialogTest, OkNeedsAnActionAndStoresTheChoices)
{
    MessageBoxRecorder boxes;
    StoreChoices(15, kAlarmMessage, L"前の文");
    INT_PTR result = RunWith([&](HWND dialog) {
        // The message was the only stored action, so this click leaves none ticked and the
        // following OK must be refused.
        Click(dialog, IDC_INTERVAL_SHOW_MESSAGE);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_INTERVAL_MESSAGE)));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"動作が選択されていません");
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(boxes.Boxes()[0].owner, dialog);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays for another choice";
        // A refused OK has written nothing: the settings still hold the action that is no longer
        // ticked.
        EXPECT_EQ(settings.intervalAlarmActions, kAlarmMessage);

        Click(dialog, IDC_INTERVAL_SHOW_MESSAGE);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_INTERVAL_MESSAGE)));
        SetDlgItemTextW(dialog, IDC_INTERVAL_MESSAGE, L"休憩の時間");
        Click(dialog, IDC_INTERVAL_LIGHT);
        // CB_SETCURSEL sends the dialog no selection notice, so the period can only come from
        // reading the list when OK is handled. Entry 4 is 180 minutes.
        SendDlgItemMessageW(dialog, IDC_INTERVAL_PERIOD, CB_SETCURSEL, 4, 0);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(settings.intervalAlarmActions, kAlarmLight | kAlarmMessage);
    EXPECT_EQ(settings.intervalAlarmPeriod, 180);
    EXPECT_STREQ(settings.intervalAlarmMessage, L"休憩の時間");

    // Without the message box ticked the message is not taken.
    result = RunWith([&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_INTERVAL_MESSAGE, L"捨てる文");
        Click(dialog, IDC_INTERVAL_SHOW_MESSAGE);
        Click(dialog, IDC_INTERVAL_SOUND);
        SendDlgItemMessageW(dialog, IDC_INTERVAL_PERIOD, CB_SETCURSEL, 3, 0);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(settings.intervalAlarmActions, kAlarmSound | kAlarmLight);
    EXPECT_EQ(settings.intervalAlarmPeriod, 120);
    EXPECT_STREQ(settings.intervalAlarmMessage, L"休憩の時間");
    // Still the single warning from the first run; the second OK raised none.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST(IntervalAlarmDialogTest, CancelAndClosingStoreNothing)
{
    // The two ways out differ in their result: cancel returns IDCANCEL and WM_CLOSE returns 0.
    // Neither may store anything.
    struct Case {
        UINT message;
        WPARAM command;
        INT_PTR result;
    } cases[] = {{WM_COMMAND, IDCANCEL, IDCANCEL}, {WM_CLOSE, 0, 0}};
    for (const Case &c : cases) {
        StoreChoices(30, kAlarmSound, L"そのまま");
        INT_PTR result = RunWith([&](HWND dialog) {
            // Every stored value is changed in the controls, the actions, the message and the
            // period, so a partial store would show up in one of the checks below.
            Click(dialog, IDC_INTERVAL_LIGHT);
            Click(dialog, IDC_INTERVAL_SHOW_MESSAGE);
            SetDlgItemTextW(dialog, IDC_INTERVAL_MESSAGE, L"変えた文");
            SendDlgItemMessageW(dialog, IDC_INTERVAL_PERIOD, CB_SETCURSEL, 4, 0);
            SendMessageW(dialog, c.message, c.command, 0);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(settings.intervalAlarmActions, kAlarmSound);
        EXPECT_EQ(settings.intervalAlarmPeriod, 30);
        EXPECT_STREQ(settings.intervalAlarmMessage, L"そのまま");
    }
}

} // namespace
