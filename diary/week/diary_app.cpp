#include "diary_app.h"
#include "diary_state.h"
#include "main_window.h"
#include "message_loop.h"
#include "messages.h"
#include "resource.h"
#include "service_link.h"

HWND OpenMainWindow(HINSTANCE instance)
{
    if (!RegisterMainWindowClass(instance))
        return nullptr;
    diary.instance = instance;
    // The handheld gives a window of default size the whole screen; the desktop would not.
    RECT screen{0, 0, CW_USEDEFAULT, CW_USEDEFAULT};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    HWND window = CreateWindowExW(0, kMainWindowClass, L"", WS_VISIBLE | WS_BORDER, 0, 0,
                                  screen.right - screen.left, screen.bottom - screen.top, nullptr,
                                  nullptr, instance, nullptr);
    if (!window)
        return nullptr;
    diary.accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    if (!diary.accelerators)
        return nullptr;
    HANDLE smallIcon = LoadImageW(instance, MAKEINTRESOURCEW(IDI_DIARY), IMAGE_ICON, 16, 16, 0);
    if (smallIcon)
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    // Not drawn here: the first week, posted during creation, comes before the first paint and
    // is drawn once with its texts.
    ShowWindow(window, SW_SHOW);
    return window;
}

int RunDiary(HINSTANCE instance)
{
    StartNotifyServiceUnlessRunning(); // it starts the alarms the diary asks for
    HWND running = FindWindowW(kMainWindowClass, nullptr);
    if (running) {
        ShowMessage(running, kMsgAlreadyRunning, MB_ICONINFORMATION);
        return kExitAlreadyRunning;
    }
    // A start that stopped has said why where it could; its exit code says so too.
    if (!OpenMainWindow(instance))
        return diary.exitCode != 0 ? diary.exitCode : kExitNotStarted;
    int exitCode = RunMessageLoop();
    UnregisterClassW(kMainWindowClass, instance);
    return exitCode;
}
