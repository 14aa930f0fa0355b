#pragma once
#include <windows.h>
#include <commctrl.h>

// The handheld's command bar: one strip at the top of a window holding a menu bar, bitmap
// buttons and the help and OK adornments. Buttons are added with TB_ADDBUTTONS sent to the
// handle CommandBar_Create returns. The window holding the bar hands every message to
// CommandBar_ParentMessage first, so that the bar follows its size and drawing.

constexpr DWORD CMDBAR_HELP = 0x0001;
constexpr DWORD CMDBAR_OK = 0x0002;

// The bar's child toolbars, by control identifier.
constexpr int kCommandBarButtons = 1;
constexpr int kCommandBarAdornments = 2;
constexpr int kCommandBarMenu = 3;

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id);
// Adds the images of a bitmap resource; returns the index of the first one, or -1.
int CommandBar_AddBitmap(HWND commandBar, HINSTANCE instance, int bitmapId, int imageCount,
                         int imageWidth, int imageHeight);
// Puts one menu-bar button per pop-up of the menu resource at the left end of the bar (the
// position is taken as 0).
BOOL CommandBar_InsertMenubar(HWND commandBar, HINSTANCE instance, WORD menuId, WORD position);
// The help adornment sends WM_HELP to the parent; OK sends IDOK to a dialog and WM_CLOSE to
// any other window.
BOOL CommandBar_AddAdornments(HWND commandBar, DWORD flags, DWORD reserved);
// Keeps the bar as wide as its window (WM_SIZE) and drawn whatever the window does with its own
// area (WM_ERASEBKGND); answers WM_SETREDRAW itself through the default window procedure,
// keeping the paint the bar is owed while the drawing is off. Returns true when the message is
// answered (*result) and the window does nothing more with it. commandBar may be null, as before
// the bar is made.
bool CommandBar_ParentMessage(HWND commandBar, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT *result);
// The thread's message loop hands each message to this before translating it: Alt with a
// menu's letter typed anywhere in the bar's window opens that pop-up. Returns true when the
// message was used and is not to be dispatched.
bool CommandBar_TranslateMessage(HWND commandBar, const MSG *message);
int CommandBar_Height(HWND commandBar);
// The menu whose pop-ups the menu bar opens (owned by the command bar), or null.
HMENU CommandBar_GetMenu(HWND commandBar, WORD position);
