#include "caption_ok.h"
#include "command_bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A captioned dialog with no controls, built in memory.
std::vector<WORD> DialogTemplate()
{
    // The zeroed header leaves cdit at 0, so no control items follow; menu, class and title come
    // straight after it, in that order.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
    // The pushes below can move the vector's storage, so this pointer is used only before them.
    auto *dialog = reinterpret_cast<DLGTEMPLATE *>(words.data());
    dialog->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog->cx = 160;
    dialog->cy = 60;
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    for (const wchar_t *title = L"Test"; *title; ++title)
        words.push_back(static_cast<WORD>(*title));
    words.push_back(0);
    return words;
}

struct DialogRun {
    POINT tapOffset;  // from the centre of the OK button, in window coordinates
    bool useCommandBar;
    RECT okButton;
    RECT caption;  // in window coordinates
    int helpRequests;
};

POINT ToScreen(HWND window, POINT windowPoint)
{
    RECT frame;
    GetWindowRect(window, &frame);
    return POINT{frame.left + windowPoint.x, frame.top + windowPoint.y};
}

constexpr int kBarId = 1;

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *run = reinterpret_cast<DialogRun *>(GetWindowLongPtrW(dialog, DWLP_USER));
    LRESULT answer;
    if (CommandBar_ParentMessage(GetDlgItem(dialog, kBarId), message, wParam, lParam, &answer)) {
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, answer);
        return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        run = reinterpret_cast<DialogRun *>(lParam);
        if (run->useCommandBar) {
            HWND bar = CommandBar_Create(GetModuleHandleW(nullptr), dialog, kBarId);
            CommandBar_AddAdornments(bar, CMDBAR_HELP | CMDBAR_OK, 0);
            // What a tap on the help and then the OK adornment sends to the bar.
            HWND adornments = GetDlgItem(bar, kCommandBarAdornments);
            for (int i = 0; i < 2; ++i) {
                TBBUTTON button{};
                SendMessageW(adornments, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
                PostMessageW(bar, WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED),
                             reinterpret_cast<LPARAM>(adornments));
            }
            return TRUE;
        }
        EXPECT_TRUE(AddCaptionOkButton(dialog));
        run->okButton = CaptionOkButtonRect(dialog);
        TITLEBARINFO title{};
        title.cbSize = sizeof(title);
        GetTitleBarInfo(dialog, &title);
        RECT frame;
        GetWindowRect(dialog, &frame);
        run->caption = title.rcTitleBar;
        OffsetRect(&run->caption, -frame.left, -frame.top);
        POINT centre{(run->okButton.left + run->okButton.right) / 2 + run->tapOffset.x,
                     (run->okButton.top + run->okButton.bottom) / 2 + run->tapOffset.y};
        POINT tap = ToScreen(dialog, centre);
        PostMessageW(dialog, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(tap.x, tap.y));
        // Then IDCANCEL, queued behind whatever the tap sent.
        PostMessageW(dialog, WM_APP, 0, 0);
        return TRUE;
    }
    case WM_APP:
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_HELP:
        ++run->helpRequests;
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

INT_PTR RunDialog(DialogRun *run)
{
    std::vector<WORD> dialog = DialogTemplate();
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr),
                                   reinterpret_cast<DLGTEMPLATE *>(dialog.data()), nullptr,
                                   TestDialogProc, reinterpret_cast<LPARAM>(run));
}

TEST(CaptionOkButton, ATapOnItSendsIdok)
{
    DialogRun run{};
    EXPECT_EQ(RunDialog(&run), IDOK);
    EXPECT_FALSE(IsRectEmpty(&run.okButton));
    // It sits in the caption, left of the close box.
    EXPECT_GE(run.okButton.top, run.caption.top);
    EXPECT_LE(run.okButton.bottom, run.caption.bottom);
    // One pixel of overlap passes: with a caption ending at 300 and SM_CXSIZE at 36, the button
    // may end at 265 at most.
    EXPECT_LT(run.okButton.right, run.caption.right - GetSystemMetrics(SM_CXSIZE) + 2);
}

TEST(CaptionOkButton, ATapBesideItDoesNothing)
{
    DialogRun run{};
    run.tapOffset = POINT{-60, 0};
    EXPECT_EQ(RunDialog(&run), IDCANCEL);
}

TEST(CaptionOkButton, WindowsWithoutTheStyleHaveNone)
{
    HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CAPTION, 0, 0, 100, 50, nullptr,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(plain);
    RECT none = CaptionOkButtonRect(plain);
    EXPECT_TRUE(IsRectEmpty(&none));
    DestroyWindow(plain);
}

TEST(CommandBarAdornments, HelpSendsWmHelpAndOkSendsIdokToADialog)
{
    DialogRun run{};
    run.useCommandBar = true;
    // The command bar path posts no IDCANCEL, so the dialog ends only once the OK adornment's
    // message arrives as IDOK.
    EXPECT_EQ(RunDialog(&run), IDOK);
    EXPECT_EQ(run.helpRequests, 1);
}

} // namespace
