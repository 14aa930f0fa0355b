#pragma once
#include "framework.h"

#include <string>

// The synchroniser's application object: one run from the command line, then the end.
class SyncApp : public CApplication {
public:
    SyncApp();
    BOOL InitInstance() override;
};

// What a run says when no device is connected, naming the setting that finds it.
std::wstring NotConnectedMessage();

// One run: command line, conditions, device connection, checks, and the pass. The state file
// is the conditions file of the run.
void RunSync(const wchar_t *commandLine, const std::wstring &stateFile);
