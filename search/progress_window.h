#pragma once
#include <windows.h>

// The progress window: the path of the file being searched and the stop button.

// A search that ends sooner than a person could read the window shows none: the window is
// created from its template, shown and painted once the search has lasted kProgressDelayMs, at
// the next message pump or block. The scan goes on without it when it cannot be created.
constexpr DWORD kProgressDelayMs = 250;
void BeginProgress();
// Hides the window if it was shown, paints what it uncovered of this thread's windows, and
// destroys it.
void CloseProgressWindow();

// Takes one waiting message of the progress window, if it is shown and has one. Asking an
// empty queue costs a round trip to the window server (under Wine about a third of opening and
// closing a file), so after an empty answer the queue is asked again only once kEmptyQueueGapUs
// have passed; while messages wait, one is taken at every call.
constexpr LONGLONG kEmptyQueueGapUs = 5000;
void PumpOneMessage();

// The file now being searched. Changing the path costs about as much as opening a few files,
// so the window follows at a rate a person can read: a path is shown when the last change is
// kPathRefreshMs old, and a file that takes longer still gets shown while it is read.
constexpr DWORD kPathRefreshMs = 100;
void NoteSearchedFile(const wchar_t *path);
// Called between blocks of the file being read: shows its path once that is due.
void RefreshSearchedFile(const wchar_t *path);
