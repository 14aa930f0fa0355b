/*
 * Draws an OK button into a window's caption and turns a press on it into WM_COMMAND IDOK.
 * AddCaptionOkButton sets the style bit and installs CaptionOkProc, which redraws the button after
 * each caption repaint it handles and tests presses against it. Drawing and hit testing both ask
 * CaptionOkButtonRect, so the visible button and the active area stay the same.
 */
#include "caption_ok.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kSubclassId = 2;

// Window coordinates start at the frame's top left corner, as the DC from GetWindowDC does. On
// failure the empty rectangle gives CaptionOkButtonRect a height of -4, and so no button.
RECT ScreenToWindowRect(HWND window, RECT area)
{
    RECT frame;
    if (!GetWindowRect(window, &frame))
        return RECT{};
    OffsetRect(&area, -frame.left, -frame.top);
    return area;
}

void DrawOkButton(HWND window)
{
    RECT button = CaptionOkButtonRect(window);
    if (IsRectEmpty(&button))
        return;
    HDC dc = GetWindowDC(window);
    if (!dc)
        return;
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextW(dc, L"OK", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The DC gets its old font and colours back before release. The brush and the font belong to
    // the system and are not deleted.
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    ReleaseDC(window, dc);
}

bool HitsOkButton(HWND window, LPARAM screenPoint)
{
    RECT frame;
    if (!GetWindowRect(window, &frame))
        return false;
    // Screen coordinates can be negative left of or above the main monitor: a low word of 0xFFF6
    // must be read as -10, not 65526.
    POINT point{static_cast<short>(LOWORD(screenPoint)) - frame.left,
                static_cast<short>(HIWORD(screenPoint)) - frame.top};
    RECT button = CaptionOkButtonRect(window);
    return PtInRect(&button, point) != FALSE;
}

LRESULT CALLBACK CaptionOkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_NCPAINT:
    case WM_NCACTIVATE:
    case WM_SETTEXT: {
        // The caption is repainted by these; the button goes on top of it.
        LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        DrawOkButton(window);
        return result;
    }
    case WM_NCLBUTTONDOWN:
        if (HitsOkButton(window, lParam)) {
            // Posted, so that this message is finished before the dialog acts on IDOK. Returning 0
            // keeps the default caption handling, such as dragging, from starting.
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(window, CaptionOkProc, kSubclassId);
        break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

} // namespace

bool AddCaptionOkButton(HWND dialog)
{
    LONG_PTR exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
    // SetWindowLongPtrW returns the old value, which may rightly be 0; only an error code set
    // after this reset shows a failure.
    SetLastError(0);
    if (SetWindowLongPtrW(dialog, GWL_EXSTYLE, exStyle | WS_EX_CAPTIONOKBTN) == 0 &&
        GetLastError() != 0)
        return false;
    if (!SetWindowSubclass(dialog, CaptionOkProc, kSubclassId, 0))
        return false;
    // The frame change makes the system recompute and repaint the frame, which brings the button
    // onto the screen.
    SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

RECT CaptionOkButtonRect(HWND window)
{
    if (!(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) ||
        !(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION))
        return RECT{};
    TITLEBARINFO title{};
    title.cbSize = sizeof(title);
    if (!GetTitleBarInfo(window, &title))
        return RECT{};
    RECT bar = ScreenToWindowRect(window, title.rcTitleBar);
    // Two pixels stay free above and below. A title bar from (4, 4) to (300, 26) gives height 18
    // and right edge 298; with a close box 30 wide the button runs from (232, 6) to (268, 24),
    // twice as wide as high.
    int height = bar.bottom - bar.top - 4;
    if (height <= 0)
        return RECT{};
    // Left of the close box when there is one.
    int right = bar.right - 2;
    if (GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU)
        right -= GetSystemMetrics(SM_CXSIZE);
    return RECT{right - 2 * height, bar.top + 2, right, bar.top + 2 + height};
}
