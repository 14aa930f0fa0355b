#pragma once
#include "framework.h"

// The setup program: its one job is the setup dialog, run as the main window; closing the
// dialog ends the program.
class SetupApp : public CApplication {
public:
    SetupApp();
    BOOL InitInstance() override;
};
