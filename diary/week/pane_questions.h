#pragma once
#include <windows.h>
#include "calendar.h"

// What the diary asks or tells about the file of one pane, naming the pane's day: its date, or
// for the weekly memo the Monday of its week.

// Whether to go on without saving what was typed into a pane whose file could not be read.
bool AskToLeaveUnreadPane(HWND owner, DayNumber weekStart, int pane);

// The pane's file was changed by another program since the diary read or saved it: IDYES puts
// the pane's text over it, IDNO takes the stored text into the pane, IDCANCEL (the default)
// leaves both as they are.
int AskAboutOutsideChange(HWND owner, DayNumber weekStart, int pane);

// The pane's text holds characters that the day file cannot store; names them.
void TellUnstorableCharacters(HWND owner, DayNumber weekStart, int pane, const wchar_t *characters);

// TellFailedSaves for every pane of the week.
constexpr int kEveryPane = -1;

// Tells at once that a pane's save (or every pane's, for kEveryPane) failed: each such day, and
// why (a full storage, a read-only file, one that another program uses), the text kept.
void TellFailedSaves(HWND owner, DayNumber weekStart, int pane);

// Whether to close with the days whose last save failed unsaved; the question names them.
bool AskToCloseWithoutSaving(HWND owner, DayNumber weekStart);

// The pane holds all the characters it can, so typing was refused; said once per pane load.
void TellPaneFull(HWND owner, DayNumber weekStart, int pane);
