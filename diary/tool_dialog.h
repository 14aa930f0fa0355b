#pragma once
#include <windows.h>

// Consumes a message before the dialog manager sees it; true when consumed.
using DialogPreFilter = bool (*)(HWND dialog, MSG *message);

// Runs a modeless dialog as a modal one: the main window is disabled, and a loop of its own
// passes every message through the filter and then the dialog manager until *closed is set
// (the dialog sets it when it is destroyed). In every way out the main window is enabled
// again, the focus goes back to the week and the week is shown again after saving its texts;
// a failure of that is reported.
void RunToolDialog(int templateId, DLGPROC procedure, DialogPreFilter preFilter, const bool *closed);

// The background of static controls: the handheld's COLOR_STATIC, which is the dialog face
// colour on the desktop (see ClassBackgroundBrush).
COLORREF StaticBackgroundColor();

// The child control under a mouse message: its own window, or the child under the point when
// the message went to the dialog (static controls let taps through to their dialog).
HWND ControlUnderMouse(HWND dialog, const MSG &message);
