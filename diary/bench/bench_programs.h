#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Starting the programs a benchmark measures, finding their windows, and timing them through
// the paint they cause.

// Polls finely, so that the figure is the program's and not the poll's. Any title when null.
HWND WaitForWindow(DWORD processId, const wchar_t *className, const wchar_t *title);

// Returns once the window's program has handled what was sent to it before and has drawn all
// that is to be drawn of the window and its children.
void WaitUntilDrawn(HWND window);

// Closes the program's window, or ends the program when it has none or does not close.
void StopProgram(PROCESS_INFORMATION &started, HWND window);

// Seconds from the start of the process to its window with this title drawn, or a negative
// value on failure; the program is stopped again.
double TimeToWindow(const std::wstring &program, const std::wstring &commandLine,
                    const wchar_t *className, const wchar_t *title);

double Median(std::vector<double> values);

// The diary's title for today: "m/d/yy".
std::wstring TodayTitle();

// A program built beside this one.
std::wstring ProgramBesideThis(const wchar_t *name);
