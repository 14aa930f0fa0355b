#pragma once
#include "framework.h"

#include <string>

// The synchroniser's application object: one run from the command line, then the end.
class SyncApp : public CApplication {
public:
    SyncApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    int exitCode = 0;
};

// What a run says when no device is connected, naming the setting that finds it.
std::wstring NotConnectedMessage();

// The exit codes of a run: kSynchronised only when a pass ran and made every copy it decided
// on (and every deletion); kNotSynchronised when any failed, or the run ended before its pass.
inline constexpr int kSynchronised = 0;
inline constexpr int kNotSynchronised = 1;

// One run: command line, conditions, device connection, checks, and the pass. The state file
// is the conditions file of the run. Returns the exit code.
int RunSync(const wchar_t *commandLine, const std::wstring &stateFile);
