/*
 * Adds the window's screen corner to the centre of the button's window-relative rectangle; an
 * empty rectangle or failed window lookup gives false.
 */
#include "caption_tap.h"

#include "caption_ok.h"

bool CaptionOkTapPoint(HWND dialog, LPARAM *point)
{
    RECT button = CaptionOkButtonRect(dialog);
    RECT frame{};
    if (IsRectEmpty(&button) || !GetWindowRect(dialog, &frame))
        return false;
    *point = MAKELPARAM(frame.left + (button.left + button.right) / 2,
                        frame.top + (button.top + button.bottom) / 2);
    return true;
}
