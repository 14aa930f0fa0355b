/*
 * Runs the settings command against a real diary window and confirms its dialog by a press on the
 * caption's OK button, then checks the stored option and the focus. The timer is started before
 * the command, because its callback has to answer while the dialog is open.
 */
#include "diary_window_fixture.h"
#include "settings.h"

#include "caption_ok.h"

namespace {

class CarryOverCommandTest : public DiaryWindowTest {};

void CALLBACK TickAndConfirmWithCaptionOk(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", L"詳細設定");
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    CheckDlgButton(dialog, 402, BST_CHECKED);
    EXPECT_TRUE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
    RECT ok = CaptionOkButtonRect(dialog);
    RECT frame;
    GetWindowRect(dialog, &frame);
    // The button's rectangle counts from the window's corner, but the nonclient message carries
    // screen coordinates.
    POINT tap{frame.left + (ok.left + ok.right) / 2, frame.top + (ok.top + ok.bottom) / 2};
    SendMessageW(dialog, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(tap.x, tap.y));
}

TEST_F(CarryOverCommandTest, CarryOverSettingIsConfirmedWithTheCaptionOkButton)
{
    ASSERT_TRUE(OpenDiary());
    ASSERT_EQ(settings.carryOver, 0);
    SetTimer(nullptr, 0, 100, TickAndConfirmWithCaptionOk);
    Command(IDM_CARRY_OVER_SETTINGS);
    EXPECT_EQ(settings.carryOver, 1);
    EXPECT_EQ(GetFocus(), diary.focusedPane);
}

} // namespace
