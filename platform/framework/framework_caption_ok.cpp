#include "framework_caption_ok.h"

// The desktop has no caption OK button. The caption's help button is the closest real one:
// a dialog without minimise and maximise boxes shows it with WS_EX_CONTEXTHELP, and pressing
// it arrives as SC_CONTEXTHELP, which is turned into IDOK here instead of the help mode.

void EnableCaptionOkButton(HWND dialog)
{
    LONG_PTR exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
    SetWindowLongPtrW(dialog, GWL_EXSTYLE, exStyle | WS_EX_CONTEXTHELP | WS_EX_CAPTIONOKBTN);
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool HandleCaptionOkCommand(HWND dialog, WPARAM systemCommand)
{
    if ((systemCommand & 0xFFF0) != SC_CONTEXTHELP ||
        !(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN))
        return false;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}
