#pragma once
#include <windows.h>
#include "calendar.h"

// Consumes a message before the dialog manager sees it; true when consumed.
using DialogPreFilter = bool (*)(HWND dialog, MSG *message);

// What a tool dialog leaves for the week view: it sets closed when it is destroyed, and the day
// the user confirmed (0 for none).
struct ToolDialogEnd {
    bool closed;
    DayNumber chosenDay;
};

// Runs a modeless dialog as a modal one: the main window is disabled, and a loop of its own
// passes every message through the filter and then the dialog manager until end->closed is
// set. In every way out the main window is enabled again, the focus goes back to the week, the
// chosen day becomes the current day and the week is shown again after saving its texts; a
// failure of that is reported. A tool ended by EndOpenToolDialog does none of that after it.
void RunToolDialog(int templateId, DLGPROC procedure, DialogPreFilter preFilter, const ToolDialogEnd *end);

// How a tool's dialog goes, from its own close or from the loop: the main window is enabled
// first, so that the system gives the activation back to the diary rather than to the window
// of another program behind it.
void EndToolDialog(HWND dialog);

// For the diary's close: ends the dialog the loop runs, if any, and gives the focus back to the
// week; the close then saves the week, so the loop shows it no more.
void EndOpenToolDialog();

// The background of static controls: the handheld's COLOR_STATIC, which is the dialog face
// colour on the desktop (see ClassBackgroundBrush).
COLORREF StaticBackgroundColor();

// The child control under a mouse message: its own window, or the child under the point when
// the message went to the dialog (static controls let taps through to their dialog).
HWND ControlUnderMouse(HWND dialog, const MSG &message);
