#pragma once
#include <windows.h>

// Input as the user's hand makes it: through the system's input queue, so that the system
// itself turns a quick second press into a double click and tracks the keys held, which a
// posted message cannot show.

// A press and release of the left button at a point of a window's client area.
inline void RealTap(HWND window, POINT clientPoint)
{
    ClientToScreen(window, &clientPoint);
    SetCursorPos(clientPoint.x, clientPoint.y);
    INPUT presses[2]{};
    presses[0].type = presses[1].type = INPUT_MOUSE;
    presses[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    presses[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, presses, sizeof(INPUT));
}

// A key going down or up.
inline void RealKey(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(INPUT));
}
