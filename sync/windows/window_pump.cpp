/*
 * Drains the calling thread's message queue without blocking, and paces drawing by a remembered
 * tick count.
 */
#include "window_pump.h"

void HandleWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // left for the loop it ends
            return;
        }
        // Keys are addressed to the focused control, but IsDialogMessageW needs the window around
        // it.
        HWND dialog = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (dialog && IsDialogMessageW(dialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool DrawTimer::Due()
{
    const ULONGLONG now = GetTickCount64();
    // Zero lets the first call through; after a draw at 1000, 1049 is refused and 1050 passes.
    if (last != 0 && now - last < kIntervalMs)
        return false;
    last = now;
    return true;
}
