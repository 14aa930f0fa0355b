/*
 * Declares the main window's class name, registration and procedure; start-up also finds a running
 * instance by that name.
 */
#pragma once
#include <windows.h>

inline constexpr wchar_t kMainWindowClass[] = L"VemoDialy";

bool RegisterMainWindowClass(HINSTANCE instance);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
