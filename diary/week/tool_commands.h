#pragma once
#include <windows.h>
#include <cstddef>

// The week reaches the diary's tools only through this table, which the program installs
// before the main window opens. A command no tool has is not the week's either.
struct ToolCommand {
    int command;  // menu, accelerator or button identifier
    void (*run)();
};

struct DiaryTools {
    const ToolCommand *commands;
    size_t commandCount;
    // Asks for the key of a locked diary before the first week; false when the right key was
    // not given (the main window is then closing).
    bool (*checkLockAtStart)(HWND mainWindow);
    // Ends the tool whose dialog is open over the main window, before the main window closes.
    void (*endOpenTool)();
};

void InstallDiaryTools(const DiaryTools &tools);

// Runs the tool of a command; false when no installed tool has it.
bool RunToolCommand(int command);

// Ends an open tool, when a tool is installed that has one open.
void EndOpenTool();

// True when the first week may be shown now: no lock tool is installed, or it let the user in.
bool MayShowFirstWeek(HWND mainWindow);
