#pragma once
#include <windows.h>
#include <commdlg.h>

// The system's file dialog for text files.
constexpr int kPickSave = 1;  // the save form; any other mode is the open form
constexpr int kPickOpen = 2;

// Asks for a text file: path (260 characters) holds the proposed file and receives the chosen
// one; the folder of the proposal is where the dialog starts. The open form takes only a file
// that exists; the save form also takes a new name. nameOffset, when given, receives where the
// file name starts in path. False when the user cancelled, or chose a path longer than the
// buffer, which a message tells.
bool PickTextFile(HWND owner, const wchar_t *title, wchar_t *path, int mode, int *nameOffset = nullptr);

// What PickTextFile hands to the system dialog; folder (260 characters) receives the starting
// folder that choice points to.
void PrepareTextFileChoice(HWND owner, const wchar_t *title, wchar_t *path, int mode,
                           wchar_t *folder, OPENFILENAMEW *choice);
