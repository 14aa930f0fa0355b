#pragma once
#include "framework.h"

// Exit code when the last "はい" of the run did not record the folder.
constexpr int kExitSetupFailed = 4;

// The setup program: its one job is the setup dialog, run as the main window; closing the
// dialog ends the program.
class SetupApp : public CApplication {
public:
    SetupApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    int exitCode = 0;
};
