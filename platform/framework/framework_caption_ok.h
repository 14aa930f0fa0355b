#pragma once
// Included by resource scripts too, so only preprocessor lines here.

// Extended dialog style of the handheld: an OK button in the caption that sends IDOK.
#ifndef WS_EX_CAPTIONOKBTN
#define WS_EX_CAPTIONOKBTN 0x80000000L
#endif

#ifndef RC_INVOKED
#include <windows.h>

// Gives a dialog created with WS_EX_CAPTIONOKBTN its caption OK button. On the desktop the
// caption's help button stands in for it; pressing it sends IDOK to the dialog.
void EnableCaptionOkButton(HWND dialog);

// Handles the caption button's command for a dialog set up above; true when it sent IDOK.
bool HandleCaptionOkCommand(HWND dialog, WPARAM systemCommand);
#endif
